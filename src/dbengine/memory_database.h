#pragma once
// A database held in memory: made empty and handed out as the bytes of a database file, or
// read from the bytes of a file from outside, which it can neither change nor trust. The
// file itself is never opened by the engine, so nothing can be written to it.

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace klw::db {

class MemoryDatabase {
public:
    // An empty database that can be written.
    MemoryDatabase();
    // The database in `fileBytes`, read only. Nothing its schema names runs with trust
    // (defensive mode, no untrusted schema), and a value longer than `longestValue` bytes
    // fails with an Error of kind TooLarge instead of being made. Throws Error.
    MemoryDatabase(QByteArray fileBytes, int longestValue);
    ~MemoryDatabase();
    MemoryDatabase(const MemoryDatabase&) = delete;
    MemoryDatabase& operator=(const MemoryDatabase&) = delete;

    sqlite3* handle() const { return db_; }
    // Runs SQL text that returns no rows, several statements allowed. Throws Error.
    void execute(const QString& sql);
    // The database as the bytes of a file (no journal, no log needed beside it).
    QByteArray fileBytes() const;

private:
    sqlite3* db_ = nullptr;
    QByteArray bytes_;  // what the engine reads, while it does
};

}  // namespace klw::db
