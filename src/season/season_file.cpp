/*
 * Keeps one season in a SQLite file reached through db_. create writes a new file with its single
 * saison row; open checks an existing file and adds the tables that older files lack. The add
 * methods and the read methods work on the liga, team and mitglied tables. takeMasterData first
 * reads KLW's reference rows into memory, then, in one transaction, replaces the stamm_ copy and
 * merges leagues, teams and members into the season's tables. Database errors come out as
 * SeasonError with a German message, and the free helpers check or convert labels, file names and
 * dates.
 */
#include "season/season_file.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "dbengine/error.h"
#include "dbengine/transaction.h"
#include "season/query.h"
#include "season/season_schema.h"
#include "seasondata/reference_tables.h"
#include "sheet/database_failure.h"

namespace klw::season {

namespace {

// The tables, each with one of its columns, that create and open hand to the connection as
// required. open turns an error of kind Foreign into the message that the file is no season file.
const QList<db::Connection::RequiredTable> kSeasonTables{
    {QStringLiteral("saison"), {QStringLiteral("bezeichnung")}},
    {QStringLiteral("begegnung"), {QStringLiteral("spieltag")}},
    {QStringLiteral("eingang"), {QStringLiteral("inhalt")}},
};

// Built from referenceTableColumns, so KLW's database is opened with the unprefixed LIGA,
// SACHBEARBEITER, TEAMS and Mitglied tables and every column that readReferenceRows selects listed
// as required.
QList<db::Connection::RequiredTable> klwTables()
{
    QList<db::Connection::RequiredTable> tables;
    for (const seasondata::TableColumns& t : seasondata::referenceTableColumns())
        tables.append({t.table, t.columns});
    return tables;
}

// A season file made before the master data were kept gets their tables, empty.
void addMasterDataTables(db::Connection& db)
{
    // Only stamm_LIGA is looked for, matched without regard to case. When it exists, all four copy
    // tables are taken to exist. masterDataSchema uses plain CREATE TABLE, so running it on a file
    // that has them would fail.
    if (!firstValue(db, QStringLiteral("select 1 from sqlite_schema where name = ? collate nocase"),
                    {kMasterDataPrefix + QStringLiteral("LIGA")})
             .isNull())
        return;
    // The four CREATE statements run in one transaction, so a failure leaves none of them behind.
    db::Transaction t(db);
    db.execute(masterDataSchema());
    t.commit();
}

// An invalid date is stored as NULL. info() reads NULL back as an empty text, which
// QDate::fromString turns into an invalid date again.
QVariant isoDate(const QDate& date)
{
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
}

}  // namespace

// Example: "MEKO" and "26/27" give "MEKO 26-27.klwliga". With an empty association the leading
// space is trimmed away, which gives "26-27.klwliga".
QString proposedFileName(const QString& association, const QString& label)
{
    QString name = association.trimmed() + QLatin1Char(' ') + label.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return name.trimmed() + QStringLiteral(".klwliga");
}

// Example: "26/27" passes because 26+1 is 27. "99/00" passes because (99+1) % 100 is 0. "26/28"
// fails, and so do "2026/27" and " 26/27", because the pattern is anchored and wants exactly two
// digits on each side.
QString seasonLabelFault(const QString& label)
{
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)/(\\d\\d)$"));
    const auto m = form.match(label);
    if (!m.hasMatch() || (m.captured(1).toInt() + 1) % 100 != m.captured(2).toInt())
        return QStringLiteral("„%1“ ist keine Saison: erwartet sind zwei aufeinander folgende Jahre wie 26/27.")
            .arg(label);
    return {};
}

// The label is expected to have passed seasonLabelFault. Example: "26/27" gives 1 July 2026 to 30
// June 2027. Only the first two characters are read.
std::pair<QDate, QDate> seasonDays(const QString& label)
{
    const int first = 2000 + label.left(2).toInt();
    return {QDate(first, 7, 1), QDate(first + 1, 6, 30)};
}

