// The mail window driven with real key and mouse events: its look, the checks of the send
// button in their order, the address pickers, the attachments, a send in progress, a
// failed send and the titles of its boxes.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "output/dm_dat_mail.h"
#include "platform/linux/sendmail_post.h"
#include "support/checked_names.h"
#include "support/fakes.h"
#include "support/hostile_address_book.h"
#include "support/local_smtp.h"
#include "support/modal_answerer.h"
#include "support/scripted_post.h"
#include "window/mail/fo_mail.h"

using klw::Mail;
using klw::MailControlId;
using klw::TFO_FMAIL;

using klw::test::kFeindlich;
using klw::test::ungueltig;

// The mail control that has the focus after a check; nothing when the row does not look.
using Fokus = std::optional<MailControlId>;
// Registers the optional focus type with Qt's meta-type system, which QTest::addColumn<Fokus> and
// QFETCH need before a data row can hold it.
Q_DECLARE_METATYPE(Fokus)

class GuiTestFoMail : public QObject {
    Q_OBJECT

    klw::test::ScriptedScreen dialogs;
    // The window's data module; each test may replace its makeMailService factory, which the
    // window calls whenever it needs a mail service.
    klw::TDM_DAT_Mail dm;
    // Scripted mail service that the default factory copies; a test sets its lists, contacts or
    // send error before the click so the copy carries them.
    klw::test::ScriptedPost post;
    // Every mail a scripted service sends is appended here through the pointer that init gives the
    // post.
    QList<Mail> gesendet;
    std::unique_ptr<TFO_FMAIL> w;
    klw::test::LocalSmtp smtp;  // started by the first test that sends real mail
    // Keeps the local SMTP server to one start per run, however many rows send real mail.
    bool smtpLaeuft = false;

