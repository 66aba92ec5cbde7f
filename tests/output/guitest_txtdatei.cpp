// "Maildatei erstellen" in the real window: the preview button writes the result file,
// offers the mail, opens the pre-filled mail window and shows the report once that is
// closed; the PDF button saves the PDF first and the mail window opens with it and the
// result file attached. Line breaks and a 300-character league still give a file name
// that the file system takes; a file that cannot be written says why, in German.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <unistd.h>

#include "base/text.h"
#include "data/dm_sys.h"
#include "output/dm_dat.h"
#include "output/result_record.h"
#include "support/filled_sheet.h"
#include "support/modal_answerer.h"
#include "support/run_program.h"
#include "support/testdatabase.h"
#include "window/mail/fo_mail.h"
#include "window/tfklw.h"

using namespace klw;

namespace {

using klw::test::run;

}  // namespace

// Each test builds its own test database and TFKLW window, while the two temporary folders live as
// long as the test object and so are shared by every test function: the PDF folder under home
// keeps files from one test to the next.
class TxtDateiFensterTest : public QObject {
    Q_OBJECT

    QTemporaryDir noScheduler;
    // HOME is pointed here in initTestCase, so the PDF folder that the save dialog proposes
    // (home/PDF) lies inside this folder rather than in the real home.
    QTemporaryDir home;

private slots:
    // Runs once before the first test. CUPS_SERVER names a socket in an empty temporary folder, so
    // CUPS clients find no scheduler there and no real printer is reached. HOME is redirected so
    // that files the window writes under the home folder stay temporary.
    void initTestCase()
    {
        qputenv("CUPS_SERVER", QFile::encodeName(noScheduler.filePath("cups.sock")));
        qputenv("HOME", QFile::encodeName(home.path()));
    }

    void previewWritesTheFileAndOffersTheMail()
    {
        test::TestDatabase database;
        // The result file goes into the MEKO folder below the program folder. That folder must
        // exist beforehand, because the missing-folder case of
        // resultFileThatCannotBeWrittenSaysWhy shows that a missing folder gives an error box
        // instead of a file.
        QVERIFY(QDir(database.dir.path()).mkpath("MEKO"));
        TDM_SYS dmSys;
        TDM_DAT dmDat;
        // Built with the default StartOptions, so here the result file is switched on through the
        // cb_maildatei box on the sheet rather than by StartOptions::maildatei as in the tests
        // below.
        TFKLW window(dmSys, dmDat, nullptr, database.programFolder());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // With false, fillMatch gives a match without doubles in the A1-Liga on match day 5 with
        // home team "Dart Club". That is where the file name A1-Liga_SPT5_DartClub and the subject
        // further down come from.
        test::fillMatch(window.context(), false);
        window.sheet().setChecked("cb_maildatei", true);
        // The league look-up has read the A1-Liga row, whose official is Elke Wittkamp.
        QCOMPARE(dmSys.ABSQueryOpen(window.context().queries.Q_LIGA, "select * from LIGA where LIGAX = 'A1-Liga' "), 1);

        // The yes/no boxes are answered in turn from user.answers and their texts are collected in
        // user.texts(). Any other window is handed to otherWindow, where the test acts as the user
        // would.
        test::ModalAnswerer user;
        QStringList gesehen;
        QString mail;
        user.otherWindow = [&](QWidget* w) {
            if (auto* fenster = qobject_cast<TFO_FMAIL*>(w)) {
                gesehen << "Mailversand";
                // Subject, recipient and the first line of the body are joined with '|' so that
                // one comparison checks all three fields of the pre-filled mail window.
                mail = qobject_cast<QLineEdit*>(fenster->control("f_betreff"))->text() + "|" +
                       qobject_cast<QLineEdit*>(fenster->control("f_an"))->text() + "|" +
                       qobject_cast<QTextEdit*>(fenster->control("f_memo"))->toPlainText().section('\n', 0, 0);
                // The report follows only once the mail window is closed, so closing it here is
                // what lets the preview open next.
                QTest::mouseClick(fenster->control("bt_close"), Qt::LeftButton);
            } else if (auto* preview = qobject_cast<QPrintPreviewDialog*>(w)) {
                gesehen << "Druckvorschau";
                // Rejecting the preview ends the print without printing anything.
                preview->reject();
            }
        };
        user.answers << true << true;  // remark question, mail offer
        QTest::mouseClick(window.control("bt_druck"), Qt::LeftButton);
        // The windows open from the event loop after the click returns, so the list is polled
        // until it matches or the timeout expires.
        QTRY_COMPARE(gesehen, (QStringList{"Mailversand", "Druckvorschau"}));

        QCOMPARE(user.texts(), (QStringList{"Wurden Spielerwechsel und sonstige Bemerkung eingetragen?\nDruck starten?",
                                            "Ergebniss als Mail verschicken?"}));
        // The subject is "KLW: <league> Spieltag: <match day>". The recipient and the greeting
        // name come from the official in the LIGA row for A1-Liga.
        QCOMPARE(mail, "KLW: A1-Liga Spieltag: 5|elke.wittkamp@meko-darts.example|Hallo Elke Wittkamp");
        // The name is <league>_SPT<match day>_<home team>. The blank in "Dart Club" is dropped,
        // giving DartClub.
        QFile datei(database.programFolder() + "MEKO/A1-Liga_SPT5_DartClub.txt");
        QVERIFY(datei.open(QIODevice::ReadOnly));
        // The file holds the sheet's result record encoded in Windows-1252, followed by a CR LF
        // line end.
        QCOMPARE(datei.readAll(), toWindows1252(resultRecord(window.sheet()) + "\r\n"));
    }

