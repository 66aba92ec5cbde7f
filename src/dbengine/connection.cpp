#include "dbengine/connection.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

#include "base/file_system.h"

#include "dbengine/error.h"
#include "dbengine/file_check.h"

namespace klw::db {

Connection::~Connection()
{
    close();
}

namespace {

[[noreturn]] void refuse(sqlite3* db, const QString& message, int code, const QString& fileName)
{
    sqlite3_close(db);
    throw Error(message + QStringLiteral(": ") + fileName, code);
}

[[noreturn]] void refuse(sqlite3* db, const QString& message, Error::Kind kind, const QString& fileName)
{
    sqlite3_close(db);
    throw Error(message + QStringLiteral(": ") + fileName, kind);
}

// Whether the file or its folder (for the journal or the write-ahead log) cannot be written.
bool writeProtected(const QString& fileName)
{
    return fs::writeAccess(fileName) != fs::Refusal::None ||
           fs::writeAccess(QFileInfo(fileName).absolutePath()) != fs::Refusal::None;
}

// Runs a statement that changes nothing; a failure closes the handle and throws.
void probe(sqlite3* db, const char* sql, const QString& fileName)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        int code = sqlite3_extended_errcode(db);
        sqlite3_free(error);
        // A file in write-ahead-log mode on a medium that cannot be written cannot even be
        // read: its shared-memory file cannot be made.
        if ((code & 0xff) == SQLITE_CANTOPEN && writeProtected(fileName)) {
            code = SQLITE_READONLY;
            message = QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY));
        }
        refuse(db, message, code, fileName);
    }
}

}  // namespace

void Connection::open(const QString& fileName, const QList<RequiredTable>& required)
{
    close();
    const QFileInfo file(fileName);
    if (!file.exists())
        throw Error(QStringLiteral("unable to open database file: ") + fileName, Error::Kind::Missing);
    // SQLite takes a file of no bytes for a new database and writes one into it.
    if (file.isFile() && file.size() == 0)
        throw Error(QStringLiteral("database file is empty: ") + fileName, Error::Kind::Empty);

    // Everything that can be found out by reading is found out on a connection that can
    // write nothing, so that a file refused here is left byte for byte as it was.
    checkDatabaseFile(fileName, required, busyTimeoutMs_);
    // A write-protected file is opened for reading only; the program must write to it.
    if (fs::writeAccess(fileName) != fs::Refusal::None)
        throw Error(QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY)) + QStringLiteral(": ") + fileName,
                    SQLITE_READONLY);

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
        refuse(db, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)), rc, fileName);
    sqlite3_extended_result_codes(db, 1);
    // Until the file is taken, closing this connection must not write the log into the file.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A second program on the same file may hold a lock for a moment.
    sqlite3_busy_timeout(db, busyTimeoutMs_);

    probe(db, "select count(*) from sqlite_schema", fileName);
    if (sqlite3_db_readonly(db, "main") == 1)
        refuse(db, QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY)), SQLITE_READONLY, fileName);
    // Another program that holds the write lock would make every save of this run wait.
    probe(db, "begin immediate", fileName);
    probe(db, "rollback", fileName);

    // The write-ahead log is kept in the file once set. Where it cannot be used (a folder
    // that takes no side files) the file keeps its rollback journal, which is as safe.
    sqlite3_exec(db, "pragma journal_mode = wal", nullptr, nullptr, nullptr);
    probe(db, "pragma synchronous = full", fileName);
    // Room for the whole member table of a large league in memory (64 MiB at most, taken as
    // pages are read): a search that scans the surname order then reads no page twice from
    // the disk.
    sqlite3_exec(db, "pragma cache_size = -65536", nullptr, nullptr, nullptr);
    const std::optional<fs::FileIdentity> identity = fs::fileIdentity(fileName);
    if (!identity)
        refuse(db, QStringLiteral("database file is gone"), Error::Kind::FileGone, fileName);
    identity_ = *identity;
    // Taken: the last connection to close writes the log into the file, as usual.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    db_ = db;
    fileName_ = fileName;
}

