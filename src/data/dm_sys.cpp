/*
 * Thin wrappers around db::Dataset that turn its exceptions into integer results. The meaning of
 * the number differs by method: 1 means rows or success for open and append, but failure for post.
 */
#include "data/dm_sys.h"

#include <exception>

#include "data/statement_format.h"
#include "dbengine/dataset.h"

namespace klw {

int TDM_SYS::ABSQueryOpen(db::Dataset& set, const QString& sql)
{
    set.close();
    if (!sql.isEmpty())
        set.open(sql);
    // 0 when the result has no rows, since only then is the set at its start and its end at once;
    // otherwise 1.
    return set.bof() && set.eof() ? 0 : 1;
}

int TDM_SYS::ABSQueryAppend(db::Dataset& query, const QString& table, const QString& column)
{
    if (!query.isOpen()) {
        ABSQueryOpen(query,
                     column.isEmpty() ? table : Format(u"select * from %s  Nolock  where '%s' = ''", {table, column}));
    }
    // 1 only when append succeeds; a failing edit afterwards is ignored.
    int result = 1;
    try {
        query.append();
    } catch (const std::exception&) {
        result = 0;
    }
    try {
        query.edit();
    } catch (const std::exception&) {}
    return result;
}

int TDM_SYS::ABSQueryEdit(db::Dataset& query)
{
    query.edit();
    return 0;
}

int TDM_SYS::ABSQueryPost(db::Dataset& query)
{
    try {
        query.post();
        return 0;
    } catch (const std::exception&) {
        // A failed post discards the pending changes before reporting 1.
        query.cancel();
        return 1;
    }
}

int TDM_SYS::ABSQueryDelete(db::Dataset& set)
{
    try {
        set.edit();
    } catch (const std::exception&) {
        return 0;
    }
    try {
        set.remove();
    } catch (const std::exception&) {}
    // Returns 0 whichever step failed.
    return 0;
}

int TDM_SYS::ABSQueryUpdate(db::Dataset& query, const QString& sql)
{
    try {
        query.execute(sql);
    } catch (const std::exception&) {}
    // Returns 1 whether or not the statement ran.
    return 1;
}

}  // namespace klw
