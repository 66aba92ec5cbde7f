/*
 * Thin helpers on db::Connection. run takes a prepared statement from the connection, binds values
 * to positions counted from 1, and steps through every row; firstValue and lastInsertId build on
 * it.
 */
#include "season/query.h"

namespace klw::season {

void run(db::Connection& db, const QString& sql, const QVariantList& values,
         const std::function<void(const db::PreparedStatement&)>& row)
{
    db::Connection::Cached statement = db.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        statement->bind(i + 1, values[i]);
    while (statement->step()) {
        if (row)
            row(*statement);
    }
}

QVariant firstValue(db::Connection& db, const QString& sql, const QVariantList& values)
{
    QVariant value;
    bool first = true;
    // Every row is still stepped, but only column 0 of the first is kept. With no row the result
    // stays a null QVariant.
    run(db, sql, values, [&](const db::PreparedStatement& s) {
        if (first)
            value = s.column(0);
        first = false;
    });
    return value;
}

qint64 lastInsertId(db::Connection& db)
{
    return firstValue(db, QStringLiteral("select last_insert_rowid()")).toLongLong();
}

}  // namespace klw::season
