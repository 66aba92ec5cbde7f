/*
 * Reads the index script built into the program's resources and collects from its text the names
 * it creates and drops. It compares these with the names in sqlite_schema. Only a mismatch runs
 * the whole script, inside one immediate transaction, so the usual case costs a single schema
 * read.
 */
#include "data/indexes.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "dbengine/connection.h"
#include "dbengine/error.h"
#include "dbengine/statement.h"

static void loadIndexScript()
{
    // Q_INIT_RESOURCE must be used outside any namespace, hence this function at file scope.
    Q_INIT_RESOURCE(database);
}

namespace klw {

namespace {

QString indexScript()
{
    loadIndexScript();
    QFile file(QStringLiteral(":/db/indexes.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("the indexes' statements are missing from the program"), db::Error::Kind::Other);
    return QString::fromUtf8(file.readAll());
}

QSet<QString> namesIn(const QString& script, const QString& pattern)
{
    QSet<QString> names;
    const QRegularExpression made(pattern, QRegularExpression::CaseInsensitiveOption);
    for (auto it = made.globalMatch(script); it.hasNext();)
        names.insert(it.next().captured(1).toUpper());
    return names;
}

}  // namespace

void addMissingIndexes(db::Connection& db)
{
    const QString script = indexScript();
    const QSet<QString> made =
        namesIn(script, QStringLiteral(R"(CREATE\s+(?:INDEX|VIRTUAL\s+TABLE|TRIGGER)\s+IF\s+NOT\s+EXISTS\s+(\w+))"));
    const QSet<QString> dropped = namesIn(script, QStringLiteral(R"(DROP\s+INDEX\s+IF\s+EXISTS\s+(\w+))"));
    QSet<QString> present;
    {
        db::PreparedStatement schema(db.handle(), QStringLiteral("select name from sqlite_schema"));
        while (schema.step())
            present.insert(schema.column(0).toString().toUpper());
    }
    // QSet::contains with a set is a subset test: every created name present and no dropped name
    // left means there is nothing to do.
    if (present.contains(made) && !present.intersects(dropped))
        return;
    db.checkFileUnchanged();
    // "begin immediate" takes the write lock before any statement of the script runs.
    db.execute(QStringLiteral("begin immediate"));
    try {
        db.execute(script);
        db.execute(QStringLiteral("commit"));
    } catch (...) {
        try {
            // A failing rollback is swallowed so that the rethrow carries the script's own error.
            db.execute(QStringLiteral("rollback"));
        } catch (const db::Error&) {}
        throw;
    }
}

}  // namespace klw
