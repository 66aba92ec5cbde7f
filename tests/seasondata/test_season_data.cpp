// The season data file from KLW Liga as KLW takes it: written and read back unchanged,
// every damaged, foreign or other file refused in German with nothing changed, what taking
// it changes, and taking it in one transaction that leaves snapshots and the members typed
// here alone, or nothing at all when it fails.

#include <QTest>
#include <functional>

#include "dbengine/statement.h"
#include "lifecycle/start.h"
#include "season_data_fixture.h"
#include "seasondata/season_data_changes.h"
#include "support/database_harness.h"
#include "support/file_state.h"
#include "support/testdatabase.h"

using namespace klw;
using seasondata::SeasonData;
using seasondata::SeasonDataError;

namespace {

// Runs the action and returns the message of the SeasonDataError it throws, or an empty string if
// it throws none; other exceptions are not caught. An empty result then fails the callers'
// startsWith and contains checks.
QString messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const SeasonDataError& e) {
        return e.message();
    }
    return {};
}

// The columns of a table with their declared types: "ID INTEGER, LIGAX TEXT, ...".
QString declaredColumns(const QString& file, const QString& table)
{
    db::Connection c;
    c.openForReading(file);
    db::PreparedStatement s(c.handle(), QStringLiteral("select name, type from pragma_table_info(?)"));
    s.bind(1, table);
    QStringList columns;
    while (s.step())
        columns << s.column(0).toString() + ' ' + s.column(1).toString();
    return columns.join(", ");
}

// The rows of the statement, their columns joined by '|'.
QStringList column(db::Connection& c, const QString& sql)
{
    // Runs any SQL and joins each row's values with '|', e.g. a row 1, 'x' gives "1|x"; comparing
    // two such lists shows rows unchanged, order included.
    db::PreparedStatement s(c.handle(), sql);
    QStringList values;
    while (s.step()) {
        QStringList row;
        // The column count comes from the prepared statement, so the helper also works for "select
        // *".
        for (int i = 0; i < sqlite3_column_count(s.get()); ++i)
            row << s.column(i).toString();
        values << row.join('|');
    }
    return values;
}

// A small season's changes against the shipped database: a league, an official, a team
// and members added, changed, removed or moved.
SeasonData changedSeason(const QString& klw)
{
    // Starts from the database's own rows, so each change below is the only difference of its
    // kind: one league, official, team and member added; the last league, official and team
    // removed; one field changed in a league, an official, a team and a member; one member moved.
    SeasonData data = test::seasonDataOf(klw);
    seasondata::ReferenceRows& r = data.rows;
    // Removing the last row makes that row the one reported as removed, which
    // comparisonNamesEveryChange reads back from the database.
    r.leagues.removeLast();
    r.leagues.append({"C9-Liga", "SB99", 0, "", "", ""});
    r.leagues[0].phone = "0201 000000";
    r.officials.removeLast();
    r.officials.append({"SB99", "Nina", "Neu", "", "", "nina@meko-darts.example"});
    r.officials[1].email = "gisela@meko-darts.example";
    r.teams.removeLast();
    r.teams.append({"C9-Liga", "DC Neu", "", "", "", "", ""});
    r.teams[0].street = "Hauptstraße 1";
    // No member is removed from the file; members the file lacks are reported as kept, not
    // removed.
    r.members.append({"99001", "Nora", "Neu", "Nora Neu", "", "DC Neu", "C9-Liga"});
    // A new team in the same league: expected as a move, not as a change.
    r.members[0].team = "Highlander Herten";
    // Only the nickname differs, so this member is expected as changed.
    r.members[1].nickname = "Tigerin";
    return data;
}

}  // namespace

// The temporary directory lives as long as the test object, so all slots and data rows share it;
// path() builds file names inside it.
class TestSeasonData : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.path() + '/' + name; }

