// Writes to the database in the real window while another program shares the file, the
// file goes away under the program, or the disk fills up: every write that fails says
// why, nothing typed is lost, and another program's write never makes the next one fail.

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QtTest>
#include <atomic>
#include <functional>
#include <thread>
#include <unistd.h>

#include <QPushButton>

#include "data/dm_sys.h"
#include "dbengine/connection.h"
#include "dbengine/dataset.h"
#include "output/dm_dat.h"
#include "seasondata/season_data.h"
#include "seasondata/season_data_fixture.h"
#include "support/fakes.h"
#include "support/file_state.h"
#include "support/modal_answerer.h"
#include "support/small_disk.h"
#include "support/testdatabase.h"
#include "window/search/search_grid.h"
#include "window/search/tsspieler.h"
#include "window/season_data_dialog.h"
#include "window/tfklw.h"

using namespace klw;
using klw::test::KleinePlatte;
using klw::test::Shown;

namespace {

// Every failed save box starts with this line. The box parts are joined with "\n\r" in the texts
// the scripted screen records.
const QString kNichtGesichert = QStringLiteral("Die Sicherung wurde nicht gespeichert.\n\r");

// The name, team and league fields of one Mitglied row. The defaulted == lets whole lists be
// compared with QCOMPARE.
struct Mitglied {
    QString name, vorname, nachname, team, liga;
    bool operator==(const Mitglied&) const = default;
};

// Another program holding the file's write lock (an exclusive transaction on a connection
// of its own) until it is let go.
struct Sperre {
    // `gesperrt` is set by the thread once it holds the lock. `freigeben` is set by loslassen to
    // end the hold.
    std::atomic<bool> gesperrt = false, freigeben = false;
    std::thread faden;

    // Starts the thread and blocks until it holds the lock. The caller's next step therefore
    // always meets a locked file.
    explicit Sperre(const QString& file)
    {
        faden = std::thread([this, file] {
            db::Connection andere;
            andere.open(file);
            // The exclusive transaction on a connection of its own keeps other connections from
            // writing. The connection lives on the thread until the rollback.
            andere.execute(QStringLiteral("begin exclusive"));
            gesperrt = true;
            while (!freigeben)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // The transaction is rolled back, so the other program leaves nothing behind in the
            // file.
            andere.execute(QStringLiteral("rollback"));
        });
        QTRY_VERIFY(gesperrt);
    }
    // Can be called more than once: after the first join the thread is no longer joinable.
    // startOnAFileThatCannotServe releases the lock explicitly; elsewhere the destructor does it.
    void loslassen()
    {
        freigeben = true;
        if (faden.joinable())
            faden.join();
    }
    ~Sperre() { loslassen(); }
};

}  // namespace

class SchreibfehlerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database;
    // Exists only in the full-disk cases. `file` then points at the copy on this small medium
    // instead of the test database.
    std::unique_ptr<KleinePlatte> platte;
    QString file;
    // Kept for the whole run, not rebuilt. init() clears its `shown` list so that each test starts
    // counting boxes from zero.
    test::ScriptedScreen dialogs;
    TDM_SYS dmSys;
    TDM_DAT dmDat;
    std::unique_ptr<TFKLW> window;

    QWidget* w(ControlId name) { return window->control(name); }
    // The window's own connection. Tests use it to count saves, to set its busy timeout, and to
    // fill or free the small disk through it.
    db::Connection& programm() { return window->context().queries.ABSDatabase1; }
    // The save label reads "letzte Sicherung: ..." after a save that worked, and it stays empty
    // when no save has worked yet.
    QString label() { return qobject_cast<QLabel*>(w("l_sicherung"))->text(); }

    // Waits until the window is active, so that focus and key input reach it from the first step
    // on.
    void starten(const QString& programFolder)
    {
        window = std::make_unique<TFKLW>(dmSys, dmDat, &dialogs, programFolder);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // A full disk needs the program on a small medium of its own; the other faults are made
    // on the test's database.
    void startenFuer(const QString& fehler)
    {
        // Only the full-disk case moves the program to the small medium. All other faults are made
        // on the test database's file.
        if (fehler == "voll") {
            platte = std::make_unique<KleinePlatte>();
            file = platte->file();
            starten(platte->programFolder());
        } else {
            starten(database->programFolder());
        }
    }
    // Typed, then left with Tab.
    void tippe(ControlId field, const QString& text)
    {
        w(field)->setFocus();
        if (!w(field)->hasFocus())  // leaving the match day puts the focus into the league
            w(field)->setFocus();
        QTRY_VERIFY(w(field)->hasFocus());
        // Ctrl+A selects the whole content, so the typed text replaces what the field held. The
        // final Tab leaves the field and runs its store-on-leave handling.
        QTest::keyClick(w(field), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w(field), text);
        QTest::keyClick(w(field), Qt::Key_Tab);
    }
    // Fills the header in this order. The header supplies the team and league a member is stored
    // with, as passNumberBeforeTheHeader shows.
    void kopf()
    {
        tippe("f_spieltag", "7");
        tippe("f_liga", "Oberliga");
        tippe("f_Heimteam", "DC Adler Bottrop");
        tippe("f_gastteam", "Highlander Herten");
    }
    // A new member: the pass number, Tab, then the name, which takes the focus, and Tab.
    void neuesMitglied(ControlId passnr, const QString& nummer, ControlId name, const QString& text)
    {
        // Leaving an unknown pass number moves the focus into the name field, and the wait makes
        // sure it is there before the name is typed.
        tippe(passnr, nummer);
        QTRY_VERIFY(w(name)->hasFocus());
        QTest::keyClicks(w(name), text);
        QTest::keyClick(w(name), Qt::Key_Tab);
    }
    // Reads through a separate connection on `file`. It therefore shows what has actually reached
    // the database file, not what the window still holds on the sheet.
    QList<Mitglied> mitglieder(const QString& passnr)
    {
        db::Connection db;
        db.open(file);
        db::Dataset d(db);
        d.open(QStringLiteral("select * from Mitglied where PASSNR = '%1'").arg(passnr));
        QList<Mitglied> result;
        for (; !d.eof(); d.next())
            result.append({d.fieldByName("NAME").asString(), d.fieldByName("VORNAME").asString(),
                           d.fieldByName("NACHNAME").asString(), d.fieldByName("TEAM").asString(),
                           d.fieldByName("LIGA").asString()});
        return result;
    }
    // Counts SICHERUNG rows on the given connection. The failure checks use both the window's
    // connection and a fresh one on the file.
    int sicherungen(db::Connection& db)
    {
        db::Dataset d(db);
        d.open(QStringLiteral("select count(*) n from SICHERUNG"));
        return d.fieldByName("n").asInteger();
    }

private slots:
    void init()
    {
        dialogs.shown.clear();
        database = std::make_unique<test::TestDatabase>();
        // Points `file` at the fresh test database. startenFuer("voll") later moves it to the
        // small disk's copy.
        file = database->file();
    }
    void cleanup()
    {
        // The window is destroyed first, so its connection is gone before the database copy and
        // the small disk are removed.
        window.reset();
        database.reset();
        platte.reset();
    }

    // Another program writes between two member entries: both members are stored with their
    // names, and the player search lists the new one by first and last name.
    void anotherProgramWritesBetweenTwoMemberEntries()
    {
        starten(database->programFolder());
        kopf();
        neuesMitglied("f_h1pnr", "77001", "f_h1name", "Uwe O'Neill");
        {
            // A write by another connection between the two entries. The connection ends with the
            // block, before the second member is typed.
            db::Connection andere;
            andere.open(file);
            andere.execute(QStringLiteral("insert into SICHERUNG (LFDNRI, SAISONX) values (900, '1999')"));
        }
        neuesMitglied("f_h2pnr", "77002", "f_h2name", "Anna Maria Zwirbel");
        // On failure, the message lists every box text, joined with '|'.
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join('|')));
        QCOMPARE(mitglieder("77001"),
                 (QList<Mitglied>{{"Uwe O'Neill", "Uwe", "O'Neill", "DC Adler Bottrop", "Oberliga"}}));
        // The name is split at its last space, as the expected rows show: "Anna Maria Zwirbel"
        // gives Vorname "Anna Maria" and Nachname "Zwirbel", and "Uwe O'Neill" gives "Uwe" and
        // "O'Neill".
        QCOMPARE(mitglieder("77002"),
                 (QList<Mitglied>{{"Anna Maria Zwirbel", "Anna Maria", "Zwirbel", "DC Adler Bottrop", "Oberliga"}}));

        QStringList gefunden;
        QTimer::singleShot(0, [&] {
            TSSPIELER* suche = nullptr;
            QTRY_VERIFY((suche = qobject_cast<TSSPIELER*>(QApplication::activeModalWidget())) != nullptr);
            // Searches by name for "zwirbel" in lower case. The grid's first three columns then
            // have to give exactly the new member.
            QTest::keyClicks(suche->f_name, QStringLiteral("zwirbel"));
            QTest::mouseClick(suche->bt_name, Qt::LeftButton);
            for (int row = 0; row < suche->DBGrid1->model()->rowCount(); ++row) {
                QStringList zeile;
                for (int col = 0; col < 3; ++col)
                    zeile << suche->DBGrid1->model()->index(row, col).data().toString();
                gefunden << zeile.join(',');
            }
            QTest::mouseClick(suche->bt_ende, Qt::LeftButton);
        });
        QTest::mouseClick(w("bt_H3"), Qt::LeftButton);
        QCOMPARE(gefunden, QStringList{"77002,Anna Maria,Zwirbel"});
    }

    // A pass number typed before the header, Tab through the nickname: the member keeps
    // its team and league until the header is there.
    void passNumberBeforeTheHeader()
    {
        starten(database->programFolder());
        // 10016 is already a member, so leaving its pass number moves the focus to the nickname
        // field, not the name field. With no header typed yet, the stored team and league are left
        // as they were.
        tippe("f_h1pnr", "10016");
        QTRY_VERIFY(w("f_h1rname")->hasFocus());
        QTest::keyClick(w("f_h1rname"), Qt::Key_Tab);
        QCOMPARE(qobject_cast<QLineEdit*>(w("f_h1name"))->text(), QStringLiteral("Sabine Schwarz"));
        QCOMPARE(mitglieder("10016"),
                 (QList<Mitglied>{{"Sabine Schwarz", "Sabine", "Schwarz", "DC Adler Bottrop", "Oberliga"}}));

        // Once the header names B1-Liga and DC Eule, leaving the nickname again stores the member
        // with that header's team and league.
        tippe("f_liga", "B1-Liga");
        tippe("f_Heimteam", "DC Eule");
        tippe("f_h1rname", "Tiger");
        QCOMPARE(mitglieder("10016"), (QList<Mitglied>{{"Sabine Schwarz", "Sabine", "Schwarz", "DC Eule", "B1-Liga"}}));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The disk button against a file that another program holds or that is no longer there.
    void saveButtonAgainstTheFile_data()
    {
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<QString>("box");  // the error box's text up to the engine's own, empty for none
        // The lock is released after 1000 ms. The save waits for it and then works, with no box
        // shown.
        QTest::newRow("locked 1 s: waits, then saves") << "sperre 1 s"
                                                       << "";
        QTest::newRow("locked beyond the wait")
            << "sperre"
            << kNichtGesichert + "Die Datenbank ist von einem anderen Programm gesperrt. Bitte das andere Programm "
                                 "beenden und es noch einmal versuchen. (";
        // A deleted file and a replaced file share the same box text, which says nothing will be
        // saved until a restart.
        const QString weg = kNichtGesichert +
                            "Die Datenbankdatei Datenbank/KLW.abs wurde gelöscht oder ersetzt, während KLW "
                            "lief. Bis zu einem Neustart von KLW wird nichts gespeichert. (";
        QTest::newRow("file deleted") << "geloescht" << weg;
        QTest::newRow("file replaced") << "ersetzt" << weg;
        QTest::newRow("disk full")
            << "voll"
            << kNichtGesichert + "Der Datenträger ist voll. Bitte Platz schaffen und es noch einmal versuchen. (";
    }
    void saveButtonAgainstTheFile()
    {
        QFETCH(QString, fehler);
        QFETCH(QString, box);
        startenFuer(fehler);
        kopf();
        tippe("f_h1pnr", "10016");
        tippe("f_h1rname", "Tiger");  // on to the next pass number, which is empty

        // A third way to lock the file: an immediate transaction on another connection, holding an
        // uncommitted SICHERUNG row.
        std::atomic<bool> gesperrt = false, freigeben = false;
        std::thread sperre;
        if (fehler.startsWith("sperre")) {
            // For "sperre 1 s", ms is 1000 and the lock ends by itself. For "sperre", ms is -1 and
            // the lock holds until `freigeben` is set after the click.
            const int ms = fehler == "sperre 1 s" ? 1000 : -1;
            sperre = std::thread([&, ms] {
                db::Connection andere;
                andere.open(file);
                andere.execute(
                    QStringLiteral("begin immediate; insert into SICHERUNG (LFDNRI, SAISONX) values (900, '1999')"));
                gesperrt = true;
                if (ms > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                else  // held until the save has given up waiting
                    while (!freigeben)
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                // The rollback drops the other program's row. Success is therefore counted as
                // exactly one SICHERUNG row.
                andere.execute(QStringLiteral("rollback"));
            });
            QTRY_VERIFY(gesperrt);
        } else if (fehler == "geloescht") {
            QVERIFY(QFile::remove(file));
        } else if (fehler == "ersetzt") {
            // Copies the shipped database next to the running file and renames it over the file.
            // QFile::rename fails when the target exists, so the old file is removed first in that
            // case.
            QVERIFY(QFile::copy(QStringLiteral(KLW_BIN_DIR "/Datenbank/KLW.abs"), file + ".neu"));
            QVERIFY(QFile::rename(file + ".neu", file) || (QFile::remove(file) && QFile::rename(file + ".neu", file)));
        } else if (fehler == "voll") {
            // Fills the small disk through the window's own connection, so that the next write
            // runs out of room.
            platte->fuellen(programm());
        }

        // Measures how long the click's save handling took before the click returned.
        QElapsedTimer uhr;
        uhr.start();
        QTest::mouseClick(w("bt_sicherung"), Qt::LeftButton);
        const qint64 gewartet = uhr.elapsed();
        // Releases a lock held until now and joins the thread before any assertion, so the thread
        // never outlives the locals it refers to.
        freigeben = true;
        if (sperre.joinable())
            sperre.join();

        if (box.isEmpty()) {
            QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join('|')));
            // At least 800 ms shows that the save waited for the one-second lock rather than
            // failing at once.
            QVERIFY(gewartet >= 800);
            QVERIFY(label().startsWith(QStringLiteral("letzte Sicherung: ")));
            QCOMPARE(sicherungen(programm()), 1);
            return;
        }
        // Exactly one error box, whose text starts with the expected reason. The engine's own text
        // follows after the opening parenthesis.
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].kind, Shown::Error);
        QVERIFY2(dialogs.shown[0].text.startsWith(box), qPrintable(dialogs.shown[0].text));
        QCOMPARE(label(), QString());
        QCOMPARE(sicherungen(programm()), 0);  // nothing half-written, not even in a file that is gone
        // The deleted file no longer exists. For the others, a fresh connection confirms that
        // nothing reached the file either.
        if (QFile::exists(file)) {
            db::Connection db;
            db.open(file);
            QCOMPARE(sicherungen(db), 0);
        }
    }

    // A member typed while another program holds the lock stays pending through a save that
    // fails for another reason, which says so, and is stored with the next good save.
    void pendingMemberSurvivesAFailedSave_data()
    {
        QTest::addColumn<QString>("fehler");
        QTest::newRow("date 99.99.9999") << "datum";
        QTest::newRow("disk full") << "voll";
    }
    void pendingMemberSurvivesAFailedSave()
    {
        QFETCH(QString, fehler);
        startenFuer(fehler);
        kopf();
        // With an invalid date, the later save fails on the date instead of on the lock.
        if (fehler == "datum")
            tippe("f_datum", "99.99.9999");

        // Shortens the window's busy timeout, so each write blocked by Sperre gives up quickly
        // instead of waiting out the default. It is set back to 5000 once the lock is gone.
        programm().setBusyTimeout(300);
        {
            // The lock exists only inside this block. Its destructor releases it before the
            // timeout is raised again.
            Sperre sperre(file);
            neuesMitglied("f_h1pnr", "77001", "f_h1name", "Kalle Kamps");
            tippe("f_h1rname", "Kalle");  // on to the next row, whose pass number is empty
        }
        programm().setBusyTimeout(5000);
        const QString gesperrt = QStringLiteral("\n\rDie Datenbank ist von einem anderen Programm gesperrt. Bitte das "
                                                "andere Programm beenden und es noch einmal versuchen. (");
        // The first box is for the new member. Every further box is a retry of the name and
        // nickname on a later leave, and their number depends on how often a leave handler ran.
        QVERIFY2(dialogs.shown.size() >= 2, qPrintable(dialogs.texts().join("||")));
        QVERIFY2(dialogs.shown[0].text.startsWith(
                     "Das neue Mitglied mit der Passnummer 77001 wurde nicht gespeichert." + gesperrt),
                 qPrintable(dialogs.shown[0].text));
        for (qsizetype i = 1; i < dialogs.shown.size(); ++i)
            QVERIFY2(dialogs.shown[i].text.startsWith(
                         "Name und Rufname des Mitglieds mit der Passnummer 77001 wurden nicht gespeichert. Sie "
                         "bleiben im Spielbogen und werden erneut gespeichert." +
                         gesperrt),
                     qPrintable(dialogs.shown[i].text));
        // Nothing of 77001 reached the file while it was locked.
        QCOMPARE(mitglieder("77001"), QList<Mitglied>{});
        dialogs.shown.clear();

        if (fehler == "voll")
            platte->fuellen(programm());
        // The save now fails for the other reason. Its single box names that reason and ends with
        // a note that the pending member was not stored either.
        QTest::mouseClick(w("bt_sicherung"), Qt::LeftButton);
        QCOMPARE(dialogs.shown.size(), 1);
        const QString box = dialogs.shown[0].text;
        QVERIFY2(box.startsWith(kNichtGesichert +
                                (fehler == "datum"
                                     ? QStringLiteral("Das Datum „99.99.9999“ ist kein gültiges Datum. Bitte ein Datum "
                                                      "in der Form TT.MM.JJJJ eingeben. ('99.99.9999' is not a valid "
                                                      "date)\n\r")
                                     : QStringLiteral("Der Datenträger ist voll. Bitte Platz schaffen und es noch "
                                                      "einmal versuchen. ("))),
                 qPrintable(box));
        QVERIFY2(box.endsWith("\n\rDas Mitglied „Kalle Kamps“ mit der Passnummer 77001 wurde ebenfalls nicht "
                              "gespeichert. Es bleibt im Spielbogen und wird mit der nächsten Sicherung gespeichert, "
                              "die gelingt."),
                 qPrintable(box));
        // The failed save leaves the label empty, writes no SICHERUNG row, and does not store the
        // pending member.
        QCOMPARE(label(), QString());
        QCOMPARE(sicherungen(programm()), 0);
        QCOMPARE(mitglieder("77001"), QList<Mitglied>{});

        // Removes the cause: room on the disk, or a valid date typed over the bad one.
        if (fehler == "voll")
            platte->freigeben(programm());
        else
            tippe("f_datum", "07.12.2026");
        QTest::mouseClick(w("bt_sicherung"), Qt::LeftButton);
        // `shown` was not cleared after the failed save, so a size of 1 means the good save showed
        // no box of its own.
        QVERIFY2(dialogs.shown.size() == 1, qPrintable(dialogs.texts().join("||")));
        QVERIFY(label().startsWith(QStringLiteral("letzte Sicherung: ")));
        QCOMPARE(sicherungen(programm()), 1);
        QCOMPARE(mitglieder("77001"),
                 (QList<Mitglied>{{"Kalle Kamps", "Kalle", "Kamps", "DC Adler Bottrop", "Oberliga"}}));
        // The good save stores the pending member and empties the list of members still to be
        // saved.
        QVERIFY(window->context().state.unsavedMembers.isEmpty());
    }

    // The window started on a file that cannot serve: the user sees one German box that
    // names the fault and what to do; every later box says that nothing is stored in this
    // run, never that it will be stored again; the file stays as it was.
    void startOnAFileThatCannotServe_data()
    {
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<QString>("start");  // the start box's first line after the file's name
        QTest::newRow("0 bytes") << "leer"
                                 << " ist leer (0 Byte).";
        QTest::newRow("locked") << "gesperrt"
                                << " ist von einem anderen Programm gesperrt (ein zweites KLW, sqlite3, ein "
                                   "Sicherungsprogramm). (database is locked)";
    }
    void startOnAFileThatCannotServe()
    {
        QFETCH(QString, fehler);
        QFETCH(QString, start);
        std::unique_ptr<Sperre> sperre;
        // Either the file is emptied to 0 bytes, or another program holds its lock while the
        // window starts.
        if (fehler == "leer")
            QVERIFY(QFile::resize(file, 0));
        else
            sperre = std::make_unique<Sperre>(file);
        // A snapshot of the file taken before the window exists. It is compared after the window
        // is gone, to prove the run changed nothing.
        const test::FileState vorher(file);

        // Passing nullptr instead of the scripted screen makes the window show real message boxes.
        // The answerer closes them and records their texts.
        test::ModalAnswerer user;  // the real boxes, answered as a user would
        window = std::make_unique<TFKLW>(dmSys, dmDat, nullptr, database->programFolder());
        // The start box is already shown during construction, before show().
        QCOMPARE(user.texts().size(), 1);
        const QStringList zeilen = user.texts()[0].split('\n');
        QCOMPARE(zeilen.value(0), "Die Datenbankdatei " + file + start);
        QCOMPARE(zeilen.value(1), QStringLiteral("KLW öffnet einen leeren Spielbogen ohne Datenbank: Spieler werden "
                                                 "nicht nachgeschlagen, und bis zu einem Neustart von KLW wird nichts "
                                                 "gespeichert."));
        QCOMPARE(zeilen.value(2), QStringLiteral("Die Datei wurde nicht verändert."));
        QCOMPARE(zeilen.mid(3).join('\n'),
                 fehler == "leer"
                     ? QStringLiteral("Bitte KLW beenden und die Datensicherung nach %1 zurückkopieren, "
                                      "oder mit der mitgelieferten Datenbank neu beginnen:\ncp "
                                      "/usr/share/klw/Datenbank/KLW.abs %2Datenbank/")
                           .arg(file, database->programFolder())
                     : QStringLiteral("Bitte KLW beenden, das andere Programm beenden und KLW neu starten."));
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(user.texts().size(), 1);  // nothing more at start

        kopf();
        tippe("f_h1pnr", "77001");
        // Leaving the unknown pass number brings a second box. Focus then has to be taken back
        // from the box to the main window.
        QTRY_COMPARE(user.texts().size(), 2);
        window->activateWindow();  // back from the box
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // As with any unknown pass number, focus moves to the name field even though nothing can
        // be stored.
        QTRY_VERIFY(w("f_h1name")->hasFocus());  // the new member's name is next, as ever
        QTest::keyClicks(w("f_h1name"), QStringLiteral("Kalle Kamps"));
        QTest::keyClick(w("f_h1name"), Qt::Key_Tab);
        QTRY_COMPARE(user.texts().size(), 3);
        QTest::mouseClick(w("bt_sicherung"), Qt::LeftButton);
        QTRY_VERIFY(user.texts().size() >= 4);
        // Skips the start box. The boxes caused by the member, its name and the save are checked
        // together.
        const QStringList spaeter = user.texts().mid(1);
        QVERIFY2(spaeter[0].startsWith("Das neue Mitglied mit der Passnummer 77001 wurde nicht gespeichert.\n"),
                 qPrintable(spaeter.join("||")));
        QVERIFY2(spaeter.last().startsWith("Die Sicherung wurde nicht gespeichert.\n"), qPrintable(spaeter.last()));
        for (const QString& box : spaeter) {
            // Each later box promises no later storing, has the restart sentence exactly once, and
            // points back to the start message.
            QVERIFY2(!box.contains("erneut gespeichert") && !box.contains("nächsten Sicherung"), qPrintable(box));
            QCOMPARE(box.count(QStringLiteral("Bis zu einem Neustart von KLW wird nichts gespeichert.")), 1);
            QVERIFY2(box.contains(QStringLiteral("Die Datenbank ist nicht geöffnet (siehe die Meldung beim Start von "
                                                 "KLW).")),
                     qPrintable(box));
        }
        QCOMPARE(label(), QString());
        // The window is destroyed and the lock released before the file is compared with its
        // snapshot.
        window.reset();
        if (sperre)
            sperre->loslassen();
        QCOMPARE(test::FileState(file), vorher);
    }

    // A full disk: a new member and a changed name each say so, stay on the sheet, and go in
    // with the next save once there is room again, so that a restore finds the names.
    void fullDiskKeepsTheTypedNames()
    {
        platte = std::make_unique<KleinePlatte>();
        file = platte->file();
        starten(platte->programFolder());
        kopf();
        // The guest row's 10031 is entered while there is still room. Its nickname change below
        // only fails because the disk is filled in between.
        tippe("f_g1pnr", "10031");
        w("f_h1pnr")->setFocus();  // the nickname is left while there is room
        QTRY_VERIFY(w("f_h1pnr")->hasFocus());
        platte->fuellen(programm());
        neuesMitglied("f_h1pnr", "77005", "f_h1name", "Kalle Kamps");
        // The changed nickname of the existing member 10031 fails on the full disk and makes the
        // fourth box.
        tippe("f_g1rname", "Rakete2");
        const QString voll =
            QStringLiteral("\n\rDer Datenträger ist voll. Bitte Platz schaffen und es noch einmal versuchen. (");
        // The new member; its name, tried again as the nickname is left on the way; the changed nickname.
        QVERIFY2(dialogs.shown.size() == 4, qPrintable(dialogs.texts().join("||")));
        QVERIFY2(dialogs.shown[0].text.startsWith(
                     "Das neue Mitglied mit der Passnummer 77005 wurde nicht gespeichert." + voll),
                 qPrintable(dialogs.shown[0].text));
        QVERIFY2(
            dialogs.shown[1].text.startsWith("Name und Rufname des Mitglieds mit der Passnummer 77005 wurden nicht "
                                             "gespeichert. Sie bleiben im Spielbogen und werden erneut gespeichert." +
                                             voll),
            qPrintable(dialogs.shown[1].text));
        // The retry on the way through the nickname fails with exactly the same text.
        QCOMPARE(dialogs.shown[2].text, dialogs.shown[1].text);
        QVERIFY(dialogs.shown[3].text.startsWith("Name und Rufname des Mitglieds mit der Passnummer 10031"));
        QCOMPARE(qobject_cast<QLineEdit*>(w("f_h1name"))->text(), QStringLiteral("Kalle Kamps"));
        QCOMPARE(mitglieder("77005"), QList<Mitglied>{});

        // With room again, one save stores the pending member and the pending nickname, and it
        // shows no new box, so the count stays at 4.
        platte->freigeben(programm());
        QTest::mouseClick(w("bt_sicherung"), Qt::LeftButton);
        QCOMPARE(dialogs.shown.size(), 4);
        QCOMPARE(sicherungen(programm()), 1);
        QCOMPARE(mitglieder("77005"),
                 (QList<Mitglied>{{"Kalle Kamps", "Kalle", "Kamps", "DC Adler Bottrop", "Oberliga"}}));
        // The name of 10031 is untouched. Its nickname Rakete2 and the guest team Highlander
        // Herten from the header were written with the save.
        QCOMPARE(mitglieder("10031").value(0).name, QStringLiteral("Wolfgang Hartmann"));
        db::Connection db;
        db.open(file);
        db::Dataset d(db);
        d.open(QStringLiteral("select NICKNAMEX, TEAM from Mitglied where PASSNR = '10031'"));
        QCOMPARE(d.fieldByName("NICKNAMEX").asString(), QStringLiteral("Rakete2"));
        QCOMPARE(d.fieldByName("TEAM").asString(), QStringLiteral("Highlander Herten"));
    }

    // The disk fills up while the league office's season data are taken: the box says so,
    // and the database holds what it held. With room again, the same file is taken.
    void fullDiskWhileSeasonDataAreTaken()
    {
        // Season data taken from the shipped database, plus one new member 77006, are written to a
        // season file in a temporary folder.
        seasondata::SeasonData data = test::seasonDataOf(QStringLiteral(KLW_BIN_DIR "/Datenbank/KLW.abs"));
        data.rows.members.append({"77006", "Nora", "Neu", "Nora Neu", "Nori", "DC Adler Bottrop", "Oberliga"});
        QTemporaryDir season;
        const QString seasonData = season.filePath("MEKO Saison 26-27.klwsaison");
        seasondata::writeSeasonData(seasonData, data);

        // Non-native dialogs make the file dialog a Qt widget, which the answerer can find and
        // fill in.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        platte = std::make_unique<KleinePlatte>();
        file = platte->file();
        starten(platte->programFolder());
        test::ModalAnswerer user;
        // Handles modal windows other than message boxes. It picks the season file in the file
        // dialog and presses the take button in the preview.
        user.otherWindow = [&](QWidget* modal) {
            if (auto* open = qobject_cast<QFileDialog*>(modal)) {
                test::chooseFile(open, seasonData);
            } else if (auto* preview = qobject_cast<SeasonDataDialog*>(modal)) {
                QTest::mouseClick(preview->takeButton(), Qt::LeftButton);
            }
        };
        // Reactivates the main window, puts the focus into the remark field and starts the
        // season-data import with Ctrl+Shift+D.
        const auto readByKeyboard = [&] {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            w("m_bemerkung")->setFocus();
            QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        };
        platte->fuellen(programm());
        // The file's content before the failed import. It has to come out byte for byte the same
        // afterwards.
        const QString before = test::contentOf(file);
        readByKeyboard();
        QTRY_COMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown[0].text.startsWith("Die Saisondaten wurden nicht übernommen; die Datenbank ist "
                                                  "unverändert.\nDer Datenträger ist voll."),
                 qPrintable(dialogs.shown[0].text));
        QCOMPARE(test::contentOf(file), before);

        // With room again, the same season file is taken. The confirmation names the season, and
        // the new member is in the database.
        platte->freigeben(programm());
        readByKeyboard();
        QTRY_COMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.shown[1].text, QStringLiteral("Die Saisondaten 26/27 sind übernommen."));
        QCOMPARE(mitglieder("77006"), (QList<Mitglied>{{"Nora Neu", "Nora", "Neu", "DC Adler Bottrop", "Oberliga"}}));
    }
};

QTEST_MAIN(SchreibfehlerTest)
#include "guitest_write_failure.moc"
