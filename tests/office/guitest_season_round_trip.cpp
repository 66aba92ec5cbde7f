// A new member's way round the season, each leg in its real window: typed at a match in
// KLW, mailed with the result through msmtp to the SMTP server on 127.0.0.1, the received
// message saved as an .eml and read into KLW Liga, confirmed by the official, exported
// with the next season data, and read by a second team's KLW, where the pass number now
// brings the name and nickname.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTreeWidget>

#include "data/dm_sys.h"
#include "office_fixture.h"
#include "output/dm_dat.h"
#include "platform/linux/sendmail_post.h"
#include "support/local_smtp.h"
#include "support/modal_answerer.h"
#include "window/mail/fo_mail.h"
#include "window/season_data_dialog.h"
#include "window/tfklw.h"

using namespace klw;
using test::column;

namespace {

// Types into the window's field as the user does and leaves it with `leave`.
void typeInto(TFKLW& window, ControlId name, const QString& text, Qt::Key leave = Qt::Key_Tab)
{
    auto* line = qobject_cast<QLineEdit*>(window.control(name));
    line->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), line);
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    for (QChar ch : text)  // umlauts too
        QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QTest::keyClick(line, leave);
}

// Leaving the match day sends the cursor to the league; from there on the user may go to
// the players.
void toThePlayers(TFKLW& window)
{
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.control("f_liga")->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), window.control("f_liga"));
}

QString textOf(TFKLW& window, ControlId name)
{
    return qobject_cast<QLineEdit*>(window.control(name))->text();
}

}  // namespace

class SeasonRoundTripTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    test::LocalSmtp smtp;

