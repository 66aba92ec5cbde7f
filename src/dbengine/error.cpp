/*
 * Translates between SQLite result codes and Error::Kind in both directions, and throws a
 * connection's last error as an Error. kindOf matches two extended codes whole, then reduces every
 * other code to its primary code, so an Error keeps its exact code while its kind groups related
 * failures. An Error built from a Kind gets a representative code from codeOf, so code() still
 * means something for failures the engine finds itself.
 */
#include "dbengine/error.h"

#include <sqlite3.h>

namespace klw::db {

namespace {

Error::Kind kindOf(int code)
{
    // This switch must run first. The low byte of SQLITE_BUSY_SNAPSHOT is SQLITE_BUSY and that of
    // SQLITE_READONLY_DBMOVED is SQLITE_READONLY, so the masked switch alone would file them as
    // Busy and ReadOnly.
    switch (code) {
    case SQLITE_BUSY_SNAPSHOT:
        return Error::Kind::StaleSnapshot;
    case SQLITE_READONLY_DBMOVED:
        return Error::Kind::FileGone;
    default:
        break;
    }
    // The low byte of an extended code is its primary code, so every SQLITE_CORRUPT variant maps
    // to Damaged.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error::Kind::Busy;
    case SQLITE_FULL:
        return Error::Kind::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return Error::Kind::ReadOnly;
    case SQLITE_NOTADB:
        return Error::Kind::NotADatabase;
    case SQLITE_CORRUPT:
        return Error::Kind::Damaged;
    case SQLITE_MISMATCH:
        return Error::Kind::InvalidValue;
    case SQLITE_TOOBIG:
        return Error::Kind::TooLarge;
    default:
        return Error::Kind::Other;
    }
}

// This is not the inverse of kindOf. Empty shares SQLITE_NOTADB with NotADatabase, and kindOf maps
// SQLITE_CANTOPEN and SQLITE_MISUSE to Other. That is why the Kind constructor stores the kind it
// was given instead of deriving it again.
int codeOf(Error::Kind kind)
{
    switch (kind) {
    case Error::Kind::StaleSnapshot:
        return SQLITE_BUSY_SNAPSHOT;
    case Error::Kind::Busy:
        return SQLITE_BUSY;
    case Error::Kind::DiskFull:
        return SQLITE_FULL;
    case Error::Kind::ReadOnly:
        return SQLITE_READONLY;
    case Error::Kind::FileGone:
        return SQLITE_READONLY_DBMOVED;
    case Error::Kind::Missing:
        return SQLITE_CANTOPEN;
    case Error::Kind::NotADatabase:
    case Error::Kind::Empty:
        return SQLITE_NOTADB;
    case Error::Kind::Damaged:
        return SQLITE_CORRUPT;
    case Error::Kind::NotOpen:
        return SQLITE_MISUSE;
    case Error::Kind::InvalidValue:
        return SQLITE_MISMATCH;
    case Error::Kind::TooLarge:
        return SQLITE_TOOBIG;
    case Error::Kind::Foreign:
    case Error::Kind::Other:
        break;
    }
    return SQLITE_ERROR;
}

}  // namespace

Error::Error(const QString& message, int code)
    : std::runtime_error(message.toStdString()), code_(code), kind_(kindOf(code))
{}

Error::Error(const QString& message, Kind kind)
    : std::runtime_error(message.toStdString()), code_(codeOf(kind)), kind_(kind)
{}

void throwLastError(sqlite3* db)
{
    // sqlite3_extended_errcode gives the extended code whatever the connection's setting, so
    // kindOf can still tell StaleSnapshot and FileGone apart.
    throw Error(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
}

}  // namespace klw::db