void Connection::openForReading(const QString& fileName, const QList<RequiredTable>& required)
{
    close();
    const QFileInfo file(fileName);
    if (!file.exists())
        throw Error(QStringLiteral("unable to open database file: ") + fileName, Error::Kind::Missing);
    if (file.isFile() && file.size() == 0)
        throw Error(QStringLiteral("database file is empty: ") + fileName, Error::Kind::Empty);
    checkDatabaseFile(fileName, required, busyTimeoutMs_);

    const QByteArray uri = QUrl::fromLocalFile(file.absoluteFilePath()).toEncoded() + "?mode=ro";
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK)
        refuse(db, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)), rc, fileName);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, busyTimeoutMs_);
    probe(db, "select count(*) from sqlite_schema", fileName);
    const std::optional<fs::FileIdentity> identity = fs::fileIdentity(fileName);
    if (!identity)
        refuse(db, QStringLiteral("database file is gone"), Error::Kind::FileGone, fileName);
    identity_ = *identity;
    db_ = db;
    fileName_ = fileName;
}

void createDatabase(const QString& fileName, const QString& schemaSql)
{
    if (QFileInfo::exists(fileName))
        throw Error(QStringLiteral("file exists: ") + fileName, Error::Kind::Other);
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(fileName.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](const QString& message, int code) {
        sqlite3_close(db);
        QFile::remove(fileName);
        QFile::remove(fileName + QStringLiteral("-journal"));
        throw Error(message + QStringLiteral(": ") + fileName, code);
    };
    if (rc != SQLITE_OK)
        fail(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)), rc);
    sqlite3_extended_result_codes(db, 1);
    const QByteArray script = "begin;\n" + schemaSql.toUtf8() + "\ncommit;";
    char* error = nullptr;
    if (sqlite3_exec(db, script.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        const int code = sqlite3_extended_errcode(db);
        sqlite3_free(error);
        fail(message, code);
    }
    if (sqlite3_close(db) != SQLITE_OK)
        fail(QStringLiteral("database could not be closed"), SQLITE_ERROR);
}

void Connection::checkFileUnchanged() const
{
    if (!db_)
        return;
    if (fs::fileIdentity(fileName_) != identity_)
        throw Error(QStringLiteral("database file was deleted or replaced: ") + fileName_, Error::Kind::FileGone);
}

void Connection::setBusyTimeout(int milliseconds)
{
    busyTimeoutMs_ = milliseconds;
    if (db_)
        sqlite3_busy_timeout(db_, milliseconds);
}

void Connection::close()
{
    kept_.clear();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

Connection::Cached::Cached(PreparedStatement* statement, std::unique_ptr<PreparedStatement> own, bool* inUse)
    : statement_(own ? own.get() : statement), own_(std::move(own)), inUse_(inUse)
{
    if (own_) {
        ownNote_ = std::make_unique<std::shared_ptr<void>>();
        note_ = ownNote_.get();
    }
}

Connection::Cached::Cached(Cached&& other) noexcept
    : statement_(other.statement_),
      own_(std::move(other.own_)),
      inUse_(other.inUse_),
      note_(other.note_),
      ownNote_(std::move(other.ownNote_))
{
    other.statement_ = nullptr;
    other.inUse_ = nullptr;
}

Connection::Cached::~Cached()
{
    if (statement_ && !own_) {
        sqlite3_reset(statement_->get());
        sqlite3_clear_bindings(statement_->get());
    }
    if (inUse_)
        *inUse_ = false;
}

Connection::Cached Connection::prepare(const QString& sql)
{
    constexpr qsizetype kMostKept = 64;
    auto found = kept_.find(sql);
    if (found != kept_.end()) {
        Kept& k = **found;
        if (k.inUse)  // run inside its own run: a statement of its own
            return Cached(nullptr, std::make_unique<PreparedStatement>(db_, sql), nullptr);
        k.inUse = true;
        Cached c(k.statement.get(), nullptr, &k.inUse);
        c.note_ = &k.note;
        return c;
    }
    auto statement = std::make_unique<PreparedStatement>(db_, sql);
    if (kept_.size() >= kMostKept) {
        for (auto it = kept_.begin(); it != kept_.end();)
            it = (*it)->inUse ? std::next(it) : kept_.erase(it);
    }
    auto k = std::make_shared<Kept>();
    k->statement = std::move(statement);
    k->inUse = true;
    kept_.insert(sql, k);
    Cached c(k->statement.get(), nullptr, &k->inUse);
    c.note_ = &k->note;
    return c;
}

void Connection::execute(const QString& sql)
{
    if (!db_)
        throw Error(QStringLiteral("database is not open"), Error::Kind::NotOpen);
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db_));
        sqlite3_free(error);
        throw Error(message, sqlite3_extended_errcode(db_));
    }
}

}  // namespace klw::db
