// Start-up with the database: ProgrammStart connects the file beside the program, and
// FormShow removes the blank member records.

#include <QRandomGenerator>
#include <QTest>
#include <sqlite3.h>
#include <unistd.h>

#include "data/player_entry.h"
#include "data/search.h"
#include "dbengine/error.h"
#include "dbengine/statement.h"
#include "lifecycle/start.h"
#include "snapshots/snapshots.h"
#include "support/database_harness.h"
#include "support/file_state.h"

// Each test gets a DatabaseHarness with its own copy of the database beside a program folder, then
// runs ProgrammStart, which either returns the window title or throws an exception whose text is
// the German box. Refused starts are checked by that text, by the connection staying closed and by
// a FileState taken before the start that must still match afterwards. The same harness is then
// driven through FormShow, the field exits and the save click, so a failed start is also tested
// for what the rest of the run does without a connection.
class TestDatenbankstart : public QObject {
    Q_OBJECT

private slots:
    // First the folder points to an "anderswo" subfolder without a database, then back to the real
    // one in the same harness, so a refused start must leave nothing that blocks a later start.
    void programmStartConnectsTheFileBesideTheProgram()
    {
        klw::test::DatabaseHarness h;
        auto& queries = h.queries;
        // The folder ends in a slash because the path is built by appending directly: a dir of
        // /tmp/x gives /tmp/x/anderswo/Datenbank/KLW.abs.
        h.c.programFolder = h.database.dir.path() + QStringLiteral("/anderswo/");
        const QString missing = h.c.programFolder + QStringLiteral("Datenbank/KLW.abs");
        try {
            klw::ProgrammStart(h.c);
            QFAIL("ProgrammStart went on without a database");
        } catch (const std::exception& e) {
            // The "\n\r" after "fehlt." is the box's line separator, so this also proves the first
            // line ends there.
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Die Datenbankdatei ") + missing +
                                                            QStringLiteral(" fehlt.\n\r")),
                     e.what());
        }
        QVERIFY(!queries.ABSDatabase1.isOpen());
        // A refused start must not leave an empty file behind at the missing path.
        QVERIFY(!QFile::exists(missing));
        QCOMPARE(h.sheet.text("f_bde2"), QString());
        klw::FormShow(h.c);  // the clean-up fails silently without a connection
        QVERIFY(h.dialogs.shown.isEmpty());

        // The same harness and queries object are reused, so the connection opened below is the
        // one that just failed.
        h.c.programFolder = h.database.programFolder();
        QVERIFY(klw::ProgrammStart(h.c).startsWith(klw::kWindowTitle));
        QVERIFY(queries.ABSDatabase1.isOpen());
        // The connected file is the one under the program folder's Datenbank/KLW.abs, not any
        // other path.
        QCOMPARE(queries.ABSDatabase1.fileName(), h.database.file());
    }

    // A file that cannot serve: one German box that names the fault and what to do, the
    // file left as it was, and every later write saying that nothing is stored in this
    // run, without promising another try.
    void startRefusesAFileThatCannotServe_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("first");  // the box's first line, after the file's name
        QTest::addColumn<QString>("advice");  // its last line
        // %1 and %2 are filled in at the end of the test, %1 with the database file and %2 with
        // the program folder, so the cp line names this run's folder.
        const QString backup = QStringLiteral("Bitte KLW beenden und die Datensicherung nach %1 zurückkopieren, oder "
                                              "mit der mitgelieferten Datenbank neu beginnen:\n\rcp "
                                              "/usr/share/klw/Datenbank/KLW.abs %2Datenbank/");
        QTest::newRow("missing") << "missing"
                                 << " fehlt." << backup;
        QTest::newRow("0 bytes") << "empty"
                                 << " ist leer (0 Byte)." << backup;
        QTest::newRow("random bytes") << "random"
                                      << " ist beschädigt und kann nicht gelesen werden. (file is not a database)"
                                      << backup;
        // The text stops after "disk image is ", so any ending of that SQLite message passes.
        QTest::newRow("cut short") << "truncated"
                                   << " ist beschädigt und kann nicht gelesen werden. (database disk image is "
                                   << backup;
        // All five KLW tables are dropped and another table is made, so the file is still a valid
        // SQLite database; the box lists the missing tables in this order.
        QTest::newRow("foreign database")
            << "foreign"
            << " ist eine Datenbank, aber nicht die von KLW. Es fehlt: Tabelle Mitglied, Tabelle TEAMS, Tabelle LIGA, "
               "Tabelle SACHBEARBEITER, Tabelle SICHERUNG."
            << backup;
        QTest::newRow("a snapshot column missing")
            << "column"
            << " ist eine Datenbank, aber nicht die von KLW. Es fehlt: Spalte SICHERUNG.R4G4SI." << backup;
        // This advice has only %2, so the file name appears in the first line alone.
        QTest::newRow("write-protected") << "readonly"
                                         << " ist schreibgeschützt. (attempt to write a readonly database)"
                                         << "Bitte KLW beenden, der Datei (und ihrem Ordner %2Datenbank/) "
                                            "Schreibrecht geben und KLW neu starten.";
        QTest::newRow("locked") << "locked"
                                << " ist von einem anderen Programm gesperrt (ein zweites KLW, sqlite3, ein "
                                   "Sicherungsprogramm). (database is locked)"
                                << "Bitte KLW beenden, das andere Programm beenden und KLW neu starten.";
    }
    void startRefusesAFileThatCannotServe()
    {
        QFETCH(QString, fault);
        QFETCH(QString, first);
        QFETCH(QString, advice);
        klw::test::DatabaseHarness h;
        const QString file = h.database.file();
        klw::db::Connection other;
        // Each branch damages the file in one way; "readonly" is set up after the connection block
        // below.
        if (fault == "missing") {
            QVERIFY(QFile::remove(file));
        } else if (fault == "empty" || fault == "random" || fault == "truncated") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray bytes;
            if (fault == "random") {
                // 100000 random bytes carry no SQLite header, which yields "file is not a
                // database".
                bytes.resize(100000);
                for (char& b : bytes)
                    b = char(QRandomGenerator::global()->bounded(256));
            } else if (fault == "truncated") {
                // The first five 4096-byte pages, 20480 bytes, are read before the resize below
                // would discard them.
                bytes = f.read(5 * 4096);
            }
            // For "empty" the bytes stay empty, so after the resize and the empty write the file
            // has 0 bytes.
            QVERIFY(f.resize(0));
            QVERIFY(f.seek(0));
            f.write(bytes);
        } else if (fault == "foreign") {
            other.open(file);
            other.execute(QStringLiteral("drop table Mitglied; drop table TEAMS; drop table LIGA; "
                                         "drop table SACHBEARBEITER; drop table SICHERUNG; create table Kasse (x)"));
            other.close();
        } else if (fault == "column") {
            other.open(file);
            other.execute(QStringLiteral("alter table SICHERUNG drop column R4G4SI"));
            other.close();
        } else if (fault == "locked") {
            other.open(file);
            // The exclusive transaction keeps its lock until other.close() after the start has
            // been refused.
            other.execute(QStringLiteral("begin exclusive"));
        }
        // Declared outside the if so a mount, once made, lasts for the rest of the test.
        klw::test::ReadOnlyFolder readOnly;
        if (fault == "readonly") {
            QFile::setPermissions(file, QFile::ReadOwner);
            // Root writes despite permission bits, so only a read-only mount of the Datenbank
            // folder makes the file unwritable for it.
            if (geteuid() == 0 && !readOnly.mount(h.database.dir.path() + QStringLiteral("/Datenbank")))
                QSKIP("root writes to write-protected files, and no read-only mount could be made");
        }
        // Taken after the fault is made, so the later comparisons show only what the start and the
        // run did.
        const klw::test::FileState before(file);

        // Keeps the locked case from waiting long on the other connection's exclusive lock.
        h.queries.ABSDatabase1.setBusyTimeout(300);
        QString box;
        try {
            klw::ProgrammStart(h.c);
            QFAIL("ProgrammStart took the file");
        } catch (const std::exception& e) {
            box = QString::fromUtf8(e.what());
        }
        const QStringList lines = box.split(QStringLiteral("\n\r"));
        // The foreign and column boxes begin "Die Datei ", all others "Die Datenbankdatei ",
        // followed by the full path and the row's text.
        QVERIFY2(lines.value(0).startsWith(QStringLiteral("Die Date") +
                                           (fault.startsWith("foreign") || fault == "column"
                                                ? QStringLiteral("i ")
                                                : QStringLiteral("nbankdatei ")) +
                                           file + first),
                 qPrintable(box));
        QVERIFY2(box.contains(QStringLiteral("\n\rKLW öffnet einen leeren Spielbogen ohne Datenbank: Spieler werden "
                                             "nicht nachgeschlagen, und bis zu einem Neustart von KLW wird nichts "
                                             "gespeichert.\n\r")),
                 qPrintable(box));
        // The advice must be the box's last text, with its placeholders replaced as for the cp
        // line.
        QVERIFY2(box.endsWith(QString(advice).replace("%1", file).replace("%2", h.c.programFolder)), qPrintable(box));
        QVERIFY(!h.queries.ABSDatabase1.isOpen());
        QCOMPARE(h.sheet.text("f_bde2"), QString());
        // Releases the lock in the locked case before the file is compared.
        other.close();
        // The file is unchanged even where another connection held it during the start.
        QCOMPARE(klw::test::FileState(file), before);

        // The run goes on without the database, and says so honestly.
        klw::FormShow(h.c);
        // FormShow's clean-up shows no dialog when there is no connection.
        QVERIFY(h.dialogs.shown.isEmpty());
        h.sheet.setText("f_h1pnr", QStringLiteral("77001"));
        // The exit tries to store the new member 77001 and fails; its box is the first expected
        // text below.
        klw::f_h1pnrExit(h.c, "f_h1pnr");
        h.sheet.setText("f_h1name", QStringLiteral("Kalle Kamps"));
        klw::f_h1nameExit(h.c, "f_h1name");
        h.sheet.setText("f_spieltag", QStringLiteral("7"));
        h.sheet.setText("f_liga", QStringLiteral("Oberliga"));
        h.sheet.setText("f_Heimteam", QStringLiteral("DC Adler Bottrop"));
        h.sheet.setText("f_gastteam", QStringLiteral("Highlander Herten"));
        // The click runs through dispatch so its boxes are collected in h.dialogs.
        klw::dispatch(h.dialogs, [&] { klw::bt_sicherungClick(h.c, "bt_sicherung"); });
        const QString notOpen = QStringLiteral("Die Datenbank ist nicht geöffnet (siehe die Meldung beim Start von "
                                               "KLW). Bis zu einem Neustart von KLW wird nichts gespeichert. "
                                               "(database is not open)");
        // Three boxes in order: the new member, then name and nickname, then the snapshot, whose
        // box also reports the member from the sheet as unsaved.
        QCOMPARE(h.dialogs.texts(),
                 (QStringList{
                     "Das neue Mitglied mit der Passnummer 77001 wurde nicht gespeichert.\n\r" + notOpen,
                     "Name und Rufname des Mitglieds mit der Passnummer 77001 wurden nicht gespeichert. Sie bleiben "
                     "im Spielbogen.\n\r" +
                         notOpen,
                     "Die Sicherung wurde nicht gespeichert.\n\r" + notOpen +
                         "\n\rDas Mitglied „Kalle Kamps“ mit der Passnummer 77001 wurde ebenfalls nicht gespeichert. "
                         "Es bleibt im Spielbogen.",
                 }));
        // None of the failed writes touched the file.
        QCOMPARE(klw::test::FileState(file), before);
    }

    // A file made by an older version gets the indexes at start, the member search's built
    // from the members it holds, and the player search finds them through it; a file that
    // has them all is not written to.
    void olderFileGetsTheIndexesAtStart()
    {
        klw::test::DatabaseHarness h;
        {
            // The block ends before ProgrammStart, so alt is gone when the start opens the file.
            klw::db::Connection alt;
            alt.open(h.database.file());
            // Removes the search table, its three triggers and three indexes, adds an index that
            // the start must drop, and inserts member 96001 whose search entry can only come from
            // rebuilding the search table.
            alt.execute(QStringLiteral(
                "drop table Mitglied_Suche; drop trigger Mitglied_Suche_neu; drop trigger Mitglied_Suche_geaendert; "
                "drop trigger Mitglied_Suche_weg; drop index SICHERUNG_GESPEICHERT; drop index SICHERUNG_SPIEL_ZEIT; "
                "drop index Mitglied_TEAM; create index SICHERUNG_SPIEL on SICHERUNG (SAISONX, LIGAX, HTEAMX, GTEAMX, "
                "SPIELTAGI); "
                "insert into Mitglied (PASSNR, NACHNAME, TEAM) values ('96001', 'Vorher', 'DC Alt')"));
        }
        // Sorted names of the matching schema objects, so the comparison shows both what was made
        // and what was dropped.
        auto names = [&] {
            QStringList n;
            klw::db::PreparedStatement schema(
                h.queries.ABSDatabase1.handle(),
                QStringLiteral("select name from sqlite_schema where name like "
                               "'Mitglied_Suche%' or name = 'Mitglied_TEAM' or name like 'SICHERUNG_%' order by 1"));
            while (schema.step())
                n << schema.column(0).toString();
            return n;
        };
        klw::ProgrammStart(h.c);
        QVERIFY(h.dialogs.shown.isEmpty());
        // SICHERUNG_SPIEL is absent, so the start dropped it; the _config, _content, _data,
        // _docsize and _idx names are the shadow tables of an FTS5 table.
        const QStringList made{"Mitglied_Suche",      "Mitglied_Suche_config",  "Mitglied_Suche_content",
                               "Mitglied_Suche_data", "Mitglied_Suche_docsize", "Mitglied_Suche_geaendert",
                               "Mitglied_Suche_idx",  "Mitglied_Suche_neu",     "Mitglied_Suche_weg",
                               "Mitglied_TEAM",       "SICHERUNG_GESPEICHERT",  "SICHERUNG_SPIEL_ZEIT"};
        QCOMPARE(names(), made);
        klw::db::Dataset suche(h.queries.ABSDatabase1);
        // The lower-case "vorher" must find NACHNAME "Vorher", and the " and ID in (" part proves
        // the search went through the rebuilt table.
        klw::startPlayerSearch(h.dm, suche, {"", "vorher", "", ""}, QStringLiteral("NACHNAME"));
        QVERIFY(suche.sql().contains(QStringLiteral(" and ID in (")));
        QCOMPARE(suche.recordCount(), 1);
        QCOMPARE(suche.fieldByName(QStringLiteral("PASSNR")).asString(), QStringLiteral("96001"));

        // A second start on the now complete file must change no rows and leave the same schema
        // objects.
        klw::ProgrammStart(h.c);
        QCOMPARE(sqlite3_total_changes(h.queries.ABSDatabase1.handle()), 0);
        QCOMPARE(names(), made);
    }

    void formShowRemovesBlankMembers()
    {
        klw::test::DatabaseHarness h;
        auto& queries = h.queries;
        klw::ProgrammStart(h.c);
        // 90001 has empty names, 90002 has only PASSNR, and 90003 has only NAME set.
        queries.ABSDatabase1.execute(QStringLiteral("insert into Mitglied (PASSNR, VORNAME, NACHNAME, NAME) values "
                                                    "('90001', '', '', ''), ('90003', '', '', 'Uwe Pohl');"
                                                    "insert into Mitglied (PASSNR) values ('90002')"));

        klw::FormShow(h.c);

        klw::db::Dataset d(queries.ABSDatabase1);
        d.open(QStringLiteral("select * from Mitglied where PASSNR like '9000%' order by PASSNR"));
        // Only 90003 stays: a record with a NAME is not blank even when first and last names are
        // empty.
        QCOMPARE(d.recordCount(), 1);
        QCOMPARE(d.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Uwe Pohl"));
        d.open(QStringLiteral("select count(*) n from Mitglied where NAME <> ''"));
        // The bound is from below only, so any database holding at least 400 named members passes.
        QVERIFY(d.fieldByName(QStringLiteral("n")).asInteger() >= 400);  // the named members stay
    }
};

QTEST_MAIN(TestDatenbankstart)
#include "test_database_start.moc"