private slots:
    void initTestCase()
    {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        qputenv("CUPS_SERVER", QFile::encodeName(home.filePath("keine-cups.sock")));
        qputenv("HOME", QFile::encodeName(home.path()));  // the PDF goes to ~/PDF
        const QString failure = smtp.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void newMemberComesBackWithTheNextSeasonData()
    {
        test::OfficeFixture office;
        QVERIFY(office.makeSeason());

        // --- KLW at DC Löwen Bochum: match day 1 against DC Glückauf Witten, H1 a new member.
        const QString eml = office.inbox() + "/Ergebnis Spieltag 1.eml";
        {
            test::TestDatabase database;
            QVERIFY(QDir(database.dir.path()).mkpath("MEKO"));
            TDM_SYS dmSys;
            TDM_DAT dmDat;
            dmDat.makeMailService = [&] {
                return std::make_unique<SendmailPost>("/usr/sbin/sendmail", smtp.sendmailArguments(),
                                                      home.filePath("Adressbuch"));
            };
            TFKLW window(dmSys, dmDat, nullptr, database.programFolder(), StartOptions{.maildatei = true});
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            test::fillMatch(window.context(), false);
            Spielbogen& sheet = window.sheet();
            sheet.setText("f_spieltag", "1");
            sheet.setText("f_datum", "05.09.2026");
            sheet.setText("f_Heimteam", test::kLoewenName);
            sheet.setText("f_gastteam", test::kGlueckaufName);
            for (int i = 0; i < 6; ++i) {
                sheet.setText(kPlayerRows[i].passNr, QString::fromLatin1(test::kLoewen[i]));
                sheet.setText(kPlayerRows[i + 6].passNr, QString::fromLatin1(test::kGlueckauf[i]));
            }
            toThePlayers(window);
            typeInto(window, "f_h1pnr", "90001", Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), window.control("f_h1name"));
            typeInto(window, "f_h1name", "Jürgen Weiß");
            typeInto(window, "f_h1rname", "Öli", Qt::Key_Return);

            test::ModalAnswerer user;
            bool sent = false;
            user.otherWindow = [&](QWidget* w) {
                if (auto* save = qobject_cast<QFileDialog*>(w)) {
                    QTest::keyClick(save->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
                } else if (auto* mail = qobject_cast<TFO_FMAIL*>(w)) {
                    auto* to = qobject_cast<QLineEdit*>(mail->control("f_an"));
                    to->setFocus();
                    QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(to, "liga@meko.example");
                    // Clicked once this answer has returned, so that "Mail senden?" is answered too.
                    QTimer::singleShot(0, mail, [mail, &sent] {
                        QTest::mouseClick(mail->control("bt_senden"), Qt::LeftButton);
                        sent = true;
                    });
                }
            };
            user.answers << true << true << true << true;
            QTest::mouseClick(window.control("bt_pdf"), Qt::LeftButton);
            QTRY_VERIFY(sent);
            // The shipped A1-Liga plays doubles, which this sheet leaves open.
            QCOMPARE(user.texts(),
                     (QStringList{"2 Spiele haben noch kein Ergebnis. Trotzdem drucken?",
                                  "Wurden Spielerwechsel und sonstige Bemerkung eingetragen?\nDruck starten?",
                                  "Ergebniss als Mail verschicken?", "Mail senden?"}));
        }
        const QList<QByteArray> received = smtp.received(1);
        QCOMPARE(received.size(), 1);
        QCOMPARE(test::LocalSmtp::envelope(received[0]), QStringList{"liga@meko.example"});
        QFile saved(eml);
        QVERIFY(saved.open(QIODevice::WriteOnly));
        saved.write(received[0]);
        saved.close();

        // --- KLW Liga: the mail read in, the member confirmed, the season data exported.
        office.window.readIn({office.inbox()});
        QTableWidget* intake = office.table("Eingang");
        const QStringList files = column(intake, "Datei");
        // Each attachment is named with the mail: sender, subject and date.
        const QString mail = " aus der Mail von verein@club.example: KLW: A1-Liga Spieltag: 1 (";
        auto line = [&](const QString& file) {
            for (qsizetype i = 0; i < files.size(); ++i)
                if (files[i].startsWith(file + mail))
                    return i;
            return qsizetype(-1);
        };
        const qsizetype report = line("A1-Liga_1_DC Löwen Bochum.pdf");
        const qsizetype result = line("A1-Liga_SPT1_DCLöwenBochum.txt");
        const qsizetype members = line("A1-Liga_SPT1_DCLöwenBochum_Mitglieder.txt");
        QVERIFY2(report >= 0 && result >= 0 && members >= 0, qPrintable(files.join('\n')));
        // The A1-Liga plays doubles: its report has no room for a QR code.
        QCOMPARE(column(intake, "Ergebnis")[report], QStringLiteral("schon vorhanden"));
        QCOMPARE(column(intake, "Grund")[result], "Die Passnummer 90001 (H1) ist kein Mitglied: als neues Mitglied "
                                                  "von „DC Löwen Bochum“ zu bestätigen.");
        QCOMPARE(column(intake, "Grund")[members],
                 "Neues Mitglied 90001 Jürgen Weiß (DC Löwen Bochum, A1-Liga) wartet auf Bestätigung.");
        QTableWidget* waiting = office.table("Neue Mitglieder");
        QCOMPARE(column(waiting, "Passnummer"), QStringList{"90001"});
        QCOMPARE(column(waiting, "Vorname"), QStringList{"Jürgen"});
        QCOMPARE(column(waiting, "Rufname"), QStringList{"Öli"});
        QVERIFY(test::clickRow(waiting, {"90001"}));
        test::click(&office.window, "Bestätigen");
        QCOMPARE(waiting->rowCount(), 0);
        QCOMPARE(column(intake, "Ergebnis")[result], QStringLiteral("übernommen"));  // the held result counts now

        const QString seasonData = office.dir.path() + "/MEKO Saison 26-27.klwsaison";
        test::whenModal<QFileDialog>([&](QFileDialog* d) {
            d->selectFile(seasonData);
            static_cast<QDialog*>(d)->accept();
        });
        office.window.findChild<QAction*>("Saisondaten exportieren")->trigger();
        QTRY_VERIFY(QFile::exists(seasonData));
        office.window.close();

        // --- KLW at another team: the season data read, the pass number typed.
        test::TestDatabase database;
        TDM_SYS dmSys;
        TDM_DAT dmDat;
        TFKLW window(dmSys, dmDat, nullptr, database.programFolder());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        test::ModalAnswerer user;
        QStringList preview;
        user.otherWindow = [&](QWidget* modal) {
            if (auto* open = qobject_cast<QFileDialog*>(modal)) {
                test::chooseFile(open, seasonData);
            } else if (auto* dialog = qobject_cast<SeasonDataDialog*>(modal)) {
                for (int i = 0; i < dialog->changes()->topLevelItemCount(); ++i) {
                    const QTreeWidgetItem* kind = dialog->changes()->topLevelItem(i);
                    preview << kind->text(0);
                    for (int j = 0; j < kind->childCount(); ++j)
                        preview << "  " + kind->child(j)->text(0);
                }
                QTest::mouseClick(dialog->takeButton(), Qt::LeftButton);
            }
        };
        window.control("m_bemerkung")->setFocus();
        QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(user.texts(), QStringList{"Die Saisondaten 26/27 sind übernommen."});
        QVERIFY2(preview.contains("Mitglieder neu: 1") &&
                     preview.contains("  90001 Jürgen Weiß DC Löwen Bochum (A1-Liga)"),
                 qPrintable(preview.join('\n')));

        toThePlayers(window);
        typeInto(window, "f_h1pnr", "90001");
        QCOMPARE(textOf(window, "f_h1name"), QStringLiteral("Jürgen Weiß"));
        QCOMPARE(textOf(window, "f_h1rname"), QStringLiteral("Öli"));
    }
};

QTEST_MAIN(SeasonRoundTripTest)
#include "guitest_season_round_trip.moc"
