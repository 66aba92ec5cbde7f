// Mails taken into the season: a mail as KLW itself builds it (result file and members file
// attached), saved as .eml; a mailbox of such mails; and hostile mails, each refused with
// its German reason while nothing is stored and nothing is written beside the season file.

#include <QBuffer>
#include <QDirIterator>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTest>

#include "output/member_list.h"
#include "platform/linux/sendmail_post.h"
#include "sample_season.h"
#include "season/intake_outcome.h"
#include "season/query.h"
#include "support/saved_mails.h"

using klw::season::IntakeLine;
using klw::season::Outcome;
using klw::test::FilledSheet;
using klw::test::SampleSeason;

namespace {

const QString kSender = QStringLiteral("Dart Club <heim@dartclub.invalid>");

// The mail as KLW sends it, with the sender's From line that the mail program adds, as
// a mail program saves it.
QByteArray klwMail(const QString& folder, const QString& subject, const QStringList& attachments)
{
    klw::SendmailPost post(QStringLiteral("/bin/true"), {}, folder + QStringLiteral("/Adressbuch"));
    const QByteArray built = post.message(klw::Mail{
        subject, QStringLiteral("liga@meko.invalid"), {}, QStringLiteral("Anbei der Spielbericht."), attachments});
    return "From: " + kSender.toUtf8() + "\r\n" + built;
}

QString writeAttachment(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder + QLatin1Char('/') + name;
    if (!klw::test::writeFile(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

int storedRecords(klw::season::SeasonFile& season)
{
    return klw::season::firstValue(season.db(), QStringLiteral("select count(*) from eingang")).toInt();
}

// Every file under the folder, with its size.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files << it.filePath();
    }
    files.sort();
    return files;
}

}  // namespace

class TestMailIntake : public QObject {
    Q_OBJECT

private slots:
    // The result file of KLW's own mail is taken for its fixture and named with the mail;
    // the members file beside it waits for the members. The name stays with the record.
    void klwMailIsTaken()
    {
        SampleSeason s;
        const FilledSheet sheet;
        const QString folder = s.dir.path();
        const QString report =
            writeAttachment(folder, "A1-Liga_SPT5_DartClub.txt", sheet.resultFile().records[0].content);
        const QString members =
            writeAttachment(folder, "A1-Liga_SPT5_Dart Club_Mitglieder.txt",
                            klw::membersFileBytes({{"99501", "Hans", "Meier", "Hansi", "Dart Club", "A1-Liga"}}));
        const QString eml = folder + "/Spielbericht.eml";
        QVERIFY(klw::test::writeFile(
            eml, klwMail(folder, QStringLiteral("Spielbericht 5. Spieltag – Dart Club"), {report, members})));

        const std::vector<IntakeLine> lines = klw::season::takeIncomingPath(s.season, eml);
        QCOMPARE(lines.size(), size_t(2));
        static const QRegularExpression named(
            "^A1-Liga_SPT5_DartClub\\.txt aus der Mail von Dart Club <heim@dartclub\\.invalid>: "
            "Spielbericht 5\\. Spieltag – Dart Club \\(\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d\\)$");
        QVERIFY2(named.match(lines[0].name).hasMatch(), qPrintable(lines[0].name));
        QCOMPARE(lines[0].outcome.outcome, Outcome::Taken);
        QCOMPARE(lines[0].outcome.fixtureId, s.fixtureId(5));
        QVERIFY(lines[1].name.startsWith("A1-Liga_SPT5_Dart Club_Mitglieder.txt aus der Mail von Dart Club"));
        QCOMPARE(lines[1].outcome.outcome, Outcome::Taken);
        QVERIFY2(lines[1].outcome.reason.contains("wartet auf Bestätigung"), qPrintable(lines[1].outcome.reason));
        QCOMPARE(klw::season::firstValue(s.season.db(), "select dateiname from eingang").toString(), lines[0].name);
        QCOMPARE(klw::season::takenRecord(s.season, s.fixtureId(5)), sheet.resultFile().records[0].read.record);

        // The same mail again changes nothing.
        const std::vector<IntakeLine> again = klw::season::takeIncomingPath(s.season, eml);
        QCOMPARE(again[0].outcome.outcome, Outcome::AlreadyThere);
        QCOMPARE(storedRecords(s.season), 1);
    }

    // A mailbox of KLW's mails, one per match day and a mail without attachment among them:
    // every report is taken in the order of the mails, the mail without one is named.
    void mailboxOfKlwMails()
    {
        SampleSeason s;
        const QString folder = s.dir.path();
        std::vector<QByteArray> mails;
        for (int day : {5, 6, 7}) {
            const FilledSheet sheet([day](klw::Spielbogen& b) {
                b.setText("f_spieltag", QString::number(day));
                if (day == 6) {
                    b.setText("f_Heimteam", "Bulls Eye");
                    b.setText("f_gastteam", "Dart Club II");
                }
            });
            const QString report =
                writeAttachment(folder, QStringLiteral("SPT%1.txt").arg(day), sheet.resultFile().records[0].content);
            mails.push_back(klwMail(folder, QStringLiteral("Spieltag %1").arg(day), {report}));
            if (day == 6)
                mails.push_back(klwMail(folder, QStringLiteral("Nachfrage"), {}));
        }
        const QString box = folder + "/Liga.mbox";
        QVERIFY(klw::test::writeFile(box, klw::test::mailbox(mails)));

        const std::vector<IntakeLine> lines = klw::season::takeIncomingPath(s.season, box);
        QStringList names, outcomes;
        for (const IntakeLine& l : lines) {
            names << l.name.section(QStringLiteral(" ("), 0, 0);
            outcomes << klw::season::outcomeName(l.outcome.outcome);
        }
        QCOMPARE(names, (QStringList{"SPT5.txt aus der Mail von Dart Club <heim@dartclub.invalid>: Spieltag 5",
                                     "SPT6.txt aus der Mail von Dart Club <heim@dartclub.invalid>: Spieltag 6",
                                     "Mail von Dart Club <heim@dartclub.invalid>: Nachfrage",
                                     "SPT7.txt aus der Mail von Dart Club <heim@dartclub.invalid>: Spieltag 7"}));
        QCOMPARE(outcomes.at(2), QStringLiteral("abgelehnt"));
        QVERIFY(lines[2].outcome.reason.endsWith("wird nicht gelesen: Die Mail hat keinen Anhang."));
        QCOMPARE(storedRecords(s.season), 3);
    }

