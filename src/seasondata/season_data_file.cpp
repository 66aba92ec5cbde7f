#include <QFile>
#include <QFileInfo>
#include <utility>

#include "base/file_write.h"
#include "dbengine/error.h"
#include "dbengine/memory_database.h"
#include "dbengine/statement.h"
#include "seasondata/season_data.h"

namespace klw::seasondata {

namespace {

QVariant firstValue(sqlite3* db, const QString& sql)
{
    db::PreparedStatement s(db, sql);
    return s.step() ? s.column(0) : QVariant();
}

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

QVariant isoDate(const QDate& date)
{
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
}

// The season row of the file, or why it cannot be taken.
Season readSeason(sqlite3* db, const QString& refusal)
{
    const QString columns = QStringLiteral("BEZEICHNUNGX, VERBANDX, ERSTERTAGD, LETZTERTAGD");
    db::PreparedStatement s(db, QStringLiteral("select %1 from SAISON").arg(columns));
    s.step();
    for (int i = 0; i < 4; ++i) {
        if (s.column(i).typeId() != QMetaType::QString || s.column(i).toString().size() > kLongestText)
            throw SeasonDataError(refusal.arg(QStringLiteral("Die Saison ist unvollständig oder ungültig.")));
    }
    Season season{s.column(0).toString(), s.column(1).toString(),
                  QDate::fromString(s.column(2).toString(), Qt::ISODate),
                  QDate::fromString(s.column(3).toString(), Qt::ISODate)};
    if (season.label.trimmed().isEmpty() || !season.firstDay.isValid() || !season.lastDay.isValid() ||
        season.lastDay < season.firstDay)
        throw SeasonDataError(refusal.arg(QStringLiteral("Die Saison ist unvollständig oder ungültig.")));
    return season;
}

SeasonData readFrom(sqlite3* db, const QString& name)
{
    const QString refusal =
        QStringLiteral("Die Saisondaten-Datei „%1“ kann nicht übernommen werden. %2\nEs wurde nichts geändert.")
            .arg(name);
    const QString foreign = QStringLiteral("Die Datei „%1“ ist keine Saisondaten-Datei von KLW Liga.\nEs wurde "
                                           "nichts geändert.")
                                .arg(name);
    if (firstValue(db, QStringLiteral("pragma quick_check(1)")).toString() != QLatin1String("ok"))
        throw db::Error(QStringLiteral("database disk image is malformed"), db::Error::Kind::Damaged);
    if (firstValue(db, QStringLiteral("pragma application_id")).toLongLong() != kApplicationId)
        throw SeasonDataError(foreign);
    if (firstValue(db, QStringLiteral("select count(*) from sqlite_schema where type = 'table' and name = 'SAISON' "
                                      "collate nocase"))
            .toLongLong() == 0)
        throw SeasonDataError(foreign);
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
    if (info.size() > kLargestFile)
        throw SeasonDataError(unreadable.arg(
            name, QStringLiteral("Sie ist mit %1 MB zu groß für Saisondaten.").arg(info.size() / (1024 * 1024))));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw SeasonDataError(unreadable.arg(name, f.errorString()));
    QByteArray bytes = f.read(qMin(f.size(), kLargestFile));
    if (f.error() != QFileDevice::NoError)
        throw SeasonDataError(unreadable.arg(name, f.errorString()));
    if (!f.atEnd())
        throw SeasonDataError(unreadable.arg(name, QStringLiteral("Sie ist zu groß für Saisondaten.")));
    f.close();
    try {
        const db::MemoryDatabase db(std::move(bytes), kLongestValue);
        return readFrom(db.handle(), name);
    } catch (const db::Error& e) {
        if (e.kind() == db::Error::Kind::TooLarge)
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
        db::MemoryDatabase db;
        db.execute(QStringLiteral("pragma application_id = %1; begin;").arg(kApplicationId) + seasonTableSql() +
                   referenceTablesSql());
        db::PreparedStatement s(db.handle(), QStringLiteral("insert into SAISON (FORMATI, BEZEICHNUNGX, ERSTERTAGD, "
                                                            "LETZTERTAGD, VERBANDX) values (?, ?, ?, ?, ?)"));
        s.bind(1, kFormatVersion);
        s.bind(2, data.season.label);
        s.bind(3, isoDate(data.season.firstDay));
        s.bind(4, isoDate(data.season.lastDay));
        s.bind(5, data.season.association);
        s.step();
        insertReferenceRows(db.handle(), data.rows);
        db.execute(QStringLiteral("commit"));
        bytes = db.fileBytes();
    } catch (const db::Error& e) {
        throw SeasonDataError(QStringLiteral("Die Saisondaten können nicht zusammengestellt werden (%1).")
                                  .arg(QString::fromUtf8(e.what())));
    }
    try {
        writeWholeFile(file, bytes);
    } catch (const WriteFailure& e) {
        throw SeasonDataError(
            QStringLiteral("Die Saisondaten-Datei „%1“ kann nicht geschrieben werden: %2").arg(file, e.reason()));
    }
}

}  // namespace klw::seasondata
