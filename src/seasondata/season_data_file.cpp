/*
 * Reads and writes season data files as SQLite images held wholly in memory. For reading, the
 * file's bytes are checked for size, loaded and deserialized read-only into a restricted in-memory
 * database. readFrom then checks integrity, the application id, the SAISON table with its single
 * row and format version, and the reference tables, before readSeason and readCheckedReferenceRows
 * take the values. Writing builds the same schema in a fresh in-memory database, inserts the
 * season and the rows in one transaction, serializes the image and passes the bytes to
 * writeWholeFile. The two public functions turn engine errors into SeasonDataError with a German
 * text.
 */
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <sqlite3.h>

#include "base/file_write.h"
#include "dbengine/error.h"
#include "dbengine/statement.h"
#include "seasondata/season_data.h"

namespace klw::seasondata {

namespace {

// Lets a Handle close its connection on every exit, including when an exception leaves the
// function.
struct CloseHandle {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Handle = std::unique_ptr<sqlite3, CloseHandle>;

// An empty database in memory that trusts nothing in the schema of what it reads.
Handle memoryDatabase()
{
    sqlite3* raw = nullptr;
    // sqlite3_open_v2 may hand back a handle even when it fails, so raw is closed before running
    // out of memory is reported. Closing a null pointer does nothing.
    if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(raw);
        throw std::bad_alloc();
    }
    Handle db(raw);
    // Extended codes are needed because readSeasonData masks the code with 0xff to recognise
    // SQLITE_TOOBIG.
    sqlite3_extended_result_codes(raw, 1);
    // Defensive mode and an untrusted schema limit what the schema objects inside a file's bytes
    // can do when statements run.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // A value of a file from outside is never made larger than this while reading it.
    sqlite3_limit(raw, SQLITE_LIMIT_LENGTH, 1024 * 1024);
    return db;
}

// sqlite3_exec may run several statements separated by semicolons. On failure, the engine's
// message, or else the connection's, becomes a db::Error carrying the extended code.
void execute(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw db::Error(message, sqlite3_extended_errcode(db));
    }
}

// Returns a null QVariant when the statement yields no row.
QVariant firstValue(sqlite3* db, const QString& sql)
{
    db::PreparedStatement s(db, sql);
    return s.step() ? s.column(0) : QVariant();
}

// FORMATI sits in SAISON so that readFrom can refuse another version before it reads anything
// else.
QString seasonTableSql()
{
    return QStringLiteral("CREATE TABLE SAISON (\n"
                          "  FORMATI INTEGER,\n"
                          "  BEZEICHNUNGX TEXT,\n"
                          "  ERSTERTAGD DATE,\n"
                          "  LETZTERTAGD DATE,\n"
                          "  VERBANDX TEXT\n"
                          ");\n");
}

// An invalid date is stored as NULL, which readSeason later refuses because the value is not text.
QVariant isoDate(const QDate& date)
{
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
}

// The season row of the file, or why it cannot be taken.
Season readSeason(sqlite3* db, const QString& refusal)
{
    const QString columns = QStringLiteral("BEZEICHNUNGX, VERBANDX, ERSTERTAGD, LETZTERTAGD");
    db::PreparedStatement s(db, QStringLiteral("select %1 from SAISON").arg(columns));
    // readFrom has already made sure that there is exactly one row. Each of the four values must
    // be text no longer than kLongestText, so a NULL or a number is refused.
    s.step();
    for (int i = 0; i < 4; ++i) {
        if (s.column(i).typeId() != QMetaType::QString || s.column(i).toString().size() > kLongestText)
            throw SeasonDataError(refusal.arg(QStringLiteral("Die Saison ist unvollständig oder ungültig.")));
    }
    Season season{s.column(0).toString(), s.column(1).toString(),
                  QDate::fromString(s.column(2).toString(), Qt::ISODate),
                  QDate::fromString(s.column(3).toString(), Qt::ISODate)};
    // A label of nothing but spaces counts as missing. The last day may equal the first day but
    // not come before it.
    if (season.label.trimmed().isEmpty() || !season.firstDay.isValid() || !season.lastDay.isValid() ||
        season.lastDay < season.firstDay)
        throw SeasonDataError(refusal.arg(QStringLiteral("Die Saison ist unvollständig oder ungültig.")));
    return season;
}

// The checks run from the most basic upward and stop at the first fault: integrity, application
// id, the SAISON table and its columns, one row, the version, the reference tables, then the
// values.
SeasonData readFrom(sqlite3* db, const QString& name)
{
    // The %2 stays open and is filled with each refusal's reason later.
    const QString refusal =
        QStringLiteral("Die Saisondaten-Datei „%1“ kann nicht übernommen werden. %2\nEs wurde nichts geändert.")
            .arg(name);
    const QString foreign = QStringLiteral("Die Datei „%1“ ist keine Saisondaten-Datei von KLW Liga.\nEs wurde "
                                           "nichts geändert.")
                                .arg(name);
    // quick_check(1) returns "ok" only for an intact image. Anything else is raised as a damaged
    // database, which readSeasonData reports as damaged or foreign.
    if (firstValue(db, QStringLiteral("pragma quick_check(1)")).toString() != QLatin1String("ok"))
        throw db::Error(QStringLiteral("database disk image is malformed"), db::Error::Kind::Damaged);
    // A plain SQLite file has application id 0, so it is refused as foreign.
    if (firstValue(db, QStringLiteral("pragma application_id")).toLongLong() != kApplicationId)
        throw SeasonDataError(foreign);
    if (firstValue(db, QStringLiteral("select count(*) from sqlite_schema where type = 'table' and name = 'SAISON' "
                                      "collate nocase"))
            .toLongLong() == 0)
        throw SeasonDataError(foreign);
    // The columns are compared in upper case, because SQLite names are not case-sensitive.
    for (const char* column : {"FORMATI", "BEZEICHNUNGX", "ERSTERTAGD", "LETZTERTAGD", "VERBANDX"}) {
        db::PreparedStatement s(db, QStringLiteral("select 1 from pragma_table_info('SAISON') where upper(name) = ?"));
        s.bind(1, QString::fromLatin1(column));
        if (!s.step())
            throw SeasonDataError(refusal.arg(QStringLiteral("Es fehlt die Spalte SAISON.%1.").arg(column)));
    }
    if (firstValue(db, QStringLiteral("select count(*) from SAISON")).toLongLong() != 1)
        throw SeasonDataError(refusal.arg(QStringLiteral("Die Tabelle SAISON hat nicht genau eine Zeile.")));
    const QVariant version = firstValue(db, QStringLiteral("select FORMATI from SAISON"));
    if (version.typeId() != QMetaType::LongLong)
        throw SeasonDataError(refusal.arg(QStringLiteral("Sie nennt keine Formatversion.")));
    // The advice depends on the version: an older one asks for a new export, a newer one asks for
    // an update of KLW.
    if (version.toLongLong() < kFormatVersion)
        throw SeasonDataError(
            refusal.arg(QStringLiteral("Sie hat ein älteres Format (Version %1), KLW liest Version %2. Bitte die "
                                       "Saisondaten mit KLW Liga neu exportieren.")
                            .arg(version.toLongLong())
                            .arg(kFormatVersion)));
    if (version.toLongLong() > kFormatVersion)
        throw SeasonDataError(
            refusal.arg(QStringLiteral("Sie hat ein neueres Format (Version %1), diese KLW liest Version %2. Bitte "
                                       "KLW aktualisieren.")
                            .arg(version.toLongLong())
                            .arg(kFormatVersion)));
    // The faults are joined into one line, separated by spaces.
    if (const QStringList faults = referenceTableFaults(db); !faults.isEmpty())
        throw SeasonDataError(refusal.arg(faults.join(QLatin1Char(' '))));
    SeasonData data;
    data.season = readSeason(db, refusal);
    try {
        data.rows = readCheckedReferenceRows(db);
    } catch (const std::invalid_argument& e) {
        throw SeasonDataError(refusal.arg(QString::fromUtf8(e.what())));
    }
    return data;
}

}  // namespace