// The text is trimmed first. A text that matches the pattern but names no real day, such as
// "31.02.2026", also gives nothing, because the QDate is invalid.
std::optional<QDate> germanDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.(\\d\\d\\d\\d)$"));
    const auto m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return date.isValid() ? std::optional(date) : std::nullopt;
}

QString germanDateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Checks run before anything is written: label, order of the days (only when both days are valid),
// and that the file does not exist yet. A refusal therefore creates no file. Only db::Error from
// the writing steps is turned into the "kann nicht angelegt werden" message.
void SeasonFile::create(const QString& fileName, const SeasonInfo& info)
{
    if (const QString fault = seasonLabelFault(info.label); !fault.isEmpty())
        throw SeasonError(fault);
    if (info.firstDay.isValid() && info.lastDay.isValid() && info.lastDay < info.firstDay)
        throw SeasonError(QStringLiteral("Der letzte Tag der Saison (%1) liegt vor dem ersten (%2).")
                              .arg(germanDateText(info.lastDay), germanDateText(info.firstDay)));
    if (QFileInfo::exists(fileName))
        throw SeasonError(
            QStringLiteral("Die Datei „%1“ gibt es schon; eine neue Saison braucht eine neue Datei.").arg(fileName));
    try {
        db::createDatabase(fileName, seasonSchema());
        SeasonFile season;
        season.db_.open(fileName, kSeasonTables);
        db::Transaction t(season.db_);
        // The schema's CHECK (id = 1) allows exactly this one saison row, which info() reads back
        // with id = 1.
        run(season.db_,
            QStringLiteral(
                "insert into saison (id, verband, bezeichnung, erster_tag, letzter_tag) values (1, ?, ?, ?, ?)"),
            {info.association.trimmed(), info.label, isoDate(info.firstDay), isoDate(info.lastDay)});
        t.commit();
    } catch (const db::Error& e) {
        throw SeasonError(
            QStringLiteral("Die Saisondatei „%1“ kann nicht angelegt werden.\n%2").arg(fileName, failureText(e)));
    }
}

// After the required tables have been checked, the file is upgraded: the stamm_ tables are added
// when missing, and neues_mitglied is created "if not exists". On any db::Error the connection is
// closed again, so a refused file does not stay open.
void SeasonFile::open(const QString& fileName)
{
    try {
        db_.open(fileName, kSeasonTables);
        addMasterDataTables(db_);
        db_.execute(newMemberSchema());
    } catch (const db::Error& e) {
        db_.close();
        // Missing and Foreign get their own short messages. Every other kind carries failureText
        // of the error.
        if (e.kind() == db::Error::Kind::Missing)
            throw SeasonError(QStringLiteral("Die Saisondatei „%1“ gibt es nicht.").arg(fileName));
        if (e.kind() == db::Error::Kind::Foreign)
            throw SeasonError(QStringLiteral("„%1“ ist keine Saisondatei von KLW Liga.").arg(fileName));
        throw SeasonError(
            QStringLiteral("Die Saisondatei „%1“ kann nicht geöffnet werden.\n%2").arg(fileName, failureText(e)));
    }
}

// Fields stay empty, and dates invalid, when no saison row is found.
SeasonInfo SeasonFile::info()
{
    SeasonInfo info;
    run(db_, QStringLiteral("select verband, bezeichnung, erster_tag, letzter_tag from saison where id = 1"), {},
        [&](const db::PreparedStatement& s) {
            info.association = s.column(0).toString();
            info.label = s.column(1).toString();
            info.firstDay = QDate::fromString(s.column(2).toString(), Qt::ISODate);
            info.lastDay = QDate::fromString(s.column(3).toString(), Qt::ISODate);
        });
    return info;
}