    // The report of a league with doubles carries no QR code. Mailed beside the result
    // file it is no fault of the mail: "schon vorhanden", and nothing is stored for it.
    // Mailed alone, it is refused as any file without a code.
    void reportWithoutCodeBesideTheResultFile()
    {
        SampleSeason s;
        const FilledSheet sheet;
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&pdf);
            QPainter painter(&writer);
            painter.drawText(QPointF(100, 100), QStringLiteral("Spielberichtsbogen mit Doppel"));
        }
        const klw::test::SavedAttachment report{"A1-Liga_5_Dart Club.pdf", pdf.data(), "application/pdf"};
        const klw::test::SavedAttachment result{"A1-Liga_SPT5_DartClub.txt", sheet.resultFile().records[0].content};
        const QString both = s.dir.path() + "/beide.eml", alone = s.dir.path() + "/allein.eml";
        QVERIFY(klw::test::writeFile(both, klw::test::savedMail(kSender, "Spieltag 5", {report, result})));
        QVERIFY(klw::test::writeFile(alone, klw::test::savedMail(kSender, "Nur der Bericht", {report})));

        const std::vector<IntakeLine> lines = klw::season::takeIncomingPath(s.season, both);
        QCOMPARE(lines.size(), size_t(2));
        QCOMPARE(lines[0].outcome.outcome, Outcome::AlreadyThere);
        QCOMPARE(lines[0].outcome.reason, QStringLiteral("Der Spielbericht trägt keinen QR-Code; das Ergebnis kam mit "
                                                         "der Ergebnisdatei derselben Mail."));
        QCOMPARE(lines[1].outcome.outcome, Outcome::Taken);
        QCOMPARE(storedRecords(s.season), 1);

        const std::vector<IntakeLine> refused = klw::season::takeIncomingPath(s.season, alone);
        QCOMPARE(refused.size(), size_t(1));
        QCOMPARE(refused[0].outcome.outcome, Outcome::Refused);
        QCOMPARE(refused[0].outcome.reason, QStringLiteral("In der Datei ist kein QR-Code zu lesen."));
    }

    void hostileMailStoresNothing_data()
    {
        QTest::addColumn<QByteArray>("mail");
        QTest::addColumn<QString>("reason");
        const auto with = [](const QString& name) {
            return klw::test::savedMail(kSender, "Bericht", {{name, "Liga=A1-Liga\r\n"}});
        };
        QTest::newRow("path") << with("../../eingeschleust.txt")
                              << "Der Name des Anhangs „../../eingeschleust.txt“ enthält einen Pfad.";
        QTest::newRow("absolute path") << with("/tmp/eingeschleust.txt")
                                       << "Der Name des Anhangs „/tmp/eingeschleust.txt“ enthält einen Pfad.";
        QTest::newRow("two dots") << with("..") << "Der Name des Anhangs „..“ enthält „..“.";
        QTest::newRow("control character")
            << with(QStringLiteral("eingeschleust\x1b[2J.txt"))
            << "Der Name des Anhangs „eingeschleust\uFFFD[2J.txt“ enthält ein Steuerzeichen.";
        QByteArray broken = with("a.txt");
        broken.chop(4);
        QTest::newRow("broken structure") << broken
                                          << "Der Aufbau der Mail ist beschädigt: Der mehrteilige Inhalt "
                                             "(multipart/mixed) endet nicht mit seiner Grenze.";
    }
    // Refused in one line that names the mail; no record is stored, and the folders of the
    // season and the mail hold the same files as before.
    void hostileMailStoresNothing()
    {
        QFETCH(QByteArray, mail);
        QFETCH(QString, reason);
        SampleSeason s;
        QTemporaryDir inbox;
        const QString eml = inbox.filePath("Bericht.eml");
        QVERIFY(klw::test::writeFile(eml, mail));
        const QStringList before = filesUnder(s.dir.path()) + filesUnder(inbox.path());

        const std::vector<IntakeLine> lines = klw::season::takeIncomingPath(s.season, eml);
        QCOMPARE(lines.size(), size_t(1));
        const QString named = "Mail von Dart Club <heim@dartclub.invalid>: Bericht (14.12.2026 20:15)";
        QCOMPARE(lines[0].name, named);
        QCOMPARE(lines[0].outcome.outcome, Outcome::Refused);
        QCOMPARE(lines[0].outcome.reason, named + " wird nicht gelesen: " + reason);
        QCOMPARE(storedRecords(s.season), 0);
        QCOMPARE(filesUnder(s.dir.path()) + filesUnder(inbox.path()), before);
        QVERIFY(!QFile::exists("/tmp/eingeschleust.txt"));
        QVERIFY(!QFile::exists(QDir(inbox.path()).absoluteFilePath("../../eingeschleust.txt")));
    }
};

QTEST_MAIN(TestMailIntake)
#include "test_mail_intake.moc"
