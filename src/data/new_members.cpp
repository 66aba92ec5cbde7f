/*
 * Keeps NEUMITGLIED, a one-column table of pass numbers, through plain statements on the
 * connection. The three savepoint helpers bracket a member's row and its note so that both are
 * stored or neither is, with or without an outer transaction.
 */
#include "data/new_members.h"

#include "dbengine/connection.h"
#include "dbengine/error.h"
#include "dbengine/statement.h"

namespace klw {

void addMissingNewMemberTable(db::Connection& db)
{
    // The name is compared without case, as SQLite treats table names.
    db::PreparedStatement present(db.handle(),
                                  QStringLiteral("select 1 from sqlite_schema where type = 'table' and name = "
                                                 "'NEUMITGLIED' collate nocase"));
    if (present.step())
        return;
    db.checkFileUnchanged();
    db.execute(QStringLiteral("create table if not exists NEUMITGLIED (PASSNR TEXT PRIMARY KEY)"));
}

void recordNewMember(db::Connection& db, const QString& passNumber)
{
    db.checkFileUnchanged();
    // "or ignore" on the primary key keeps a pass number noted twice as one row.
    auto insert = db.prepare(QStringLiteral("insert or ignore into NEUMITGLIED (PASSNR) values (?)"));
    insert->bind(1, passNumber);
    insert->step();
}

QStringList newMembersAmong(db::Connection& db, const QStringList& passNumbers)
{
    QStringList found;
    for (const QString& passNumber : passNumbers) {
        // One statement per pass number; a number listed twice in the input comes back twice.
        auto lookUp = db.prepare(QStringLiteral("select 1 from NEUMITGLIED where PASSNR = ?"));
        lookUp->bind(1, passNumber);
        if (lookUp->step())
            found << passNumber;
    }
    return found;
}

void beginNewMember(db::Connection& db)
{
    // A savepoint starts a transaction of its own where the caller has none.
    db.execute(QStringLiteral("savepoint neumitglied"));
}

void endNewMember(db::Connection& db)
{
    db.execute(QStringLiteral("release neumitglied"));
}

void undoNewMember(db::Connection& db)
{
    // A full disk may already have rolled the whole transaction back.
    try {
        // ROLLBACK TO leaves the savepoint open, so the release that follows removes it; any error
        // is dropped so that the caller rethrows its original exception.
        db.execute(QStringLiteral("rollback to neumitglied; release neumitglied"));
    } catch (const db::Error&) {}
}

}  // namespace klw