private slots:
    // Every row and every column of the four tables comes back as written, umlauts and
    // all, in tables declared as KLW.abs declares them.
    void writtenFileReadsBackEqual()
    {
        test::TestDatabase klw;
        SeasonData data = test::seasonDataOf(klw.file());
        // More than 300 members make the round trip cover a full-sized table.
        QVERIFY(data.rows.members.size() > 300);
        // Umlauts, ß and a hyphen in one name check that text survives writing and reading
        // unchanged.
        data.rows.members[0].name = QStringLiteral("Jürgen Groß-Öztürk");
        const QString file = path("MEKO Saison 26-27.klwsaison");
        seasondata::writeSeasonData(file, data);
        QCOMPARE(seasondata::readSeasonData(file), data);
        for (const char* table : {"LIGA", "SACHBEARBEITER", "TEAMS", "Mitglied"})
            QCOMPARE(declaredColumns(file, table), declaredColumns(klw.file(), table));

        // Written again over the old one: the new content, whole.
        data.rows.members.removeLast();
        seasondata::writeSeasonData(file, data);
        QCOMPARE(seasondata::readSeasonData(file), data);
    }

    void writeFailureSaysWhy()
    {
        test::TestDatabase klw;
        // The folder "fehlt" does not exist in the temporary directory, so writing must fail, name
        // the path in its message and leave no file.
        const QString file = path("fehlt/MEKO Saison 26-27.klwsaison");
        const QString message = messageOf([&] { seasondata::writeSeasonData(file, test::seasonDataOf(klw.file())); });
        QVERIFY2(
            message.startsWith(QStringLiteral("Die Saisondaten-Datei „%1“ kann nicht geschrieben werden: ").arg(file)),
            qPrintable(message));
        QVERIFY(!QFile::exists(file));
    }

    // A file that cannot serve is refused with the German reason; neither it nor KLW's
    // database is changed by a byte.
    void refusals_data()
    {
        // "damage" is either a keyword for damage done to the file's bytes in refusals() or SQL
        // run on the written file through changeFile; "says" is a part the message must contain.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("says");
        QTest::newRow("no file") << "remove"
                                 << "gibt es nicht";
        QTest::newRow("empty file") << "empty"
                                    << "ist keine Saisondaten-Datei von KLW Liga";
        QTest::newRow("random bytes") << "random"
                                      << "ist beschädigt oder keine Saisondaten-Datei";
        QTest::newRow("cut short") << "cut"
                                   << "ist beschädigt oder keine Saisondaten-Datei";
        QTest::newRow("page overwritten") << "overwrite"
                                          << "ist beschädigt oder keine Saisondaten-Datei";
        QTest::newRow("KLW's own database") << "klw"
                                            << "ist keine Saisondaten-Datei von KLW Liga";
        // Versions 0 and 2 lie on either side of the version 1 the reader expects; the text 'eins'
        // gives no version at all.
        QTest::newRow("older format") << "update SAISON set FORMATI = 0"
                                      << "älteres Format (Version 0), KLW liest Version 1. Bitte die Saisondaten "
                                         "mit KLW Liga neu exportieren.";
        QTest::newRow("newer format") << "update SAISON set FORMATI = 2"
                                      << "neueres Format (Version 2), diese KLW liest Version 1. Bitte KLW "
                                         "aktualisieren.";
        QTest::newRow("no format") << "update SAISON set FORMATI = 'eins'"
                                   << "Sie nennt keine Formatversion.";
        QTest::newRow("missing table") << "drop table SACHBEARBEITER"
                                       << "Es fehlt die Tabelle SACHBEARBEITER.";
        // A view of the same name does not count as the table.
        QTest::newRow("view for a table") << "drop table TEAMS; create view TEAMS as select * from LIGA"
                                          << "Es fehlt die Tabelle TEAMS.";
        QTest::newRow("missing column") << "alter table Mitglied drop column NICKNAMEX"
                                        << "Es fehlt die Spalte Mitglied.NICKNAMEX.";
        // The old column is renamed and a new one of the same name is declared TEXT, so the column
        // exists with the wrong type.
        QTest::newRow("column of another type")
            << "alter table LIGA rename column DOPPELI to ALT; alter table LIGA add column DOPPELI TEXT"
            << "Die Spalte LIGA.DOPPELI hat den Typ TEXT statt INTEGER.";
        QTest::newRow("text for doubles") << "update LIGA set DOPPELI = 'ja' where ID = 2"
                                          << "Tabelle LIGA, Zeile mit ID 2, Spalte DOPPELI: weder 0 noch 1.";
        QTest::newRow("bytes for a pass number") << "update Mitglied set PASSNR = x'00ff' where ID = 3"
                                                 << "Tabelle Mitglied, Zeile mit ID 3, Spalte PASSNR: kein Text.";
        // printf('%.256c', 'x') gives 256 x's, one more than the 255 allowed.
        QTest::newRow("long text") << "update TEAMS set ORT = printf('%.256c', 'x') where ID = 4"
                                   << "Tabelle TEAMS, Zeile mit ID 4, Spalte ORT: Der Text ist länger als 255 "
                                      "Zeichen.";
        // hex(zeroblob(3000000)) is 6,000,000 '0' characters, each turned into 'x', far above the
        // 1 MB limit.
        QTest::newRow("huge text") << "update Mitglied set NAME = replace(hex(zeroblob(3000000)), '0', 'x') "
                                      "where ID = 5"
                                   << "Sie enthält einen Wert, der größer als 1 MB ist.";
        QTest::newRow("line break") << "update Mitglied set NICKNAMEX = 'Tiger' || char(10) || 'X' where ID = 6"
                                    << "Spalte NICKNAMEX: Der Text enthält ein Steuerzeichen.";
        // Gives row 7 a pass number another row already has; for TEAMS the key is league and team
        // together.
        QTest::newRow("pass number twice") << "update Mitglied set PASSNR = '10007' where ID = 7"
                                           << "Tabelle Mitglied: „10007“ steht zweimal darin.";
        QTest::newRow("team twice") << "update TEAMS set LIGA = 'Oberliga', TEAM = 'DC Adler Bottrop' where ID = 8"
                                    << "Tabelle TEAMS: „Oberliga, DC Adler Bottrop“ steht zweimal darin.";
        QTest::newRow("empty key") << "update SACHBEARBEITER set KZX = null where ID = 1"
                                   << "Tabelle SACHBEARBEITER, Zeile mit ID 1, Spalte KZX: Das Feld ist leer.";
        QTest::newRow("season without its label") << "alter table SAISON drop column BEZEICHNUNGX"
                                                  << "Es fehlt die Spalte SAISON.BEZEICHNUNGX.";
        QTest::newRow("no season") << "delete from SAISON"
                                   << "Die Tabelle SAISON hat nicht genau eine Zeile.";
        // The date is stored in a form the reader does not accept, so the season counts as
        // invalid.
        QTest::newRow("no date") << "update SAISON set ERSTERTAGD = '1.7.2026'"
                                 << "Die Saison ist unvollständig oder ungültig.";
    }
    void refusals()
    {
        QFETCH(QString, damage);
        QFETCH(QString, says);
        test::TestDatabase klw;
        const QString file = path("Saison.klwsaison");
        // All rows use the same file name in the shared directory, so a file left by an earlier
        // row is removed first.
        QFile::remove(file);
        seasondata::writeSeasonData(file, test::seasonDataOf(klw.file()));
        QFile f(file);
        // The intact bytes are read once so "cut" and "overwrite" can build on them.
        QByteArray bytes;
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
        f.close();
        auto rewrite = [&](const QByteArray& b) {
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(b);
            f.close();
        };
        if (damage == "remove") {
            QFile::remove(file);
        } else if (damage == "empty") {
            rewrite({});
        } else if (damage == "random") {
            // A fixed pattern of 8192 bytes, the same on every run.
            QByteArray noise(8192, '\0');
            for (int i = 0; i < noise.size(); ++i)
                noise[i] = char(i * 7919 % 251);
            rewrite(noise);
        } else if (damage == "cut") {
            // Only the first half of the written file remains.
            rewrite(bytes.left(bytes.size() / 2));
        } else if (damage == "overwrite") {
            // Keeps the first 12288 bytes and everything from byte 16384 on, and fills the 4096
            // bytes between with one repeated byte, so the length stays the same.
            rewrite(bytes.left(4096 * 3) + QByteArray(4096, '\x5a') + bytes.mid(4096 * 4));
        } else if (damage == "klw") {
            QFile::remove(file);
            // A valid database, but with the wrong content.
            QVERIFY(QFile::copy(klw.file(), file));
        } else {
            test::changeFile(file, damage);
        }

        // The file states are taken while a connection to KLW's database is open; reading the
        // season data file must leave the file, the database and its -wal file exactly as
        // recorded.
        db::Connection taking;
        taking.open(klw.file());
        const test::FileState database(klw.file()), log(klw.file() + "-wal"), before(file);
        const QString message = messageOf([&] { seasondata::readSeasonData(file); });
        QVERIFY2(message.contains(says), qPrintable(message));
        // Only for a missing file is the closing "nothing changed" sentence not required.
        if (damage != "remove")
            QVERIFY2(message.endsWith(QStringLiteral("\nEs wurde nichts geändert.")), qPrintable(message));
        QCOMPARE(test::FileState(file), before);
        QCOMPARE(test::FileState(klw.file()), database);
        QCOMPARE(test::FileState(klw.file() + "-wal"), log);
    }

    // The changes are named as the user knows the rows; members the file lacks stay.
    void comparisonNamesEveryChange()
    {
        test::TestDatabase klw;
        SeasonData data = changedSeason(klw.file());
        db::Connection c;
        c.open(klw.file());
        // A member typed in KLW and absent from the file; it must be reported as kept.
        c.execute("insert into Mitglied (PASSNR, VORNAME, NACHNAME, NAME, TEAM, LIGA) values "
                  "('98001', 'Tina', 'Hier', 'Tina Hier', 'DC Adler Bottrop', 'Oberliga')");
        // Comparing must not write: the database file's state before and after must match.
        const test::FileState before(klw.file());
        const seasondata::SeasonDataChanges changes = seasondata::compareSeasonData(c, data);
        QCOMPARE(test::FileState(klw.file()), before);

        const auto& r = data.rows;
        const seasondata::ReferenceRows now = seasondata::readReferenceRows(c.handle());
        QCOMPARE(changes.leaguesAdded, QStringList{"C9-Liga"});
        QCOMPARE(changes.leaguesChanged, QStringList{"Oberliga"});
        // Removed rows are named by what the database holds, i.e. the last league, official and
        // team.
        QCOMPARE(changes.leaguesRemoved, QStringList{now.leagues.last().league});
        QCOMPARE(changes.officialsAdded, QStringList{"SB99 Nina Neu"});
        QCOMPARE(changes.officialsChanged, QStringList{"SB02 Gisela Sprenger"});
        QCOMPARE(changes.officialsRemoved, QStringList{seasondata::officialText(now.officials.last())});
        QCOMPARE(changes.teamsAdded, QStringList{"DC Neu (C9-Liga)"});
        QCOMPARE(changes.teamsChanged, QStringList{"DC Adler Bottrop (Oberliga)"});
        QCOMPARE(changes.teamsRemoved, QStringList{seasondata::teamText(now.teams.last())});
        QCOMPARE(changes.membersAdded, QStringList{"99001 Nora Neu DC Neu (C9-Liga)"});
        QCOMPARE(changes.membersMoved, QStringList{"10007 Daniel Szymański: DC Adler Bottrop (Oberliga) → "
                                                   "Highlander Herten (Oberliga)"});
        QCOMPARE(changes.membersChanged, QStringList{"10016 Sabine Schwarz"});
        QCOMPARE(changes.membersKept, QStringList{"98001 Tina Hier DC Adler Bottrop (Oberliga)"});
        QVERIFY(!changes.changesNothing());
        QCOMPARE(r.members.size(), now.members.size());  // one added, the typed one not in the file
    }

    // Taken: the file's leagues, officials and teams, its members added and updated; the
    // snapshots, the members typed here and their mark stay; the file is recorded.
    void applyTakesTheFileAndKeepsWhatIsKlwsOwn()
    {
        test::TestDatabase klw;
        const QString file = path("MEKO Saison 26-27.klwsaison");
        const SeasonData data = changedSeason(klw.file());
        seasondata::writeSeasonData(file, data);
        db::Connection c;
        c.open(klw.file());
        // Both typed members carry the NEUMITGLIED mark; 99001 is also in the file, so taking it
        // gives it the file's name and drops its mark, while 98001 keeps its row and mark. The
        // SICHERUNG row stands for a snapshot that must survive.
        c.execute("insert into Mitglied (PASSNR, VORNAME, NACHNAME, NAME, TEAM, LIGA) values "
                  "('98001', 'Tina', 'Hier', 'Tina Hier', 'DC Adler Bottrop', 'Oberliga'), "
                  "('99001', 'Nora', 'Neu', 'Nora', 'DC Adler Bottrop', 'Oberliga');"
                  "insert into NEUMITGLIED values ('98001'), ('99001');"
                  "insert into SICHERUNG (SAISONX, LIGAX, SPIELTAGI, HTEAMX, GTEAMX, PNRH1X, GESPEICHERTD) values "
                  "('26/27', 'Oberliga', 3, 'DC Adler Bottrop', 'Highlander Herten', '10007', "
                  "'2026-09-12 20:15:00.000')");
        // Snapshots and the typed member are read before taking, to be compared afterwards.
        const QStringList snapshots = column(c, "select * from SICHERUNG");
        const QStringList typed = column(c, "select NAME || TEAM || LIGA from Mitglied where PASSNR = '98001'");
        QVERIFY(!seasondata::lastSeasonDataRead(c));

        // One second back, so a read time recorded without milliseconds still falls inside the
        // window checked below.
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        seasondata::applySeasonData(c, seasondata::readSeasonData(file), file);

        // After taking, the comparison finds nothing left to change, yet the typed member is still
        // listed as kept.
        const seasondata::SeasonDataChanges after = seasondata::compareSeasonData(c, data);
        QVERIFY(after.changesNothing());
        QCOMPARE(after.membersKept, QStringList{"98001 Tina Hier DC Adler Bottrop (Oberliga)"});
        const seasondata::ReferenceRows now = seasondata::readReferenceRows(c.handle());
        QCOMPARE(now.leagues, data.rows.leagues);
        QCOMPARE(now.officials, data.rows.officials);
        QCOMPARE(now.teams, data.rows.teams);
        QCOMPARE(column(c, "select * from SICHERUNG"), snapshots);
        QCOMPARE(column(c, "select NAME || TEAM || LIGA from Mitglied where PASSNR = '98001'"), typed);
        QCOMPARE(column(c, "select NAME from Mitglied where PASSNR = '99001'"), QStringList{"Nora Neu"});
        QCOMPARE(column(c, "select PASSNR from NEUMITGLIED"), QStringList{"98001"});

        const auto read = seasondata::lastSeasonDataRead(c);
        QVERIFY(read);
        QCOMPARE(read->season, data.season);
        QCOMPARE(read->fileName, QStringLiteral("MEKO Saison 26-27.klwsaison"));
        // The recorded time is the file's modification time without milliseconds, e.g.
        // 12:00:05.731 is stored as 12:00:05.000.
        QCOMPARE(read->modified,
                 QFileInfo(file).lastModified().addMSecs(-QFileInfo(file).lastModified().time().msec()));
        QVERIFY(read->read >= started && read->read <= QDateTime::currentDateTime());

        // Taken twice: still one record, and nothing doubles.
        seasondata::applySeasonData(c, data, file);
        QCOMPARE(column(c, "select count(*) from SAISONDATEN"), QStringList{"1"});
        QCOMPARE(seasondata::readReferenceRows(c.handle()).members.size(), now.members.size());
    }

    // A failure, at the start or in the middle, leaves the database exactly as it was.
    void failureChangesNothing_data()
    {
        // With lockHeld another handle holds the write lock from the start; otherwise a trigger
        // aborts the insert into SAISONDATEN after the tables were replaced, with the text "Platte
        // voll".
        QTest::addColumn<bool>("lockHeld");
        QTest::addColumn<QString>("says");
        QTest::newRow("another program holds the lock") << true << "gesperrt";
        QTest::newRow("failure after the tables were replaced") << false << "Platte voll";
    }
    void failureChangesNothing()
    {
        QFETCH(bool, lockHeld);
        QFETCH(QString, says);
        test::TestDatabase klw;
        const SeasonData data = changedSeason(klw.file());
        db::Connection c;
        c.open(klw.file());
        // A short busy timeout of 200 ms, so the locked case ends quickly.
        c.setBusyTimeout(200);
        // The table must exist before the trigger can be created on it.
        seasondata::addSeasonDataTable(c);
        if (!lockHeld)
            c.execute("create trigger voll before insert on SAISONDATEN begin select raise(abort, 'Platte voll'); end");
        // The whole content is read through a handle of its own, to compare after the failed take.
        const QString before = test::contentOf(klw.file());

        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(klw.file().toUtf8().constData(), &other), SQLITE_OK);
        if (lockHeld)
            QCOMPARE(sqlite3_exec(other, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
        const QString message = messageOf([&] { seasondata::applySeasonData(c, data, klw.file()); });
        // Releases the lock before the content is compared; without a transaction the rollback
        // only returns an error, which is ignored.
        sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(other);

        QVERIFY2(message.startsWith("Die Saisondaten wurden nicht übernommen; die Datenbank ist unverändert.\n"),
                 qPrintable(message));
        QVERIFY2(message.contains(says), qPrintable(message));
        QCOMPARE(test::contentOf(klw.file()), before);
        QVERIFY(!seasondata::lastSeasonDataRead(c));
        // The same connection takes the file once the lock is gone.
        if (lockHeld) {
            seasondata::applySeasonData(c, data, klw.file());
            QVERIFY(seasondata::compareSeasonData(c, data).changesNothing());
        }
    }

    // A database made before season data files were taken gets their table at start.
    void startAddsTheTableToAnOlderFile()
    {
        test::DatabaseHarness h;
        // Dropped through a handle of its own; ProgrammStart must create the table again, empty,
        // so no read is recorded.
        test::changeFile(h.database.file(), "drop table SAISONDATEN");
        klw::ProgrammStart(h.c);
        db::Connection& c = h.queries.ABSDatabase1;
        QCOMPARE(column(c, "select name from sqlite_schema where name = 'SAISONDATEN'"), QStringList{"SAISONDATEN"});
        QVERIFY(!seasondata::lastSeasonDataRead(c));
    }
};

// Provides main() with a QCoreApplication; the .moc include is needed for the Q_OBJECT class in
// this .cpp.
QTEST_GUILESS_MAIN(TestSeasonData)
#include "test_season_data.moc"