    void pdfButtonMailsThePdfAndTheResultFile()
    {
        test::TestDatabase database;
        QVERIFY(QDir(database.dir.path()).mkpath("MEKO"));
        TDM_SYS dmSys;
        TDM_DAT dmDat;
        // Here maildatei comes from StartOptions, so no box on the sheet needs to be ticked.
        TFKLW window(dmSys, dmDat, nullptr, database.programFolder(), StartOptions{.maildatei = true});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        test::fillMatch(window.context(), false);

        test::ModalAnswerer user;
        QStringList gesehen;
        QString anhang;
        bool pdfDa = false;
        // The save dialog proposes the job title (league_match day_home team) as a .pdf file in
        // the PDF folder under HOME.
        const QString pdf = home.filePath("PDF/A1-Liga_5_Dart Club.pdf");
        user.otherWindow = [&](QWidget* w) {
            if (auto* speichern = qobject_cast<QFileDialog*>(w)) {
                gesehen << "Speichern unter";
                // Return in the dialog's file name field accepts the proposed name, which saves
                // the PDF at the path held in pdf.
                QTest::keyClick(speichern->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
            } else if (auto* fenster = qobject_cast<TFO_FMAIL*>(w)) {
                gesehen << "Mailversand";
                anhang = qobject_cast<QLineEdit*>(fenster->control("f_anhang"))->text();
                // This is checked while the mail window is still open, which proves the PDF was
                // written before the mail window opened and not after it.
                pdfDa = QFile::exists(pdf);
                QTest::mouseClick(fenster->control("bt_close"), Qt::LeftButton);
            }
        };
        user.answers << true << true;  // remark question, mail offer
        QTest::mouseClick(window.control("bt_pdf"), Qt::LeftButton);
        QTRY_COMPARE(gesehen, (QStringList{"Speichern unter", "Mailversand"}));

        QCOMPARE(user.texts(), (QStringList{"Wurden Spielerwechsel und sonstige Bemerkung eingetragen?\nDruck starten?",
                                            "Ergebniss als Mail verschicken?"}));
        // Attachments are separated by "; ", with the PDF first and the result file after it.
        QCOMPARE(anhang, pdf + "; " + database.programFolder() + "MEKO/A1-Liga_SPT5_DartClub.txt");
        QVERIFY(pdfDa);
    }

    // A pass number typed at the board that KLW does not know becomes a member created here;
    // the PDF button then mails the members file too, named after the result file, beside
    // the result file of the sheet.
    void pdfButtonMailsTheNewMembersToo()
    {
        test::TestDatabase database;
        QVERIFY(QDir(database.dir.path()).mkpath("MEKO"));
        TDM_SYS dmSys;
        TDM_DAT dmDat;
        TFKLW window(dmSys, dmDat, nullptr, database.programFolder(), StartOptions{.maildatei = true});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        test::fillMatch(window.context(), false);

        // Leaving the match day sends the cursor to the league; from there to H1.
        window.control("f_liga")->setFocus();
        // Focus changes are processed by the event loop, so the focus is polled before the next
        // key is sent.
        QTRY_COMPARE(QApplication::focusWidget(), window.control("f_liga"));
        auto* pass = qobject_cast<QLineEdit*>(window.control("f_h1pnr"));
        pass->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), pass);
        // Ctrl+A selects the pass number already in the field, so the typed number replaces it
        // instead of being appended.
        QTest::keyClick(pass, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(pass, "N-4711");
        QTest::keyClick(pass, Qt::Key_Return);
        // Return on an unknown pass number moves the cursor on to H1's name field, where the new
        // member's name is entered.
        QTRY_COMPARE(QApplication::focusWidget(), window.control("f_h1name"));
        auto* name = qobject_cast<QLineEdit*>(window.control("f_h1name"));
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        // Each character is sent as a key event that carries only its text, with Key_unknown, so ü
        // and ß arrive as typed text without needing a key code.
        for (QChar ch : QStringLiteral("Jürgen Weiß"))
            QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(name, Qt::Key_Return);
        // This confirms that the umlaut and ß reached the sheet unchanged.
        QCOMPARE(window.sheet().text("f_h1name"), QStringLiteral("Jürgen Weiß"));

        test::ModalAnswerer user;
        QString anhang;
        user.otherWindow = [&](QWidget* w) {
            if (auto* speichern = qobject_cast<QFileDialog*>(w)) {
                QTest::keyClick(speichern->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
            } else if (auto* fenster = qobject_cast<TFO_FMAIL*>(w)) {
                anhang = qobject_cast<QLineEdit*>(fenster->control("f_anhang"))->text();
                QTest::mouseClick(fenster->control("bt_close"), Qt::LeftButton);
            }
        };
        // The new member's name rewrote H1's game lines; the print asks about the games
        // still open, then the remark, then offers the mail.
        user.answers << true << true << true;
        QFile::remove(home.filePath("PDF/A1-Liga_5_Dart Club.pdf"));  // an earlier test's
        QTest::mouseClick(window.control("bt_pdf"), Qt::LeftButton);
        const QString meko = database.programFolder() + "MEKO/";
        // The attachment field is read only when the mail window opens, so the test polls until
        // anhang is filled.
        QTRY_VERIFY(!anhang.isEmpty());
        QCOMPARE(user.texts(), (QStringList{"2 Spiele haben noch kein Ergebnis. Trotzdem drucken?",
                                            "Wurden Spielerwechsel und sonstige Bemerkung eingetragen?\nDruck starten?",
                                            "Ergebniss als Mail verschicken?"}));
        // There are three attachments: the PDF, the result file, and the members file, whose name
        // is the result file's name with _Mitglieder added.
        QCOMPARE(anhang, home.filePath("PDF/A1-Liga_5_Dart Club.pdf") + "; " + meko + "A1-Liga_SPT5_DartClub.txt; " +
                             meko + "A1-Liga_SPT5_DartClub_Mitglieder.txt");

        QFile members(meko + "A1-Liga_SPT5_DartClub_Mitglieder.txt");
        QVERIFY(members.open(QIODevice::ReadOnly));
        // Each line holds the pass number, first and last name split at the blank, H1's f_h1rname
        // text, home team and league, separated by tabs. It is in Windows-1252, where ü is byte
        // 0xFC and ß is 0xDF, and ends with CR LF.
        QCOMPARE(members.readAll(), "N-4711\tJ\xFCrgen\tWei\xDF\t" + toWindows1252(window.sheet().text("f_h1rname")) +
                                        "\tDart Club\tA1-Liga\r\n");
        QFile result(meko + "A1-Liga_SPT5_DartClub.txt");
        QVERIFY(result.open(QIODevice::ReadOnly));
        QCOMPARE(result.readAll(), resultRecordBytes(window.sheet()));
    }

    // A league of 300 characters, typed, and a home team with a line break: the file name
    // keeps match day and home team, the break becomes '_', the league is cut so that the
    // name has 255 bytes; the record holds the whole league.
    void longLeagueStillGivesAFile()
    {
        test::TestDatabase database;
        QVERIFY(QDir(database.dir.path()).mkpath("MEKO"));
        TDM_SYS dmSys;
        TDM_DAT dmDat;
        TFKLW window(dmSys, dmDat, nullptr, database.programFolder(), StartOptions{.maildatei = true});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        test::fillMatch(window.context(), false);
        // "Kreisliga Nord " has 15 characters, and 20 repeats of it give the 300 that are checked
        // next.
        const QString liga = QStringLiteral("Kreisliga Nord ").repeated(20);
        QCOMPARE(liga.size(), 300);
        // The league is typed into the combo box's line edit, so the 300 characters arrive as user
        // input. The next check shows that the field keeps all of them.
        QLineEdit* feld = qobject_cast<QComboBox*>(window.control("f_liga"))->lineEdit();
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, liga);
        QCOMPARE(window.sheet().text("f_liga"), liga);
        // The home team with a line break is set on the sheet directly rather than typed.
        window.sheet().setText("f_Heimteam", QStringLiteral("Dart\nClub"));

        test::ModalAnswerer user;
        bool preview = false;
        user.otherWindow = [&](QWidget* w) {
            if (auto* p = qobject_cast<QPrintPreviewDialog*>(w)) {
                preview = true;
                p->reject();
            }
        };
        // remark question, print although the league does not fit its box, no mail
        user.answers << true << true << false;
        QTest::mouseClick(window.control("bt_druck"), Qt::LeftButton);
        // QTRY_VERIFY2 prints the questions asked so far if the preview never opens.
        QTRY_VERIFY2(preview, qPrintable(user.texts().join(" | ")));

        // The name is 236 characters of the league plus "_SPT5_Dart_Club.txt", which has 19
        // characters. The text is all ASCII, so 236 + 19 = 255 bytes, the usual file name limit.
        // The line break in the home team became the '_' between Dart and Club.
        const QString name = liga.left(236) + "_SPT5_Dart_Club.txt";
        QCOMPARE(name.toUtf8().size(), 255);
        // Hidden files are listed as well, so this proves that this one file is the only file left
        // in MEKO.
        QCOMPARE(QDir(database.programFolder() + "MEKO").entryList(QDir::Files | QDir::Hidden), QStringList{name});
        QFile datei(database.programFolder() + "MEKO/" + name);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        // The full 300-character league is in the record, even though the file name holds only
        // part of it.
        QCOMPARE(datei.readAll(), toWindows1252(resultRecord(window.sheet()) + "\r\n"));
        // The fit question for the league comes between the remark question and the mail offer,
        // and the third answer (false) declines the mail.
        QCOMPARE(user.texts(), (QStringList{"Wurden Spielerwechsel und sonstige Bemerkung eingetragen?\nDruck starten?",
                                            "Der Text „" + liga +
                                                "“ passt nicht ganz auf den Spielberichtsbogen. "
                                                "Trotzdem drucken?",
                                            "Ergebniss als Mail verschicken?"}));
    }