// The reading and the writing are kept apart: KLW's database is fully read and closed before the
// season's transaction begins. A read failure and a write failure therefore give different
// messages, and a read failure changes nothing in the season file.
void SeasonFile::takeMasterData(const QString& klwDatabase)
{
    db::Connection klw;
    seasondata::ReferenceRows rows;
    try {
        klw.openForReading(klwDatabase, klwTables());
        rows = seasondata::readReferenceRows(klw.handle());
        klw.close();
    } catch (const db::Error& e) {
        if (e.kind() == db::Error::Kind::Missing)
            throw SeasonError(QStringLiteral("Die KLW-Datenbank „%1“ gibt es nicht.").arg(klwDatabase));
        if (e.kind() == db::Error::Kind::Foreign)
            throw SeasonError(QStringLiteral("„%1“ ist keine KLW-Datenbank (KLW.abs).").arg(klwDatabase));
        throw SeasonError(
            QStringLiteral("Die KLW-Datenbank „%1“ kann nicht gelesen werden.\n%2").arg(klwDatabase, failureText(e)));
    }
    try {
        db::Transaction t(db_);
        // The copy of the reference rows is KLW.abs's as taken now.
        for (const QString& table : {QStringLiteral("LIGA"), QStringLiteral("SACHBEARBEITER"), QStringLiteral("TEAMS"),
                                     QStringLiteral("Mitglied")})
            db_.execute(QStringLiteral("delete from \"%1%2\"").arg(kMasterDataPrefix, table));
        seasondata::insertReferenceRows(db_.handle(), rows, kMasterDataPrefix);
        // Order matters: leagues first, then teams, which look up their league, then members,
        // which look up their team. An empty league name is skipped. doppel is true only when
        // DOPPELI is exactly 1. "insert or ignore" leaves a league that already exists, with its
        // doppel value, unchanged.
        for (const seasondata::LeagueRow& r : rows.leagues) {
            if (!r.league.trimmed().isEmpty())
                run(db_, QStringLiteral("insert or ignore into liga (name, doppel) values (?, ?)"),
                    {r.league.trimmed(), r.doubles == 1});
        }
        for (const seasondata::TeamRow& r : rows.teams) {
            const QString league = r.league.trimmed(), team = r.team.trimmed();
            if (league.isEmpty() || team.isEmpty())
                continue;
            // A team whose league is missing from LIGA still gets that league, with doppel at its
            // default of 0. The UNIQUE (liga_id, name) constraint makes a team that is already
            // there a no-op.
            run(db_, QStringLiteral("insert or ignore into liga (name) values (?)"), {league});
            run(db_, QStringLiteral("insert or ignore into team (liga_id, name) select id, ? from liga where name = ?"),
                {team, league});
        }
        for (const seasondata::MemberRow& r : rows.members) {
            if (r.passNumber.trimmed().isEmpty())
                continue;
            // The team is found by league and team name together. When the pair is unknown, the
            // lookup gives a null value, and the member is stored without a team. A pass number
            // the season already has keeps its old name and team, because of "insert or ignore".
            const QVariant team = firstValue(db_,
                                             QStringLiteral("select team.id from team join liga on liga.id = "
                                                            "team.liga_id where liga.name = ? and team.name = ?"),
                                             {r.league.trimmed(), r.team.trimmed()});
            run(db_, QStringLiteral("insert or ignore into mitglied (passnummer, name, team_id) values (?, ?, ?)"),
                {r.passNumber.trimmed(), r.name.trimmed(), team});
        }
        t.commit();
    } catch (const db::Error& e) {
        throw SeasonError(QStringLiteral("Die Stammdaten wurden nicht übernommen.\n%1").arg(failureText(e)));
    }
}

// The name is trimmed before the duplicate check and before the insert, so " A " and "A" count as
// the same league.
void SeasonFile::addLeague(const QString& league, bool doubles)
{
    if (league.trimmed().isEmpty())
        throw SeasonError(QStringLiteral("Die Liga braucht einen Namen."));
    if (leagueId(league.trimmed()))
        throw SeasonError(QStringLiteral("Die Liga „%1“ gibt es schon.").arg(league.trimmed()));
    db::Transaction t(db_);
    run(db_, QStringLiteral("insert into liga (name, doppel) values (?, ?)"), {league.trimmed(), doubles});
    t.commit();
}

