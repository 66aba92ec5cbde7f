#pragma once
// Season data as KLW Liga writes it for the shipped KLW.abs, a file of it in a temporary
// folder, and the means to damage it or to look at a database whole.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

#include "dbengine/connection.h"
#include "seasondata/season_data.h"

namespace klw::test {

// The reference rows of the database file `klw`, with the season 26/27.
inline seasondata::SeasonData seasonDataOf(const QString& klw)
{
    db::Connection c;
    c.openForReading(klw);
    return {{QStringLiteral("26/27"), QStringLiteral("MEKO"), QDate(2026, 7, 1), QDate(2027, 6, 30)},
            seasondata::readReferenceRows(c.handle())};
}

// Runs SQL on a database file through a handle of its own, as another program does.
inline void changeFile(const QString& file, const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString message = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        qFatal("%s: %s", qPrintable(sql), qPrintable(message));
}

// The rows that `sql` reads, a line each, every value followed by '|'.
inline QString rowsText(sqlite3* db, const QString& sql)
{
    QString all;
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(rows); ++i)
            all += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, i))) + '|';
        all += '\n';
    }
    sqlite3_finalize(rows);
    return all;
}

// Every row of every table, as text: two databases with the same content give the same.
inline QString contentOf(sqlite3* db)
{
    QString all;
    sqlite3_stmt* tables = nullptr;
    sqlite3_prepare_v2(db, "select name from sqlite_schema where type = 'table' order by name", -1, &tables, nullptr);
    while (sqlite3_step(tables) == SQLITE_ROW) {
        const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
        all += QStringLiteral("== %1\n").arg(table) + rowsText(db, QStringLiteral("select * from \"%1\"").arg(table));
    }
    sqlite3_finalize(tables);
    return all;
}

// The whole database file, or the rows that `sql` reads from it, read as another program does.
inline QString contentOf(const QString& file, const QString& sql = {})
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QString all = sql.isEmpty() ? contentOf(db) : rowsText(db, sql);
    sqlite3_close(db);
    return all;
}

}  // namespace klw::test
