/*
 * Compares the reference rows of a season data file with those in KLW's database, and takes them
 * over. compareSeasonData reads the database's rows and sorts each table by its key into texts for
 * added, changed and removed rows. Members are split differently, into added, moved, changed and
 * kept. applySeasonData works inside one transaction: it replaces leagues, officials and teams,
 * merges members by PASSNR, drops the file's pass numbers from NEUMITGLIED when that table exists,
 * and writes the single SAISONDATEN row that lastSeasonDataRead later reads back. applySeasonData
 * and addSeasonDataTable both create SAISONDATEN from the same statement.
 */
#include "seasondata/season_data_changes.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <sqlite3.h>

#include "dbengine/error.h"
#include "dbengine/statement.h"
#include "dbengine/transaction.h"
#include "sheet/database_failure.h"

namespace klw::seasondata {

namespace {

// IF NOT EXISTS lets applySeasonData run this on every take. Dates and times go in as ISO text.
const QString kSeasonDataTableSql = QStringLiteral("CREATE TABLE IF NOT EXISTS SAISONDATEN (\n"
                                                   "  ID INTEGER PRIMARY KEY,\n"
                                                   "  BEZEICHNUNGX TEXT,\n"
                                                   "  ERSTERTAGD DATE,\n"
                                                   "  LETZTERTAGD DATE,\n"
                                                   "  VERBANDX TEXT,\n"
                                                   "  DATEIX TEXT,\n"
                                                   "  GEAENDERTX TEXT,\n"
                                                   "  GELESENX TEXT\n"
                                                   ")");

// Matches the name without regard to case, and only objects of type 'table', so a view of that
// name does not count.
bool hasTable(sqlite3* db, const QString& table)
{
    db::PreparedStatement s(
        db, QStringLiteral("select 1 from sqlite_schema where type = 'table' and name = ? collate nocase"));
    s.bind(1, table);
    return s.step();
}

// Sorts the rows of `before` and `after` (keyed by `key`) into added, changed and removed.
template <class Row, class Key, class Text>
void sortRows(const QList<Row>& before, const QList<Row>& after, Key key, Text text, QStringList& added,
              QStringList& changed, QStringList& removed)
{
    // The pointers stay valid because `before` is only read while the hash is in use. When two
    // rows share a key, the later one wins. Example: `before` holds A and B, `after` holds B' and
    // C, and B' differs from B: C is added, B' is changed and A is removed.
    QHash<QString, const Row*> old;
    for (const Row& r : before)
        old.insert(key(r), &r);
    // Collects the keys of `after` so that the last loop can find the rows of `before` that are no
    // longer there.
    QSet<QString> seen;
    for (const Row& r : after) {
        const QString k = key(r);
        seen.insert(k);
        const Row* was = old.value(k);
        // A row whose key is already known counts as changed when any field differs under the
        // defaulted comparison.
        if (!was)
            added << text(r);
        else if (!(*was == r))
            changed << text(r);
    }
    for (const Row& r : before) {
        if (!seen.contains(key(r)))
            removed << text(r);
    }
}

// Places a member for the user as "team (league)", for example "DC Adler Bottrop (Oberliga)".
QString placeOf(const MemberRow& m)
{
    return QStringLiteral("%1 (%2)").arg(m.team, m.league);
}

}  // namespace

// Checks twelve lists and leaves out membersKept, because applySeasonData never deletes a member,
// so a kept member is no change.
bool SeasonDataChanges::changesNothing() const
{
    for (const QStringList* list :
         {&leaguesAdded, &leaguesChanged, &leaguesRemoved, &officialsAdded, &officialsChanged, &officialsRemoved,
          &teamsAdded, &teamsChanged, &teamsRemoved, &membersAdded, &membersMoved, &membersChanged}) {
        if (!list->isEmpty())
            return false;
    }
    return true;
}

SeasonDataChanges compareSeasonData(db::Connection& klw, const SeasonData& data)
{
    // The database's rows are read leniently, without the refusals that readCheckedReferenceRows
    // applies to a file.
    const ReferenceRows now = readReferenceRows(klw.handle());
    SeasonDataChanges c;
    // Leagues are keyed and named by LIGAX alone.
    sortRows(
        now.leagues, data.rows.leagues, [](const LeagueRow& r) { return r.league; },
        [](const LeagueRow& r) { return r.league; }, c.leaguesAdded, c.leaguesChanged, c.leaguesRemoved);
    sortRows(
        now.officials, data.rows.officials, [](const OfficialRow& r) { return r.code; }, officialText, c.officialsAdded,
        c.officialsChanged, c.officialsRemoved);
    // Joining league and team with a NUL character keeps ("A", "BC") and ("AB", "C") apart as
    // keys.
    sortRows(
        now.teams, data.rows.teams, [](const TeamRow& r) { return r.league + QChar(0) + r.team; }, teamText,
        c.teamsAdded, c.teamsChanged, c.teamsRemoved);

    // Members are not compared through sortRows, because a move to another team or league is
    // reported on its own and a member missing from the file is kept, not removed.
    QHash<QString, const MemberRow*> members;
    for (const MemberRow& m : now.members)
        members.insert(m.passNumber, &m);
    QSet<QString> inFile;
    for (const MemberRow& m : data.rows.members) {
        inFile.insert(m.passNumber);
        const MemberRow* was = members.value(m.passNumber);
        // A move takes precedence. A member whose team or league differs lands only in
        // membersMoved, even when the name changed too.
        if (!was)
            c.membersAdded << memberText(m) + QStringLiteral(" ") + placeOf(m);
        else if (was->team != m.team || was->league != m.league)
            c.membersMoved << memberText(m) + QStringLiteral(": ") + placeOf(*was) + QStringLiteral(" → ") + placeOf(m);
        else if (!(*was == m))
            c.membersChanged << memberText(m);
    }
    for (const MemberRow& m : now.members) {
        if (!inFile.contains(m.passNumber))
            c.membersKept << memberText(m) + QStringLiteral(" ") + placeOf(m);
    }
    return c;
}

void applySeasonData(db::Connection& klw, const SeasonData& data, const QString& sourceFile)
{
    // Any db::Error before commit becomes a SeasonDataError that tells the user nothing was taken.
    try {
        db::Transaction t(klw);
        sqlite3* db = klw.handle();
        // The table is created first, so the delete and insert into SAISONDATEN further down also
        // work on a database made without it.
        klw.execute(kSeasonDataTableSql);
        // Emptying the tables before inserting leaves exactly the file's leagues, officials and
        // teams, under new IDs.
        clearLeaguesOfficialsTeams(db);
        // The members are left empty here so that no member is inserted blindly; they are merged
        // below.
        ReferenceRows replaced{data.rows.leagues, data.rows.officials, data.rows.teams, {}};
        insertReferenceRows(db, replaced);

        // Members: a new pass number is added, a known one updated where it differs.
        QHash<QString, MemberRow> now;
        // If the database holds a pass number twice, the hash keeps the later row.
        for (MemberRow& m : readReferenceRows(db).members)
            now.insert(m.passNumber, std::move(m));
        ReferenceRows added;
        db::PreparedStatement update(db, QStringLiteral("update Mitglied set VORNAME = ?, NACHNAME = ?, NAME = ?, "
                                                        "NICKNAMEX = ?, TEAM = ?, LIGA = ? where PASSNR = ?"));
        for (const MemberRow& m : data.rows.members) {
            const auto was = now.constFind(m.passNumber);
            if (was == now.constEnd()) {
                added.members.append(m);
            } else if (!(*was == m)) {
                // The values follow the statement's placeholders, with PASSNR last for the where
                // clause. Every row with that pass number is updated.
                const QVariant values[] = {m.firstName, m.lastName, m.name, m.nickname, m.team, m.league, m.passNumber};
                for (int i = 0; i < 7; ++i)
                    update.bind(i + 1, values[i]);
                update.step();
                // The reset lets the same prepared statement be bound and stepped again for the
                // next member.
                sqlite3_reset(update.get());
            }
        }
        // New members are appended in the file's order.
        insertReferenceRows(db, added);

        // NEUMITGLIED may be missing. Where it exists, the pass numbers that the file now brings
        // are taken out of it.
        if (hasTable(db, QStringLiteral("NEUMITGLIED"))) {
            QSet<QString> fromFile;
            for (const MemberRow& m : data.rows.members)
                fromFile.insert(m.passNumber);
            QStringList typedHere;
            // All pass numbers are read first and deleted afterwards, so that the select is not
            // being stepped while rows of its own table are deleted.
            db::PreparedStatement typed(db, QStringLiteral("select PASSNR from NEUMITGLIED"));
            while (typed.step())
                typedHere << typed.column(0).toString();
            db::PreparedStatement remove(db, QStringLiteral("delete from NEUMITGLIED where PASSNR = ?"));
            for (const QString& pass : typedHere) {
                if (!fromFile.contains(pass))
                    continue;
                remove.bind(1, pass);
                remove.step();
                sqlite3_reset(remove.get());
            }
        }

        // SAISONDATEN keeps only the last file taken, so the old row goes before the new one is
        // inserted.
        klw.execute(QStringLiteral("delete from SAISONDATEN"));
        db::PreparedStatement record(db, QStringLiteral("insert into SAISONDATEN (BEZEICHNUNGX, ERSTERTAGD, "
                                                        "LETZTERTAGD, VERBANDX, DATEIX, GEAENDERTX, GELESENX) "
                                                        "values (?, ?, ?, ?, ?, ?, ?)"));
        // Only the file name is stored, without its folder, together with the file's last
        // modification time as it is now.
        const QFileInfo file(sourceFile);
        const QVariant values[] = {data.season.label,
                                   data.season.firstDay.toString(Qt::ISODate),
                                   data.season.lastDay.toString(Qt::ISODate),
                                   data.season.association,
                                   file.fileName(),
                                   file.lastModified().toString(Qt::ISODate),
                                   QDateTime::currentDateTime().toString(Qt::ISODate)};
        for (int i = 0; i < 7; ++i)
            record.bind(i + 1, values[i]);
        record.step();
        t.commit();
    } catch (const db::Error& e) {
        throw SeasonDataError(
            QStringLiteral("Die Saisondaten wurden nicht übernommen; die Datenbank ist unverändert.\n%1")
                .arg(failureText(e)));
    }
}

// Takes the row with the highest ID. A stored date that does not parse comes back as an invalid
// QDate or QDateTime.
std::optional<SeasonDataRead> lastSeasonDataRead(db::Connection& klw)
{
    if (!hasTable(klw.handle(), QStringLiteral("SAISONDATEN")))
        return std::nullopt;
    db::PreparedStatement s(
        klw.handle(), QStringLiteral("select BEZEICHNUNGX, VERBANDX, ERSTERTAGD, LETZTERTAGD, DATEIX, GEAENDERTX, "
                                     "GELESENX from SAISONDATEN order by ID desc limit 1"));
    // When the table exists but has no row, no file has been taken yet.
    if (!s.step())
        return std::nullopt;
    return SeasonDataRead{{s.column(0).toString(), s.column(1).toString(),
                           QDate::fromString(s.column(2).toString(), Qt::ISODate),
                           QDate::fromString(s.column(3).toString(), Qt::ISODate)},
                          s.column(4).toString(),
                          QDateTime::fromString(s.column(5).toString(), Qt::ISODate),
                          QDateTime::fromString(s.column(6).toString(), Qt::ISODate)};
}

void addSeasonDataTable(db::Connection& klw)
{
    if (!hasTable(klw.handle(), QStringLiteral("SAISONDATEN")))
        klw.execute(kSeasonDataTableSql);
}

}  // namespace klw::seasondata