SeasonData readSeasonData(const QString& file)
{
    const QString name = QFileInfo(file).fileName();
    const QString unreadable = QStringLiteral("Die Saisondaten-Datei „%1“ kann nicht gelesen werden: %2\nEs wurde "
                                              "nichts geändert.");
    const QFileInfo info(file);
    if (!info.exists())
        throw SeasonDataError(QStringLiteral("Die Saisondaten-Datei „%1“ gibt es nicht.").arg(file));
    // The size is reported in whole MB through integer division: a file of 300 MB reports "300
    // MB".
    if (info.size() > kLargestFile)
        throw SeasonDataError(unreadable.arg(
            name, QStringLiteral("Sie ist mit %1 MB zu groß für Saisondaten.").arg(info.size() / (1024 * 1024))));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw SeasonDataError(unreadable.arg(name, f.errorString()));
    // At most kLargestFile bytes are read. If the file has grown since the size check, atEnd stays
    // false and the file is refused.
    QByteArray bytes = f.read(qMin(f.size(), kLargestFile));
    if (f.error() != QFileDevice::NoError)
        throw SeasonDataError(unreadable.arg(name, f.errorString()));
    if (!f.atEnd())
        throw SeasonDataError(unreadable.arg(name, QStringLiteral("Sie ist zu groß für Saisondaten.")));
    f.close();
    try {
        // Read-only deserialization uses `bytes` in place. `bytes` is declared before the try and
        // so outlives the handle.
        Handle db = memoryDatabase();
        // The engine reads the copy in memory, never the file, and may not change even that.
        if (sqlite3_deserialize(db.get(), "main", reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(),
                                bytes.size(), SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
            throw db::Error(QString::fromUtf8(sqlite3_errmsg(db.get())), sqlite3_extended_errcode(db.get()));
        return readFrom(db.get(), name);
    } catch (const db::Error& e) {
        // Masking with 0xff turns an extended code into its primary code. Every other engine
        // error, a damaged image included, gets the general message with the engine's text.
        if ((e.code() & 0xff) == SQLITE_TOOBIG)
            throw SeasonDataError(QStringLiteral("Die Saisondaten-Datei „%1“ kann nicht übernommen werden. Sie "
                                                 "enthält einen Wert, der größer als 1 MB ist.\nEs wurde nichts "
                                                 "geändert.")
                                      .arg(name));
        throw SeasonDataError(QStringLiteral("Die Datei „%1“ ist beschädigt oder keine Saisondaten-Datei von KLW Liga "
                                             "(%2).\nEs wurde nichts geändert.")
                                  .arg(name, QString::fromUtf8(e.what())));
    }
}

void writeSeasonData(const QString& file, const SeasonData& data)
{
    QByteArray bytes;
    try {
        // The whole image is built in memory, so the file is only touched once the database is
        // complete.
        Handle db = memoryDatabase();
        // The application id is set before the transaction starts. The SAISON table and the four
        // reference tables, without a prefix, are created inside it.
        execute(db.get(), QStringLiteral("pragma application_id = %1; begin;").arg(kApplicationId) + seasonTableSql() +
                              referenceTablesSql());
        db::PreparedStatement s(db.get(), QStringLiteral("insert into SAISON (FORMATI, BEZEICHNUNGX, ERSTERTAGD, "
                                                         "LETZTERTAGD, VERBANDX) values (?, ?, ?, ?, ?)"));
        // FORMATI is always written as the current kFormatVersion.
        s.bind(1, kFormatVersion);
        s.bind(2, data.season.label);
        s.bind(3, isoDate(data.season.firstDay));
        s.bind(4, isoDate(data.season.lastDay));
        s.bind(5, data.season.association);
        s.step();
        insertReferenceRows(db.get(), data.rows);
        execute(db.get(), QStringLiteral("commit"));
        sqlite3_int64 size = 0;
        // With flag 0, sqlite3_serialize returns a newly allocated copy that must be released with
        // sqlite3_free. A null result means the allocation failed.
        unsigned char* image = sqlite3_serialize(db.get(), "main", &size, 0);
        if (!image)
            throw std::bad_alloc();
        // The image is copied into the QByteArray before the engine's copy is freed.
        bytes = QByteArray(reinterpret_cast<const char*>(image), qsizetype(size));
        sqlite3_free(image);
    } catch (const db::Error& e) {
        throw SeasonDataError(QStringLiteral("Die Saisondaten können nicht zusammengestellt werden (%1).")
                                  .arg(QString::fromUtf8(e.what())));
    }
    try {
        // The WriteFailure's reason goes into the message. A std::bad_alloc thrown earlier is not
        // caught here and passes on unchanged.
        writeWholeFile(file, bytes);
    } catch (const WriteFailure& e) {
        throw SeasonDataError(
            QStringLiteral("Die Saisondaten-Datei „%1“ kann nicht geschrieben werden: %2").arg(file, e.reason()));
    }
}

}  // namespace klw::seasondata