// leagueId and teamId trim the names themselves. The messages quote the league as it was passed
// in.
void SeasonFile::addTeam(const QString& league, const QString& team)
{
    const auto id = leagueId(league);
    if (!id)
        throw SeasonError(QStringLiteral("Die Liga „%1“ gibt es in dieser Saison nicht.").arg(league));
    if (team.trimmed().isEmpty())
        throw SeasonError(QStringLiteral("Das Team braucht einen Namen."));
    if (teamId(*id, team.trimmed()))
        throw SeasonError(QStringLiteral("Das Team „%1“ spielt schon in der Liga „%2“.").arg(team.trimmed(), league));
    db::Transaction t(db_);
    run(db_, QStringLiteral("insert into team (liga_id, name) values (?, ?)"), {*id, team.trimmed()});
    t.commit();
}

// An unknown league and an unknown team give the same refusal. The duplicate check loads every
// member through members(). The name may be empty.
void SeasonFile::addMember(const QString& passNumber, const QString& name, const QString& league, const QString& team)
{
    const QString pass = passNumber.trimmed();
    if (pass.isEmpty())
        throw SeasonError(QStringLiteral("Ein Mitglied braucht eine Passnummer."));
    const auto lid = leagueId(league);
    const auto tid = lid ? teamId(*lid, team) : std::nullopt;
    if (!tid)
        throw SeasonError(QStringLiteral("Das Team „%1“ spielt nicht in der Liga „%2“.").arg(team, league));
    if (members().contains(pass))
        throw SeasonError(QStringLiteral("Die Passnummer %1 gehört schon einem Mitglied.").arg(pass));
    db::Transaction t(db_);
    run(db_, QStringLiteral("insert into mitglied (passnummer, name, team_id) values (?, ?, ?)"),
        {pass, name.trimmed(), *tid});
    t.commit();
}

QStringList SeasonFile::leagues()
{
    QStringList names;
    // Ordered by row id, which is the order in which the leagues were inserted. teams() sorts the
    // same way.
    run(db_, QStringLiteral("select name from liga order by id"), {},
        [&](const db::PreparedStatement& s) { names << s.column(0).toString(); });
    return names;
}

QStringList SeasonFile::teams(const QString& league)
{
    QStringList names;
    run(db_,
        QStringLiteral(
            "select team.name from team join liga on liga.id = team.liga_id where liga.name = ? order by team.id"),
        {league}, [&](const db::PreparedStatement& s) { names << s.column(0).toString(); });
    return names;
}

league::Members SeasonFile::members()
{
    league::Members members;
    // The left join keeps members without a team, and coalesce gives them an empty team name. The
    // map is keyed by pass number, which is the table's primary key.
    run(db_,
        QStringLiteral("select passnummer, mitglied.name, coalesce(team.name, '') from mitglied left join team on "
                       "team.id = mitglied.team_id"),
        {}, [&](const db::PreparedStatement& s) {
            members.insert(s.column(0).toString(), {s.column(1).toString(), s.column(2).toString()});
        });
    return members;
}

// The comparison is exact after trimming, using SQLite's default case-sensitive collation, so
// "a-liga" does not find "A-Liga".
std::optional<qint64> SeasonFile::leagueId(const QString& league)
{
    const QVariant id = firstValue(db_, QStringLiteral("select id from liga where name = ?"), {league.trimmed()});
    return id.isNull() ? std::nullopt : std::optional(id.toLongLong());
}

std::optional<qint64> SeasonFile::teamId(qint64 leagueId, const QString& team)
{
    const QVariant id = firstValue(db_, QStringLiteral("select id from team where liga_id = ? and name = ?"),
                                   {leagueId, team.trimmed()});
    return id.isNull() ? std::nullopt : std::optional(id.toLongLong());
}

}  // namespace klw::season
