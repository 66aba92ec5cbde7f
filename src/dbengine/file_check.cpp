#include "dbengine/file_check.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>
#include <sqlite3.h>

#include "dbengine/error.h"

namespace klw::db {

namespace {

// The check's own handle, closed however the check ends. It can write nothing, and it
// never checkpoints on close.
class ReadOnlyHandle {
public:
    ReadOnlyHandle(const QString& uri, int busyTimeoutMs, const QString& fileName) : fileName_(fileName)
    {
        const int rc = sqlite3_open_v2(uri.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            const QString message = QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
            sqlite3_close(db_);
            db_ = nullptr;
            fail(message, rc);
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db_, busyTimeoutMs);
    }
    ~ReadOnlyHandle() { sqlite3_close(db_); }
    ReadOnlyHandle(const ReadOnlyHandle&) = delete;
    ReadOnlyHandle& operator=(const ReadOnlyHandle&) = delete;

    sqlite3* get() const { return db_; }

    [[noreturn]] void fail(const QString& message, int code) const
    {
        throw Error(message + QStringLiteral(": ") + fileName_, code);
    }
    [[noreturn]] void fail(const QString& message, Error::Kind kind) const
    {
        throw Error(message + QStringLiteral(": ") + fileName_, kind);
    }
    [[noreturn]] void failLast() const { fail(QString::fromUtf8(sqlite3_errmsg(db_)), sqlite3_extended_errcode(db_)); }

    // The first column of the first row; throws on an error of the engine.
    QVariant firstValue(const char* sql) const
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK)
            failLast();
        const int rc = sqlite3_step(s);
        QVariant value;
        if (rc == SQLITE_ROW) {
            value = sqlite3_column_type(s, 0) == SQLITE_INTEGER
                        ? QVariant(sqlite3_column_int64(s, 0))
                        : QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))));
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            failLast();
        return value;
    }

private:
    sqlite3* db_ = nullptr;
    QString fileName_;
};

QString uriOf(const QString& path, const char* parameters)
{
    return QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded()) + QLatin1Char('?') +
           QLatin1String(parameters);
}

// "no such table: X" and "no such column: X.Y" for what the file lacks.
QStringList missingParts(sqlite3* db, const QList<Connection::RequiredTable>& required)
{
    QStringList missing;
    for (const Connection::RequiredTable& table : required) {
        QString quoted = table.name;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        const QByteArray sql = "pragma table_info(\"" + quoted.toUtf8() + "\")";
        sqlite3_stmt* s = nullptr;
        QStringList present;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) == SQLITE_OK) {
            while (sqlite3_step(s) == SQLITE_ROW)
                present << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))).toUpper();
        }
        sqlite3_finalize(s);
        if (present.isEmpty()) {
            missing << QStringLiteral("no such table: ") + table.name;
            continue;
        }
        for (const QString& column : table.columns) {
            if (!present.contains(column.toUpper()))
                missing << QStringLiteral("no such column: ") + table.name + QLatin1Char('.') + column;
        }
    }
    return missing;
}

void check(const ReadOnlyHandle& db, const QString& mainFile, bool logHoldsPages,
           const QList<Connection::RequiredTable>& required)
{
    // Reading the schema shows at once whether this is a database, and whether another
    // program keeps even readers out.
    db.firstValue("select count(*) from sqlite_schema");
    // A file cut short still has its first page; its header knows how long it was. With a
    // write-ahead log that holds pages the file itself may be shorter; quick_check finds
    // what is missing then.
    const qint64 pages = db.firstValue("pragma page_count").toLongLong();
    const qint64 pageSize = db.firstValue("pragma page_size").toLongLong();
    if (!logHoldsPages && pages > 0 && pageSize > 0 && pages * pageSize > QFileInfo(mainFile).size())
        db.fail(QStringLiteral("database disk image is truncated"), Error::Kind::Damaged);
    const QString verdict = db.firstValue("pragma quick_check(1)").toString();
    if (verdict != QLatin1String("ok"))
        db.fail(QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT)), Error::Kind::Damaged);
    const QStringList missing = missingParts(db.get(), required);
    if (!missing.isEmpty())
        db.fail(missing.join(QStringLiteral("; ")), Error::Kind::Foreign);
}

}  // namespace

void checkDatabaseFile(const QString& fileName, const QList<Connection::RequiredTable>& required, int busyTimeoutMs)
{
    const QFileInfo log(fileName + QStringLiteral("-wal"));
    const QFileInfo shm(fileName + QStringLiteral("-shm"));
    const QFileInfo journal(fileName + QStringLiteral("-journal"));
    const bool logHoldsPages = log.exists() && log.size() > 0;

    // A rollback journal left by a program that ended half-way is played back by the
    // writing connection; read without it, the file would look damaged.
    if (journal.exists() && journal.size() > 0)
        return;
    if (log.exists() && shm.exists()) {
        // The log's index is read where it lies (a program writing the file now keeps it
        // current) or, when nobody holds it, rebuilt in this process's memory.
        check(ReadOnlyHandle(uriOf(fileName, "mode=ro&readonly_shm=1"), busyTimeoutMs, fileName), fileName,
              logHoldsPages, required);
        return;
    }
    if (!logHoldsPages) {
        // Without a log the file holds everything; read as it is, nothing is made beside it.
        check(ReadOnlyHandle(uriOf(fileName, "mode=ro&immutable=1"), busyTimeoutMs, fileName), fileName, false,
              required);
        return;
    }
    // A log without its index: no program has the file open, and SQLite would make the
    // index beside the file. The file and its log are checked as a copy instead.
    QTemporaryDir copy;
    const QString copied = copy.path() + QStringLiteral("/check.db");
    if (!copy.isValid() || !QFile::copy(fileName, copied) || !QFile::copy(log.filePath(), copied + "-wal"))
        return;  // no room for the copy: the file is taken unchecked, as the writing connection finds it
    QFile::setPermissions(copied, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(copied + "-wal", QFile::ReadOwner | QFile::WriteOwner);
    check(ReadOnlyHandle(uriOf(copied, "mode=ro"), busyTimeoutMs, fileName), copied, true, required);
}

}  // namespace klw::db