    // MEKO full, write-protected or missing: one box gives the reason in German (the
    // system's text only after it), no file is left and no report follows.
    void resultFileThatCannotBeWrittenSaysWhy_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        // The German reason comes first and the system's own text follows in parentheses.
        QTest::newRow("full disk") << "full"
                                   << "der Datenträger ist voll (No space left on device).";
        // Only the start of the message is compared further down, so for the read-only row
        // whatever system text follows is left unchecked.
        QTest::newRow("write-protected disk") << "read-only"
                                              << "der Datenträger ist schreibgeschützt";
        QTest::newRow("missing folder") << "missing"
                                        << "der Ordner %1MEKO fehlt (No such file or directory).";
    }
    void resultFileThatCannotBeWrittenSaysWhy()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        test::TestDatabase database;
        const QString meko = database.programFolder() + "MEKO";
        if (fault == "missing")
            reason = reason.arg(database.programFolder());
        if (fault != "missing") {
            QVERIFY(QDir().mkpath(meko));
            // A full or write-protected MEKO is made as a 4 KiB tmpfs mounted over the folder, and
            // mount needs root. For other users the two disk rows are skipped after the folder is
            // made.
            if (::geteuid() != 0)
                QSKIP("a full or read-only disk needs a tmpfs mount, which only root can make");
            // Both mounts are 4 KiB. The read-only one also gets ro, so any write into MEKO fails.
            QVERIFY(run("mount", {"-t", "tmpfs", "-o", fault == "full" ? "size=4k" : "ro,size=4k", "tmpfs", meko}));
        }
        // The guard unmounts on every way out of the test, including a failed QVERIFY, which
        // returns early, so no tmpfs stays mounted over the folder.
        const auto unmount = qScopeGuard([&] {
            if (fault != "missing")
                run("umount", {meko});
        });
        // Writes go straight through with no buffering, so the loop ends at the first write the
        // full tmpfs refuses and leaves the disk with no room for the result file.
        if (fault == "full") {
            QFile fuellung(meko + "/Fuellung");
            QVERIFY(fuellung.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            while (fuellung.write(QByteArray(512, 'x')) > 0) {}
        }
        // This snapshot holds the files present before the print: Fuellung when the disk is full,
        // nothing in the other cases. It is compared at the end to show that no new or partial
        // file was left.
        const QStringList vorher = QDir(meko).entryList(QDir::Files | QDir::Hidden);

        TDM_SYS dmSys;
        TDM_DAT dmDat;
        TFKLW window(dmSys, dmDat, nullptr, database.programFolder(), StartOptions{.maildatei = true});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        test::fillMatch(window.context(), false);
        test::ModalAnswerer user;
        bool preview = false;
        user.otherWindow = [&](QWidget* w) {
            if (auto* p = qobject_cast<QPrintPreviewDialog*>(w)) {
                preview = true;
                p->reject();
            }
        };
        // Only the remark question is answered. The second box is the error box, which the test
        // reads but does not answer.
        user.answers << true;
        QTest::mouseClick(window.control("bt_druck"), Qt::LeftButton);
        // The two boxes are the remark question and the error message.
        QTRY_COMPARE(user.boxes.size(), 2);
        const QString datei = meko + "/A1-Liga_SPT5_DartClub.txt";
        QVERIFY2(user.texts()[1].startsWith("Die Datei " + datei + " kann nicht geschrieben werden: " + reason),
                 qPrintable(user.texts()[1]));
        // The 300 ms wait gives a late box or preview time to appear. The checks after it show
        // that neither does.
        QTest::qWait(300);
        QCOMPARE(user.boxes.size(), 2);
        QVERIFY(!preview);
        QCOMPARE(QDir(meko).entryList(QDir::Files | QDir::Hidden), vorher);
    }
};

// QTEST_MAIN creates the QApplication that the window and the dialogs need, then runs every
// private slot in order.
QTEST_MAIN(TxtDateiFensterTest)
#include "guitest_txtdatei.moc"
