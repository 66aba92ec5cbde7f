/*
 * Wraps one in-memory SQLite connection that either starts empty or reads a database image with
 * sqlite3_deserialize. fileBytes serializes the main database back to bytes. The image constructor
 * first delegates to the default constructor for the connection, then hardens it and hands SQLite
 * the buffer kept in bytes_. SQLite reads that buffer in place, so bytes_ must stay unchanged as
 * long as the connection is open.
 */
#include "dbengine/memory_database.h"

#include <new>
#include <utility>
#include <sqlite3.h>

#include "dbengine/error.h"

namespace klw::db {

MemoryDatabase::MemoryDatabase()
{
    // A failed open can still leave a handle that needs closing; closing a null handle does
    // nothing.
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        throw std::bad_alloc();
    }
    sqlite3_extended_result_codes(db_, 1);
}

MemoryDatabase::MemoryDatabase(QByteArray fileBytes, int longestValue) : MemoryDatabase()
{
    // These settings are made before the image is attached, so they already hold for the first
    // statement run on the foreign schema.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, longestValue);
    bytes_ = std::move(fileBytes);
    // A file kept in WAL mode (bytes 18 and 19 of its header are 2) opens in memory only as
    // one with a rollback journal; its log, if any, is not part of the copy anyway.
    if (bytes_.size() >= 100 && bytes_[18] == 2 && bytes_[19] == 2)
        bytes_[18] = bytes_[19] = 1;
    auto* data = reinterpret_cast<unsigned char*>(bytes_.data());
    // The used size equals the buffer size and the image is read-only, so SQLite can neither grow
    // nor write into bytes_. Without a free-on-close flag, SQLite leaves freeing the buffer to
    // QByteArray.
    if (sqlite3_deserialize(db_, "main", data, bytes_.size(), bytes_.size(), SQLITE_DESERIALIZE_READONLY) !=
        SQLITE_OK) {
        // The Error is built before the close because sqlite3_errmsg reads from the handle that
        // the close frees.
        const Error failure(QString::fromUtf8(sqlite3_errmsg(db_)), sqlite3_extended_errcode(db_));
        sqlite3_close(db_);
        throw failure;
    }
}

MemoryDatabase::~MemoryDatabase()
{
    sqlite3_close(db_);
}

void MemoryDatabase::execute(const QString& sql)
{
    char* error = nullptr;
    // sqlite3_exec runs each statement of the text in turn and stops at the first failure. Its own
    // message is used, and sqlite3_errmsg only when it gives none.
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db_));
        sqlite3_free(error);
        throw Error(message, sqlite3_extended_errcode(db_));
    }
}

QByteArray MemoryDatabase::fileBytes() const
{
    sqlite3_int64 size = 0;
    // Flags 0 make SQLite allocate a fresh copy. That copy is copied again into the QByteArray and
    // then freed. A null result is taken as a failed allocation.
    unsigned char* image = sqlite3_serialize(db_, "main", &size, 0);
    if (!image)
        throw std::bad_alloc();
    QByteArray bytes(reinterpret_cast<const char*>(image), qsizetype(size));
    sqlite3_free(image);
    return bytes;
}

}  // namespace klw::db