    // The program's own mail service, through msmtp to the SMTP server on 127.0.0.1, with
    // this address book; the server holds no mail yet.
    void echterVersand(const QByteArray& kontakte)
    {
        // Only the first call starts the server; a failed start fails the test with the server's
        // own message.
        if (!smtpLaeuft) {
            const QString fehler = smtp.start();
            QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
            smtpLaeuft = true;
        }
        // Empties the server's store so that received() later sees only mail from the current row.
        smtp.clear();
        // The vCard bytes go into Kontakte.vcf in this folder, and the same folder is handed to
        // SendmailPost as its address book path.
        const QString buch = smtp.folder() + "/Adressbuch";
        QDir().mkpath(buch);
        QFile f(buch + "/Kontakte.vcf");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kontakte);
        // The lambda captures buch by value, so it stays valid after this method returns; every
        // service made from now on sends through /usr/sbin/sendmail with the server's arguments.
        dm.makeMailService = [this, buch] {
            return std::make_unique<klw::SendmailPost>("/usr/sbin/sendmail", smtp.sendmailArguments(), buch);
        };
    }

    // qobject_cast yields nullptr when the control is not a T, so a wrong type shows up as a crash
    // at the first use rather than as a silent pass.
    template <typename T = QWidget> T* ctl(MailControlId name) { return qobject_cast<T*>(w->control(name)); }
    // The mail window with its real message boxes, in place of the scripted one.
    void mitEchtenBoxen()
    {
        // Without the scripted screen the window shows real QMessageBoxes, which a ModalAnswerer
        // must answer; the window made by init is destroyed here.
        w = std::make_unique<TFO_FMAIL>(nullptr, dm);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void leeren(MailControlId feld)
    {
        // Click, Ctrl+A, Delete: the click moves the focus into the field, so the selection and
        // deletion act on that field alone.
        QTest::mouseClick(ctl(feld), Qt::LeftButton);
        QTest::keyClick(ctl(feld), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ctl(feld), Qt::Key_Delete);
    }
    void tippen(MailControlId feld, const QString& text)
    {
        // The click gives the field the focus; keyClicks then adds the text at the cursor and does
        // not replace what is already there.
        QTest::mouseClick(ctl(feld), Qt::LeftButton);
        QTest::keyClicks(ctl(feld), text);
    }
    void klick(MailControlId knopf) { QTest::mouseClick(ctl(knopf), Qt::LeftButton); }
    void doppelklick(MailControlId liste, int zeile)
    {
        auto* lb = ctl<QListWidget>(liste);
        // Coordinates come from the row's rectangle and go to the viewport, because a QListWidget
        // takes its mouse events there; the first click selects the row, the double click picks
        // it.
        const QRect r = lb->visualItemRect(lb->item(zeile));
        QTest::mouseClick(lb->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(lb->viewport(), Qt::LeftButton, {}, r.center());
    }

private slots:
    void init()
    {
        // Clearing the scripted screen keeps texts() to the boxes of the current test.
        dialogs.shown.clear();
        dialogs.answers.clear();
        dialogs.file.clear();
        gesendet.clear();
        // A fresh post drops the lists, contacts and send error of the previous test; its gesendet
        // pointer has to be set again after the assignment.
        post = klw::test::ScriptedPost{};
        post.gesendet = &gesendet;
        // The service is a copy of post taken when the window asks for it, so changes to post
        // after that moment do not reach it.
        dm.makeMailService = [this] { return std::make_unique<klw::test::ScriptedPost>(post); };
        // Passing &dialogs makes the window use the scripted screen instead of real boxes.
        w = std::make_unique<TFO_FMAIL>(nullptr, dm, &dialogs);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    // Destroying the window lets the next init build a fresh one with empty fields.
    void cleanup() { w.reset(); }

    void lookOfTheWindow()
    {
        QCOMPARE(w->windowTitle(), "Mailversand");
        QCOMPARE(w->size(), QSize(701, 570));
        // Neither a close button nor minimise or maximise buttons may appear in the title bar.
        QVERIFY(!(w->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
        QCOMPARE(ctl("f_an")->geometry(), QRect(56, 15, 610, 21));
        QCOMPARE(ctl("f_memo")->geometry(), QRect(7, 105, 660, 350));
        QCOMPARE(ctl("bt_senden")->geometry(), QRect(228, 500, 150, 25));
        QCOMPARE(ctl<QAbstractButton>("bt_senden")->text(), "&Senden");
        QCOMPARE(ctl<QAbstractButton>("bt_close")->text(), "ende");
        QVERIFY(!ctl("lb_adressen")->isVisible());
        QVERIFY(!ctl("lb_adressencc")->isVisible());

        // The body lines are joined with "\n", so {"Hallo Elke Wittkamp", "", "Dart Club"} gives
        // the three-line text checked below.
        w->prefill({"KLW: A1-Liga Spieltag: 5", "elke@meko.example", {"Hallo Elke Wittkamp", "", "Dart Club"}});
        QCOMPARE(ctl<QLineEdit>("f_betreff")->text(), "KLW: A1-Liga Spieltag: 5");
        QCOMPARE(ctl<QLineEdit>("f_an")->text(), "elke@meko.example");
        QCOMPARE(ctl<QTextEdit>("f_memo")->toPlainText(), "Hallo Elke Wittkamp\n\nDart Club");
        QVERIFY(ctl<QLineEdit>("f_anhang")->text().isEmpty());

        // Escape does not close it; only "ende" does, without sending.
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(w->isVisible());
        klick("bt_close");
        QVERIFY(!w->isVisible());
        // Closing through "ende" sends nothing.
        QVERIFY(gesendet.isEmpty());
    }

    void checksOfTheSendButton_data()
    {
        QTest::addColumn<QString>("an");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QList<bool>>("antworten");
        QTest::addColumn<QStringList>("gezeigt");
        // An empty Fokus means the row does not check the focus.
        QTest::addColumn<Fokus>("fokus");  // where the focus goes; nothing when not checked
        QTest::addColumn<int>("versandt");
        QTest::addColumn<bool>("geschlossen");
        const QString leer = "Kein Anhang eingetragen, dennoch senden?";
        // A recipient of blanks counts as empty; only one box shows although the subject is empty
        // as well, so the recipient is checked first and the check stops there.
        QTest::newRow("recipient blanks only")
            << "   "
            << ""
            << "" << QList<bool>{} << QStringList{"Feld Empfänger muß gefüllt werden!"} << Fokus(MailControlId("f_an"))
            << 0 << false;
        QTest::newRow("subject empty") << "a@x.example"
                                       << "  "
                                       << "" << QList<bool>{} << QStringList{"Feld Betreff muß gefüllt werden!"}
                                       << Fokus(MailControlId("f_betreff")) << 0 << false;
        // Nein to the empty-attachment question puts the focus into the attachment field and sends
        // nothing.
        QTest::newRow("no attachment, Nein")
            << "a@x.example"
            << "B"
            << "" << QList<bool>{false} << QStringList{leer} << Fokus(MailControlId("f_anhang")) << 0 << false;
        // The first Ja answers the empty-attachment question, the second "Mail senden?"; one mail
        // goes out and the window closes.
        QTest::newRow("no attachment, Ja, Ja")
            << "a@x.example"
            << "B"
            << "" << QList<bool>{true, true} << QStringList{leer, "Mail senden?"} << Fokus() << 1 << true;
        // Nein to "Mail senden?" still closes the window, but sends nothing.
        QTest::newRow("Nein to Mail senden closes")
            << "a@x.example"
            << "B"
            << "" << QList<bool>{true, false} << QStringList{leer, "Mail senden?"} << Fokus() << 0 << true;
        // With a file picked, the empty-attachment question is skipped, so one answer is enough.
        QTest::newRow("attachment chosen, Ja") << "a@x.example"
                                               << "B" << KLW_SOURCE_DIR "/pictures/logo.jpg" << QList<bool>{true}
                                               << QStringList{"Mail senden?"} << Fokus() << 1 << true;
    }
    void checksOfTheSendButton()
    {
        QFETCH(QString, an);
        QFETCH(QString, subject);
        QFETCH(QString, datei);
        QFETCH(QList<bool>, antworten);
        QFETCH(Fokus, fokus);
        QFETCH(int, versandt);
        QFETCH(bool, geschlossen);
        tippen("f_an", an);
        tippen("f_betreff", subject);
        tippen("f_memo", "Zeile 1");
        // Return in the memo starts a second line, which gives the two-line body the sent mail
        // must carry.
        QTest::keyClick(ctl("f_memo"), Qt::Key_Return);
        QTest::keyClicks(ctl("f_memo"), "Zeile 2");
        // The path button takes its file from dialogs.file, and the field must then show exactly
        // that path.
        if (!datei.isEmpty()) {
            dialogs.file = datei;
            klick("bt_pfad1");
            QCOMPARE(ctl<QLineEdit>("f_anhang")->text(), datei);
        }
        for (bool a : antworten)
            dialogs.answers << a;

        klick("bt_senden");

        // QTEST compares the shown box texts with the row's "gezeigt" column.
        QTEST(dialogs.texts(), "gezeigt");
        if (fokus)
            QCOMPARE(QApplication::focusWidget(), ctl(*fokus));
        QCOMPARE(gesendet.size(), versandt);
        QCOMPARE(!w->isVisible(), geschlossen);
        if (versandt) {
            QCOMPARE(gesendet[0].to, an);
            QCOMPARE(gesendet[0].subject, subject);
            // The body goes out with "\r\n" between the lines and "\r\r" after the last one, as
            // this comparison fixes.
            QCOMPARE(gesendet[0].text, "Zeile 1\r\nZeile 2\r\r");
            QCOMPARE(gesendet[0].attachments, datei.isEmpty() ? QStringList() : QStringList{datei});
        }
    }

    void pickersFillTheRecipients()
    {
        post.listen["Kontakte"] = {"Hans Müller"};
        post.listen["Globales Adressbuch"] = {"Liga-Bearbeiter A1"};
        post.kontakte = QStringList{"hans@club.example", "  "};

        klick("bt_an");
        auto* lb = ctl<QListWidget>("lb_adressen");
        QVERIFY(lb->isVisible());
        // Three rows: the two list entries and the one contact that is not blank, so the contact "
        // " gets no row.
        QCOMPARE(lb->count(), 3);
        doppelklick("lb_adressen", 0);
        doppelklick("lb_adressen", 2);
        // Rows 0 and 2 are picked; the names are joined with ';' and no blank.
        QCOMPARE(ctl<QLineEdit>("f_an")->text(), "Hans Müller;hans@club.example");
        // A pick leaves the picker open, so several addresses can be chosen one after the other.
        QVERIFY(lb->isVisible());

        klick("bt_ancc");
        doppelklick("lb_adressencc", 1);
        QCOMPARE(ctl<QLineEdit>("f_ancc")->text(), "Liga-Bearbeiter A1");

        // A click on the window's free area hides both pickers.
        QTest::mouseClick(w.get(), Qt::LeftButton, {}, QPoint(650, 545));
        QVERIFY(!lb->isVisible());
        QVERIFY(!ctl("lb_adressencc")->isVisible());
        // Picking addresses raises no box at all.
        QVERIFY(dialogs.shown.isEmpty());
    }

    void pickerWithoutMailService()
    {
        // The explicit return type lets a lambda that only throws still convert to the factory's
        // type.
        dm.makeMailService = []() -> std::unique_ptr<klw::MailService> {
            throw std::runtime_error("kein Mailprogramm");
        };
        klick("bt_an");
        // The exception text is shown as it is, and the picker stays hidden.
        QCOMPARE(dialogs.texts(), QStringList{"kein Mailprogramm"});
        QVERIFY(!ctl("lb_adressen")->isVisible());
    }

    // Each chosen file is added behind the others; "ende" of the file dialog adds nothing, and
    // the bin button clears them all after asking.
    void filesAddUpAndClearing()
    {
        dialogs.file = "/tmp/erste.pdf";
        klick("bt_pfad1");
        dialogs.file = "/tmp/zweite datei.txt";
        klick("bt_pfad1");
        // Chosen files are joined with "; ", in the order they were chosen.
        QCOMPARE(ctl<QLineEdit>("f_anhang")->text(), "/tmp/erste.pdf; /tmp/zweite datei.txt");
        dialogs.file.clear();
        klick("bt_pfad1");  // cancelled
        QCOMPARE(ctl<QLineEdit>("f_anhang")->text(), "/tmp/erste.pdf; /tmp/zweite datei.txt");

        // A path typed by hand counts as well.
        tippen("f_anhang", ";  ");
        // The hand-typed ";  " is not doubled: the third path follows after one "; ", as the
        // comparison below shows.
        dialogs.file = "/tmp/dritte.pdf";
        klick("bt_pfad1");
        QCOMPARE(ctl<QLineEdit>("f_anhang")->text(), "/tmp/erste.pdf; /tmp/zweite datei.txt; /tmp/dritte.pdf");

        // Nein to the clear question keeps all three paths; only the second click, answered Ja,
        // empties the field.
        dialogs.answers << false;
        klick("bt_leeren");
        QCOMPARE(ctl<QLineEdit>("f_anhang")->text(), "/tmp/erste.pdf; /tmp/zweite datei.txt; /tmp/dritte.pdf");
        dialogs.answers << true;
        klick("bt_leeren");
        QVERIFY(ctl<QLineEdit>("f_anhang")->text().isEmpty());
        QCOMPARE(dialogs.texts(), QStringList(2, "Sollen wirklich alle Anhänge aus der Mail gelöscht werden?"));
    }

    // The attachments handed in by the caller and one chosen in the window go out in order;
    // one that has gone by the time of sending stops the send with a box.
    void attachmentsAtSending_data()
    {
        QTest::addColumn<bool>("einerWeg");
        QTest::newRow("all there: sent in order") << false;
        QTest::newRow("one gone: a box, nothing sent") << true;
    }
    void attachmentsAtSending()
    {
        QFETCH(bool, einerWeg);
        // The files are created empty; only their existence at the time of sending matters.
        QTemporaryDir dir;
        const QStringList pfade{dir.filePath("Spielbericht.pdf"), dir.filePath("A1-Liga_SPT5_DartClub.txt"),
                                dir.filePath("Foto.jpg")};
        for (const QString& p : pfade) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The fourth member of the prefill holds the attachments handed in by the caller; they
        // fill the field before any file is chosen.
        w->prefill({"KLW: A1-Liga Spieltag: 5", "elke@meko.example", {"Hallo"}, {pfade[0], pfade[1]}});
        QCOMPARE(ctl<QLineEdit>("f_anhang")->text(), pfade[0] + "; " + pfade[1]);
        dialogs.file = pfade[2];
        klick("bt_pfad1");
        // The middle file is removed only after it is listed in the field, so the window finds it
        // missing only while sending.
        if (einerWeg)
            QVERIFY(QFile::remove(pfade[1]));
        dialogs.answers << true;

        klick("bt_senden");

        if (einerWeg) {
            // The error box names the missing path; the text ends its first line with "\n\r", as
            // this comparison fixes.
            QCOMPARE(dialogs.texts(), QStringList{"Der Anhang \"" + pfade[1] +
                                                  "\" ist nicht mehr vorhanden.\n\rDie Mail wurde nicht gesendet."});
            QCOMPARE(dialogs.shown.last().kind, klw::test::Shown::Error);
            QVERIFY(gesendet.isEmpty());
            QVERIFY(w->isVisible());
        } else {
            QCOMPARE(dialogs.texts(), QStringList{"Mail senden?"});
            QCOMPARE(gesendet.size(), 1);
            QCOMPARE(gesendet[0].attachments, pfade);
            QVERIFY(!w->isVisible());
        }
    }

    // While the mail program works, the window is disabled under a busy cursor and the event
    // loop goes on; afterwards the window takes input again.
    void busyWhileTheMailProgramRuns()
    {
        QTemporaryDir dir;
        const QString weiter = dir.filePath("weiter");
        const QString programm = dir.filePath("sendmail");
        {
            QFile f(programm);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The script reads all of its input and then waits until the file weiter exists, so
            // the send stays in progress until the timer creates that file.
            f.write("#!/bin/sh\ncat >/dev/null\nwhile [ ! -e '" + weiter.toUtf8() + "' ]; do sleep 0.05; done\n");
        }
        QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The lambda captures by reference, which is fine because dir and programm outlive the
        // click that uses the service.
        dm.makeMailService = [&] { return std::make_unique<klw::SendmailPost>(programm, QStringList(), dir.path()); };

        bool gesehen = false;
        bool gesperrt = false;
        Qt::CursorShape zeiger = Qt::ArrowCursor;
        QTimer nachsehen;
        // The timer checks every 20 ms; gesehen makes it act just once, so the window's state is
        // recorded at a single moment.
        connect(&nachsehen, &QTimer::timeout, this, [&] {
            if (dialogs.shown.isEmpty() || gesehen)
                return;  // "Mail senden?" not answered yet
            gesehen = true;
            // The state is taken while the script still waits, that is, during the send.
            gesperrt = !w->isEnabled();
            zeiger = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
            QTest::mouseClick(ctl("bt_senden"), Qt::LeftButton);  // ignored while disabled
            // Creating weiter lets the script finish, which ends the send.
            QFile(weiter).open(QIODevice::WriteOnly);
        });
        nachsehen.start(20);
        tippen("f_an", "a@x.example");
        tippen("f_betreff", "B");
        dialogs.answers << true << true;

        klick("bt_senden");

        // gesehen is already true when the click returns, so the timer ran while the click was
        // still being handled, inside the event loop the send keeps running.
        QVERIFY(gesehen);
        QVERIFY(gesperrt);
        QCOMPARE(zeiger, Qt::WaitCursor);
        // After the send the busy cursor is gone and the window is enabled again.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(w->isEnabled());
        QCOMPARE(dialogs.texts(), (QStringList{"Kein Anhang eingetragen, dennoch senden?", "Mail senden?"}));
        QVERIFY(!w->isVisible());
    }

    // The window's own boxes carry the application title of the main window that owns it.
    void boxesCarryTheMainWindowsTitle()
    {
        // The box title comes from the owner's icon text, not from its window title, as the
        // comparison of "KLW_A1-Liga" shows.
        QWidget hauptfenster;
        hauptfenster.setWindowTitle("Spielberichtsbogen des MEKO e. V. - Version: 1.0.0.0");
        hauptfenster.setWindowIconText("KLW_A1-Liga");
        hauptfenster.show();
        dm.makeMailService = []() -> std::unique_ptr<klw::MailService> {
            throw std::runtime_error("kein Mailprogramm");
        };
        TFO_FMAIL fenster(&hauptfenster, dm);  // with its real message boxes
        fenster.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        // The ModalAnswerer records the real box and closes it, so the click below returns.
        klw::test::ModalAnswerer antworten;
        QTest::mouseClick(fenster.control("bt_an"), Qt::LeftButton);
        QCOMPARE(antworten.boxes.size(), 1);
        QCOMPARE(antworten.boxes[0].title, "KLW_A1-Liga");
        QCOMPARE(antworten.boxes[0].text, "kein Mailprogramm");
    }

    // A hostile address book entry picked with the mouse refuses the mail with one box naming
    // it: msmtp is not run, the SMTP server takes nothing, the window keeps its fields. With
    // the entry removed, the mail goes out to its visible recipients alone.
    void hostileVCardPickedInTheWindow_data()
    {
        QTest::addColumn<MailControlId>("picker");
        QTest::addColumn<QString>("eintrag");  // as the picker lists it
        QTest::addColumn<QString>("gezeigt");  // the entry as the box names it
        // The address carries line breaks that would add a Bcc header; the qp version below uses
        // CR LF.
        const QString plain = "\"a\nBcc: x@y\nX: \"@club.example";
        const QString qp = "\"a\r\nBcc: x@y\r\nX: \"@club.example";
        // The box shows line breaks as ␊ and ␍; a pick by name is shown as "Name <address>".
        QTest::newRow("plain, name into An") << MailControlId("bt_an") << "Feind"
                                             << "Feind <\"a␊Bcc: x@y␊X: \"@club.example>";
        QTest::newRow("plain, address into CC")
            << MailControlId("bt_ancc") << plain << "\"a␊Bcc: x@y␊X: \"@club.example";
        QTest::newRow("quoted-printable, name into CC") << MailControlId("bt_ancc") << "Feind QP"
                                                        << "Feind QP <\"a␍␊Bcc: x@y␍␊X: \"@club.example>";
        QTest::newRow("quoted-printable, address into An")
            << MailControlId("bt_an") << qp << "\"a␍␊Bcc: x@y␍␊X: \"@club.example";
    }
    void hostileVCardPickedInTheWindow()
    {
        QFETCH(MailControlId, picker);
        QFETCH(QString, eintrag);
        QFETCH(QString, gezeigt);
        // Sending goes through the real sendmail path to the local server, with the hostile
        // address book.
        echterVersand(kFeindlich);
        mitEchtenBoxen();
        const bool kopie = picker == "bt_ancc";
        const MailControlId feld = kopie ? MailControlId("f_ancc") : MailControlId("f_an");
        const MailControlId liste = kopie ? MailControlId("lb_adressencc") : MailControlId("lb_adressen");

        klick(picker);
        // The rows are gathered as the picker shows them, so the hostile entry is found by its
        // text and not by a fixed index.
        const QStringList eintraege = [&] {
            QStringList r;
            for (int i = 0; i < ctl<QListWidget>(liste)->count(); ++i)
                r << ctl<QListWidget>(liste)->item(i)->text();
            return r;
        }();
        QVERIFY2(eintraege.contains(eintrag), qPrintable(eintraege.join(" | ")));
        doppelklick(liste, int(eintraege.indexOf(eintrag)));
        QTest::mouseClick(w.get(), Qt::LeftButton, {}, QPoint(650, 545));  // the picker closes
        // The first row is the harmless "Kapitän" entry, which the second send uses.
        QCOMPARE(eintraege.first(), "Kapitän");
        // In the CC rows a valid recipient is typed into "An:", so the hostile CC entry is the
        // only fault.
        if (kopie)
            tippen("f_an", "kapitaen@club.example");
        tippen("f_betreff", "Ergebnis");
        const QString an = ctl<QLineEdit>("f_an")->text();
        const QString cc = ctl<QLineEdit>("f_ancc")->text();
        // The field holds the picked entry exactly as the picker listed it.
        QCOMPARE(kopie ? cc : an, eintrag);

        klw::test::ModalAnswerer antworten;
        antworten.answers << true;  // no attachment: send anyway
        klick("bt_senden");

        QCOMPARE(antworten.texts(), (QStringList{"Kein Anhang eingetragen, dennoch senden?", ungueltig(gezeigt)}));
        QVERIFY(w->isVisible());
        QCOMPARE(ctl<QLineEdit>("f_an")->text(), an);
        QCOMPARE(ctl<QLineEdit>("f_ancc")->text(), cc);
        QCOMPARE(ctl<QLineEdit>("f_betreff")->text(), "Ergebnis");
        // The refused mail never reached the server.
        QVERIFY(smtp.received().isEmpty());

        leeren(feld);
        if (!kopie) {
            klick("bt_an");
            doppelklick("lb_adressen", 0);  // "Kapitän"
            QTest::mouseClick(w.get(), Qt::LeftButton, {}, QPoint(650, 545));
            QCOMPARE(ctl<QLineEdit>("f_an")->text(), "Kapitän");
        }
        // Two Ja: one for the empty-attachment question, one for "Mail senden?".
        antworten.answers << true << true;
        klick("bt_senden");
        QVERIFY(!w->isVisible());
        const QList<QByteArray> empfangen = smtp.received(1);
        QCOMPARE(empfangen.size(), 1);
        QCOMPARE(klw::test::LocalSmtp::envelope(empfangen[0]), QStringList{"kapitaen@club.example"});
    }

    // A line break typed or pasted into "An:" or "CC:" (a paste may make it a blank; the
    // entry is refused either way) gives the same one box; the SMTP server takes nothing.
    void hostileTextTypedIntoTheWindow_data()
    {
        QTest::addColumn<MailControlId>("feld");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("eingefuegt");
        QTest::newRow("An: a line feed") << MailControlId("f_an") << "a@club.example"
                                         << "\nBcc: x@y";
        QTest::newRow("CC: CR LF") << MailControlId("f_ancc") << "b@club.example"
                                   << "\r\nBcc: x@y\r\n";
    }
    void hostileTextTypedIntoTheWindow()
    {
        QFETCH(MailControlId, feld);
        QFETCH(QString, getippt);
        QFETCH(QString, eingefuegt);
        echterVersand(kFeindlich);
        mitEchtenBoxen();
        if (feld == "f_ancc")
            tippen("f_an", "kapitaen@club.example");
        tippen(feld, getippt);
        // The break arrives through the clipboard and Ctrl+V, just as a user's paste would.
        QApplication::clipboard()->setText(eingefuegt);
        QTest::keyClick(ctl(feld), Qt::Key_V, Qt::ControlModifier);
        tippen("f_betreff", "Ergebnis");
        const QString gefuellt = ctl<QLineEdit>(feld)->text();
        // The line edit may keep the break or turn it into a blank; both are accepted, since the
        // window refuses the entry in either case.
        QVERIFY2(gefuellt.startsWith(getippt + (eingefuegt.startsWith('\r') ? "\r" : "\n")) ||
                     gefuellt.startsWith(getippt + " "),
                 qPrintable(gefuellt));

        klw::test::ModalAnswerer antworten;
        antworten.answers << true;
        klick("bt_senden");

        // The entry as the field holds it, without the blanks around it; line breaks shown.
        const QString gezeigt = QString(gefuellt).replace('\n', u'␊').replace('\r', u'␍').trimmed();
        QCOMPARE(antworten.texts(), (QStringList{"Kein Anhang eingetragen, dennoch senden?", ungueltig(gezeigt)}));
        QVERIFY(w->isVisible());
        QCOMPARE(ctl<QLineEdit>(feld)->text(), gefuellt);
        QVERIFY(smtp.received().isEmpty());
    }

    // A failed hand-over shows its reason; the window stays open with everything typed.
    void failedSendKeepsTheWindow()
    {
        // The scripted post fails its send with this text, after every check of the window has
        // passed.
        post.sendeFehler = "Das Mailprogramm meldet einen Fehler (75)";
        // "Niemand" has no '@', yet no box shows before the send, so the window does not check the
        // recipient's form here.
        tippen("f_an", "Niemand");
        tippen("f_ancc", "c@x.example");
        tippen("f_betreff", "B");
        tippen("f_memo", "Text");
        dialogs.answers << true << true;
        klick("bt_senden");
        // The failure shows as an error box with the service's text unchanged.
        QCOMPARE(dialogs.shown.last().kind, klw::test::Shown::Error);
        QCOMPARE(dialogs.shown.last().text, "Das Mailprogramm meldet einen Fehler (75)");
        QVERIFY(w->isVisible());
        QCOMPARE(ctl<QLineEdit>("f_an")->text(), "Niemand");
        QCOMPARE(ctl<QLineEdit>("f_ancc")->text(), "c@x.example");
        QCOMPARE(ctl<QTextEdit>("f_memo")->toPlainText(), "Text");
    }
};

QTEST_MAIN(GuiTestFoMail)
#include "guitest_fo_mail.moc"
