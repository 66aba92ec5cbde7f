// klw-liga run as the league official runs it: a new season from KLW's database and a plan,
// a folder of result files written by KLW's own writer read in, approved, and the table.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "dbengine/connection.h"
#include "output/member_list.h"
#include "output/result_record.h"
#include "seasondata/season_data.h"
#include "support/fakes.h"
#include "support/filled_sheet.h"
#include "support/klw_liga_run.h"
#include "support/testdatabase.h"

namespace {

using Run = klw::test::LigaRun;

// Runs the klw-liga executable with the given arguments and returns its exit code and output; the
// environment can be changed, for example to take away the display.
Run klwLiga(const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    return klw::test::runKlwLiga(arguments, environment);
}

// Six pass numbers for each of three teams of the test database; writeResultFile puts them on the
// sheet in place of the sample's players.
const char* const kLoewen[6] = {"11291", "11294", "11326", "11341", "11407", "11409"};
const char* const kGlueckauf[6] = {"11421", "11460", "11493", "11519", "11527", "11566"};
const char* const kKnappen[6] = {"11605", "11614", "11639", "11667", "11686", "11715"};

// The filled sheet (the home side wins 11:5, 25:15) as a match of the A1-Liga in KLW.abs,
// written into `folder` as KLW writes its result file.
void writeResultFile(const QString& folder, int matchDay, const QString& home, const char* const (&homePasses)[6],
                     const QString& guest, const char* const (&guestPasses)[6])
{
    // Starts from the filled sample sheet and changes only match day, teams and pass numbers, so
    // every file keeps the home win of 11:5 games and 25:15 sets.
    klw::test::Harness h;
    klw::test::fillMatch(h.c, false);
    h.sheet.setText("f_spieltag", QString::number(matchDay));
    h.sheet.setText("f_Heimteam", home);
    h.sheet.setText("f_gastteam", guest);
    // Rows 0 to 5 of kPlayerRows are the home players and rows 6 to 11 the guests.
    for (int i = 0; i < 6; ++i) {
        h.sheet.setText(klw::kPlayerRows[i].passNr, QString::fromLatin1(homePasses[i]));
        h.sheet.setText(klw::kPlayerRows[i + 6].passNr, QString::fromLatin1(guestPasses[i]));
    }
    // resultFileName builds the name from league, match day and home team, for example
    // A1-Liga_SPT1_DCLöwenBochum.txt; seasonToTable expects exactly these names in the intake
    // output.
    QFile f(folder + QLatin1Char('/') + klw::resultFileName(h.sheet));
    // On failure QVERIFY marks the test failed and returns from this helper only.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(klw::resultRecordBytes(h.sheet));
}

}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void helpAndVersion()
    {
        const Run help = klwLiga({"--help"});
        QCOMPARE(help.exitCode, 0);
        // Each of the six commands must appear in the help with the season file as its first
        // argument.
        for (const char* command : {"neu", "einlesen", "freigeben", "tabelle", "rangliste", "saisondaten"})
            QVERIFY2(help.out.contains(QStringLiteral("  %1 <Saisondatei>").arg(command)), command);
        const Run version = klwLiga({"--version"});
        QCOMPARE(version.exitCode, 0);
        // KLW_VERSION is a string literal macro, joined to the text at compile time.
        QCOMPARE(version.out, QStringLiteral("KLW Liga " KLW_VERSION "\n"));
    }

    // Only without a command does klw-liga open its window: the commands run where no
    // window system is (a display that is not there would stop a window at its start).
    void commandsNeedNoWindowSystem()
    {
        // With xcb chosen and neither DISPLAY nor WAYLAND_DISPLAY set, a run that started a window
        // application would fail and name xcb in its error output.
        QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
        noDisplay.insert("QT_QPA_PLATFORM", "xcb");
        noDisplay.remove("DISPLAY");
        noDisplay.remove("WAYLAND_DISPLAY");
        for (const QStringList& arguments : {QStringList{"--help"}, QStringList{"--version"},
                                             QStringList{"tabelle", "/nirgends/x.klwliga", "A1-Liga"}}) {
            const Run run = klwLiga(arguments, noDisplay);
            // --help and --version end with 0 and the missing season file ends with 2; either way
            // no window system was needed.
            QVERIFY2(run.exitCode == 0 || run.exitCode == 2, qPrintable(arguments.join(' ')));
            QVERIFY2(!run.err.contains("xcb"), qPrintable(run.err));
        }
    }

    void wrongUse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // Exit code 2 marks wrong use; the message must begin stderr, and stdout stays empty.
        QTest::newRow("unknown command") << QStringList{"tabele", "x.klwliga", "A1-Liga"}
                                         << "klw-liga: Den Befehl „tabele“ gibt es nicht.\n";
        QTest::newRow("missing season file") << QStringList{"tabelle", "/nirgends/x.klwliga", "A1-Liga"}
                                             << "klw-liga: Die Saisondatei „/nirgends/x.klwliga“ gibt es nicht.\n";
        QTest::newRow("missing file to read")
            << QStringList{"einlesen", "x.klwliga", "/nirgends/a.txt"}
            << "klw-liga: Die Datei oder den Ordner „/nirgends/a.txt“ gibt es nicht.\n";
        // When only one file is named, saisondaten names both files it needs.
        QTest::newRow("season data without the file to write")
            << QStringList{"saisondaten", "x.klwliga"}
            << "klw-liga: saisondaten braucht die Saisondatei und die Datei, in die die Saisondaten kommen.\n";
        QTest::newRow("season data of a missing season")
            << QStringList{"saisondaten", "/nirgends/x.klwliga", "x.klwsaison"}
            << "klw-liga: Die Saisondatei „/nirgends/x.klwliga“ gibt es nicht.\n";
    }
    void wrongUse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run run = klwLiga(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
        QCOMPARE(run.out, QString());
    }

    // The season data for KLW: every league, team and member of KLW.abs, in a file that
    // KLW reads; a folder that is not there is refused and leaves no file.
    void seasonDataForKlw()
    {
        // TestDatabase supplies the KLW database file that the season is created from.
        klw::test::TestDatabase klw;
        QTemporaryDir dir;
        const QString season = dir.path() + "/MEKO 26-27.klwliga";
        // neu takes leagues, teams and members from the database; no plan is given here.
        QCOMPARE(
            klwLiga({"neu", season, "--stammdaten", klw.file(), "--saison", "26/27", "--verband", "MEKO"}).exitCode, 0);
        const QString out = dir.path() + "/MEKO Saison 26-27.klwsaison";
        const Run written = klwLiga({"saisondaten", season, out});
        QCOMPARE(written.err, QString());
        QCOMPARE(written.exitCode, 0);
        const klw::seasondata::SeasonData data = klw::seasondata::readSeasonData(out);
        // The counts of 21 leagues and 63 teams come from the test database, and the member count
        // is taken from the written file itself.
        QCOMPARE(written.out, QStringLiteral("Saisondaten 26/27 geschrieben: 21 Ligen, 63 Teams, %1 Mitglieder.\n")
                                  .arg(data.rows.members.size()));
        QCOMPARE(data.season.association, QStringLiteral("MEKO"));
        QCOMPARE(data.season.firstDay, QDate(2026, 7, 1));
        klw::db::Connection c;
        c.openForReading(klw.file());
        // The rows in the file must equal what readReferenceRows reads straight from the database,
        // so nothing is lost or added on the way.
        QCOMPARE(data.rows, klw::seasondata::readReferenceRows(c.handle()));

        const QString nowhere = dir.path() + "/fehlt/MEKO Saison 26-27.klwsaison";
        const Run refused = klwLiga({"saisondaten", season, nowhere});
        // A write failure ends with 1, not with the 2 of wrong use.
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(
            refused.err.startsWith(
                QStringLiteral("klw-liga: Die Saisondaten-Datei „%1“ kann nicht geschrieben werden: ").arg(nowhere)),
            qPrintable(refused.err));
        // The refused run leaves no file behind.
        QVERIFY(!QFile::exists(nowhere));
    }

    // The season from neu to the table: two matches read in from a folder, approved, and
    // the table as CSV; reading the folder again changes nothing.
    void seasonToTable()
    {
        klw::test::TestDatabase klw;
        QTemporaryDir dir;
        const QString season = dir.path() + "/MEKO 26-27.klwliga";
        const QString plan = dir.path() + "/plan.csv";
        {
            QFile f(plan);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Three matches between the database's A1-Liga teams; match day 3 gets no result file
            // and stays out of the table.
            f.write("Liga;Spieltag;Datum;Heimteam;Gastteam\r\n"
                    "A1-Liga;1;05.09.2026;DC Löwen Bochum;DC Glückauf Witten\r\n"
                    "A1-Liga;2;12.09.2026;DC Glückauf Witten;Die Knappen Duisburg\r\n"
                    "A1-Liga;3;19.09.2026;Die Knappen Duisburg;DC Löwen Bochum\r\n");
        }
        const Run created = klwLiga(
            {"neu", season, "--stammdaten", klw.file(), "--spielplan", plan, "--saison", "26/27", "--verband", "MEKO"});
        QCOMPARE(created.err, QString());
        QCOMPARE(created.exitCode, 0);
        QVERIFY(created.out.contains("3 Begegnungen"));

        const QString inbox = dir.path() + "/Eingang";
        QVERIFY(QDir().mkpath(inbox));
        writeResultFile(inbox, 1, "DC Löwen Bochum", kLoewen, "DC Glückauf Witten", kGlueckauf);
        writeResultFile(inbox, 2, "DC Glückauf Witten", kGlueckauf, "Die Knappen Duisburg", kKnappen);
        // Each file gets one output line with its name and what became of it.
        const Run read = klwLiga({"einlesen", season, inbox});
        QCOMPARE(read.err, QString());
        QCOMPARE(read.out, QStringLiteral("A1-Liga_SPT1_DCLöwenBochum.txt: übernommen\n"
                                          "A1-Liga_SPT2_DCGlückaufWitten.txt: übernommen\n"));
        QCOMPARE(read.exitCode, 0);
        // Reading the same folder again finds both records already known and reports schon
        // vorhanden, still with exit code 0, so a repeated intake is not an error.
        const Run again = klwLiga({"einlesen", season, inbox});
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(again.out.count("schon vorhanden"), 2);

        // Both taken matches are approved at once.
        QCOMPARE(klwLiga({"freigeben", season, "--alle"}).out, QStringLiteral("2 Begegnungen freigegeben.\n"));
        const Run table = klwLiga({"tabelle", season, "A1-Liga", "--csv"});
        QCOMPARE(table.exitCode, 0);
        // The CSV has a UTF-8 byte order mark, semicolons and CRLF. Worked example: Glückauf lost
        // day 1 by 5:11, 15:25 and won day 2 by 11:5, 25:15, which gives 16:16, 40:40 and points
        // of 2:2.
        QCOMPARE(table.bytes,
                 QStringLiteral("\uFEFFPlatz;Mannschaft;Begegnungen;Siege;Unentschieden;Niederlagen;Spiele;"
                                "Spieldifferenz;Sätze;Satzdifferenz;Punkte\r\n"
                                "1;DC Löwen Bochum;1;1;0;0;11:5;+6;25:15;+10;2:0\r\n"
                                "2;DC Glückauf Witten;2;1;0;1;16:16;0;40:40;0;2:2\r\n"
                                "3;Die Knappen Duisburg;1;0;0;1;5:11;-6;15:25;-10;0:2\r\n")
                     .toUtf8());
        // Plain text: columns aligned, numbers to the right.
        const QStringList text = klwLiga({"tabelle", season, "A1-Liga"}).out.split('\n');
        // Löwen and Glückauf both have 2 plus points; the game difference of +6 against 0 decides
        // between them, and the Hinweis column states this.
        QCOMPARE(text.mid(0, 4),
                 (QStringList{"A1-Liga – Tabelle, Saison 26/27", "",
                              "Platz  Mannschaft            Sp.  S  U  N  Spiele  Diff.  Sätze  Diff.  "
                              "Punkte  Hinweis",
                              "    1  DC Löwen Bochum         1  1  0  0    11:5     +6  25:15    +10     "
                              "2:0  Gleichstand entschieden durch Spieldifferenz"}));
        // An unknown league is wrong use and ends with exit code 2.
        const Run unknownLeague = klwLiga({"tabelle", season, "Z-Liga"});
        QCOMPARE(unknownLeague.exitCode, 2);
        QVERIFY(unknownLeague.err.startsWith("klw-liga: Die Liga „Z-Liga“ gibt es in dieser Saison nicht."));

        // A file that is no result record: refused, and the status says not all was taken.
        QFile junk(inbox + "/notiz.txt");
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("Bitte bis Freitag melden.\r\n");
        junk.close();
        // The two known files and the refused note together end with exit code 1, because one file
        // was not taken.
        const Run withJunk = klwLiga({"einlesen", season, inbox});
        QCOMPARE(withJunk.exitCode, 1);
        QVERIFY2(withJunk.out.contains("notiz.txt: abgelehnt: "), qPrintable(withJunk.out));
    }

    // A members file is read in by its name: one line per new member, waiting for the
    // official; a broken one is refused with its line.
    void membersFileReadIn()
    {
        klw::test::TestDatabase klw;
        QTemporaryDir dir;
        const QString season = dir.path() + "/MEKO 26-27.klwliga";
        // This season is created without --verband.
        QCOMPARE(klwLiga({"neu", season, "--stammdaten", klw.file(), "--saison", "26/27"}).exitCode, 0);
        const QString inbox = dir.path() + "/Eingang";
        QVERIFY(QDir().mkpath(inbox));
        QFile members(inbox + "/A1-Liga_SPT1_DCLöwenBochum_Mitglieder.txt");
        QVERIFY(members.open(QIODevice::WriteOnly));
        // One member with umlauts in the name and nickname, in a file whose name ends in
        // _Mitglieder.txt.
        members.write(klw::membersFileBytes({{"N-1", "Jürgen", "Weiß", "Öli", "DC Löwen Bochum", "A1-Liga"}}));
        members.close();
        const Run read = klwLiga({"einlesen", season, inbox});
        QCOMPARE(read.err, QString());
        // A new member is not added at once but waits for the official's confirmation.
        QCOMPARE(read.out, QStringLiteral("A1-Liga_SPT1_DCLöwenBochum_Mitglieder.txt: übernommen: Neues Mitglied "
                                          "N-1 Jürgen Weiß (DC Löwen Bochum, A1-Liga) wartet auf Bestätigung.\n"));
        QCOMPARE(read.exitCode, 0);

        QFile broken(inbox + "/A1-Liga_SPT2_DCGlückaufWitten_Mitglieder.txt");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // Three tab-separated fields where six are needed.
        broken.write("N-2\tMaria\tCruz\r\n");
        broken.close();
        // einlesen takes a single file as well as a folder.
        const Run again = klwLiga({"einlesen", season, broken.fileName()});
        QCOMPARE(again.exitCode, 1);
        // The refusal names the line and the six fields it expected, and the run ends with exit
        // code 1.
        QCOMPARE(again.out, QStringLiteral("A1-Liga_SPT2_DCGlückaufWitten_Mitglieder.txt: abgelehnt: Zeile 1 hat 3 "
                                           "statt 6 Felder (Passnummer, Vorname, Nachname, Rufname, Team, Liga).\n"));
    }

    // A plan with a broken line creates no season.
    void brokenPlanCreatesNothing()
    {
        klw::test::TestDatabase klw;
        QTemporaryDir dir;
        const QString season = dir.path() + "/s.klwliga";
        QFile f(dir.path() + "/plan.csv");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("A1-Liga;1;05.09.2026;DC Löwen Bochum;DC Glückauf Witten\nA1-Liga;x;;DC Löwen Bochum;Die Knappen "
                "Duisburg\n");
        f.close();
        const Run run =
            klwLiga({"neu", season, "--stammdaten", klw.file(), "--spielplan", f.fileName(), "--saison", "26/27"});
        // The run fails with exit code 1 and the season file is never created, so a broken plan
        // leaves no half-made season.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("Zeile 2: Der Spieltag „x“ ist keine Zahl ab 1."), qPrintable(run.err));
        QVERIFY(!QFile::exists(season));
    }
};

// klw-liga runs as a separate process, so the test itself needs no GUI application.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
