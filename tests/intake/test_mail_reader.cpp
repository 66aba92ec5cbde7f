// Saved mails read back: sender, subject, date and every attachment's name and bytes; a
// mailbox split into its mails with the quoting of "From " lines undone; a mail with a
// hostile or oversized attachment or a broken structure refused with its German reason
// while the other mails of its mailbox are read; a mail of 100 MB read within seconds.

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "intake/incoming.h"
#include "intake/mail_reader.h"
#include "support/saved_mails.h"

using klw::intake::readMail;
using klw::intake::ReadMail;
using klw::test::SavedAttachment;
using klw::test::savedMail;

namespace {

const QString kSender = QStringLiteral("Dart Club <heim@dartclub.invalid>");
const QString kSubject = QStringLiteral("Spielbericht 5. Spieltag – Dart Club : Bulls Eye");
const QString kNamed = QStringLiteral(
    "Mail von Dart Club <heim@dartclub.invalid>: Spielbericht 5. Spieltag – Dart Club : Bulls Eye (14.12.2026 20:15)");

QByteArray everyByte()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes.repeated(3);
}

std::vector<ReadMail> readBox(const QByteArray& box)
{
    std::vector<ReadMail> mails;
    klw::intake::readMailbox(box, [&](const ReadMail& mail) { mails.push_back(mail); });
    return mails;
}

// A mail of `depth` multipart bodies, each inside the one before.
QByteArray nestedMail(int depth)
{
    QByteArray mail = "From: a@b.invalid\r\nSubject: Tief\r\n";
    for (int i = 0; i < depth; ++i)
        mail += "Content-Type: multipart/mixed; boundary=\"b" + QByteArray::number(i) + "\"\r\n\r\n--b" +
                QByteArray::number(i) + "\r\n";
    mail += "Content-Type: text/plain\r\n\r\nx\r\n";
    for (int i = depth - 1; i >= 0; --i)
        mail += "--b" + QByteArray::number(i) + "--\r\n";
    return mail;
}

}  // namespace

class MailReaderTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Sender, subject (an encoded word), date and each attachment as it was put in.
    void mailIsReadWithItsAttachments()
    {
        const QByteArray report = "Liga=A1-Liga\r\nSpieltag=5\r\n";
        const ReadMail mail =
            readMail(savedMail(kSender, kSubject,
                               {{"A1-Liga_SPT5_Dart Club.txt", report, "text/plain"},
                                {QStringLiteral("Bericht März.pdf"), everyByte(), "application/pdf"}}));
        QCOMPARE(mail.refusal, QString());
        QCOMPARE(mail.sender, kSender);
        QCOMPARE(mail.subject, kSubject);
        QCOMPARE(mail.date, QStringLiteral("14.12.2026 20:15"));
        QCOMPARE(klw::intake::mailName(mail), kNamed);
        QCOMPARE(mail.attachments.size(), size_t(2));
        QCOMPARE(mail.attachments[0].fileName, QStringLiteral("A1-Liga_SPT5_Dart Club.txt"));
        QCOMPARE(mail.attachments[0].bytes, report);
        QCOMPARE(mail.attachments[1].fileName, QStringLiteral("Bericht März.pdf"));
        QCOMPARE(mail.attachments[1].bytes, everyByte());
    }

    // Three mails in a mailbox, in order. A line of an attachment that began with "From "
    // or ">From " comes back as it was, and the mailbox's blank line is not the mail's.
    void mailboxIsSplitAndUnquoted()
    {
        const QByteArray quotedLines = "Zeile 1\r\nFrom the board\r\n>From quoted\r\n>>From twice\r\nEnde";
        const QByteArray box = klw::test::mailbox(
            {savedMail(kSender, "Erste", {{"a.txt", "1"}}),
             savedMail(kSender, "Zweite", {{"b.txt", quotedLines, "text/plain", false}}),
             savedMail(QStringLiteral("Bulls Eye Mülheim <gast@bulls.invalid>"), "Dritte", {{"c.txt", "3"}})});
        QVERIFY(box.contains("\n>From the board") && box.contains("\n>>From quoted"));
        const std::vector<ReadMail> mails = readBox(box);
        QCOMPARE(mails.size(), size_t(3));
        QStringList subjects;
        for (const ReadMail& m : mails) {
            QCOMPARE(m.refusal, QString());
            subjects << m.subject;
        }
        QCOMPARE(subjects, (QStringList{"Erste", "Zweite", "Dritte"}));
        QCOMPARE(mails[1].attachments.front().bytes, quotedLines);
        // A sender's name in 8-bit UTF-8, not as an encoded word, as some mail programs write it.
        QCOMPARE(mails[2].sender, QStringLiteral("Bulls Eye Mülheim <gast@bulls.invalid>"));
        QCOMPARE(mails[2].attachments.front().bytes, QByteArray("3"));
    }

    void hostileMailIsRefused_data()
    {
        QTest::addColumn<QByteArray>("mail");
        QTest::addColumn<QString>("reason");
        const auto with = [](const QString& name) { return savedMail(kSender, kSubject, {{name, "x"}}); };
        QTest::newRow("path") << with("../../../etc/cron.d/klw")
                              << "Der Name des Anhangs „../../../etc/cron.d/klw“ enthält einen Pfad.";
        QTest::newRow("Windows path") << with("C:\\Windows\\klw.txt")
                                      << "Der Name des Anhangs „C:\\Windows\\klw.txt“ enthält einen Pfad.";
        QTest::newRow("two dots") << with("..bericht.txt") << "Der Name des Anhangs „..bericht.txt“ enthält „..“.";
        QTest::newRow("control character") << with(QStringLiteral("bericht\x01.txt"))
                                           << "Der Name des Anhangs „bericht\uFFFD.txt“ enthält ein Steuerzeichen.";
        QTest::newRow("line break") << with(QStringLiteral("a\r\nb.txt"))
                                    << "Der Name des Anhangs „a\uFFFD\uFFFDb.txt“ enthält ein Steuerzeichen.";
        QTest::newRow("empty name") << with(QString()) << "Ein Anhang der Mail hat keinen Namen.";
        QTest::newRow("no attachment") << savedMail(kSender, kSubject, {}) << "Die Mail hat keinen Anhang.";
        QByteArray unclosed = with("a.txt");
        unclosed.chop(QByteArray("--\r\n").size());
        QTest::newRow("multipart never closed") << unclosed
                                                << "Der Aufbau der Mail ist beschädigt: Der mehrteilige Inhalt "
                                                   "(multipart/mixed) endet nicht mit seiner Grenze.";
        QByteArray noBoundary = with("a.txt");
        noBoundary.replace("; boundary=\"=-klw-test-boundary\"", "");
        QTest::newRow("multipart without boundary")
            << noBoundary
            << "Der Aufbau der Mail ist beschädigt: Der mehrteilige Inhalt (multipart/mixed) nennt keine Grenze.";
        QTest::newRow("multipart nested too deep")
            << nestedMail(klw::intake::kMaxMultipartWords + 1)
            << "Der Aufbau der Mail ist beschädigt: Seine Teile sind zu tief ineinander verschachtelt.";
    }
    // Refused as a whole, with the reason after the mail's name; nothing of it is handed on.
    void hostileMailIsRefused()
    {
        QFETCH(QByteArray, mail);
        QFETCH(QString, reason);
        const ReadMail read = readMail(mail);
        const QString named = read.sender == kSender ? kNamed : klw::intake::mailName(read);
        QCOMPARE(read.refusal, named + " wird nicht gelesen: " + reason);
        QVERIFY(read.attachments.empty());
    }

    // A nesting a mail program makes (mixed, alternative, related) is read.
    void usualNestingIsRead()
    {
        const ReadMail read = readMail(nestedMail(3).replace("Content-Type: text/plain\r\n",
                                                             "Content-Type: text/plain\r\nContent-Disposition: "
                                                             "attachment; filename=tief.txt\r\n"));
        QCOMPARE(read.refusal, QString());
        QCOMPARE(read.attachments.size(), size_t(1));
        QCOMPARE(read.attachments.front().fileName, QStringLiteral("tief.txt"));
    }

    // A broken mail in the middle of a mailbox is refused alone.
    void brokenMailLeavesTheOthers()
    {
        QByteArray broken = savedMail(kSender, "Kaputt", {{"k.txt", "k"}});
        broken.chop(QByteArray("--\r\n").size());
        const std::vector<ReadMail> mails = readBox(klw::test::mailbox(
            {savedMail(kSender, "Erste", {{"a.txt", "1"}}), broken, savedMail(kSender, "Dritte", {{"c.txt", "3"}})}));
        QCOMPARE(mails.size(), size_t(3));
        QCOMPARE(mails[0].refusal, QString());
        QVERIFY(mails[1].refusal.startsWith("Mail von Dart Club <heim@dartclub.invalid>: Kaputt (14.12.2026 20:15) "
                                            "wird nicht gelesen: Der Aufbau der Mail ist beschädigt"));
        QCOMPARE(mails[2].refusal, QString());
        QCOMPARE(mails[2].attachments.front().bytes, QByteArray("3"));
    }

    // An attachment over 100 MB, its bytes a sparse stretch of the file, is refused when the
    // limit is reached, not after reading it all; so are several that pass it together.
    void attachmentOver100MegabytesIsRefused()
    {
        const QString path = dir.filePath("gross.eml");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray head = savedMail(kSender, kSubject, {{"riesig.pdf", "", "application/pdf", false}})
                                    .replace("\r\n--=-klw-test-boundary--\r\n", "");
        QVERIFY(file.write(head) == head.size());
        QVERIFY(file.resize(head.size() + klw::intake::kMaxAttachmentBytes + 1));
        QVERIFY(file.seek(file.size()));
        QVERIFY(file.write("\r\n--=-klw-test-boundary--\r\n") > 0);
        file.close();
        QElapsedTimer timer;
        timer.start();
        const auto items = klw::intake::readIncoming(path);
        QCOMPARE(items.size(), size_t(1));
        QCOMPARE(items.front().file.refusal,
                 kNamed +
                     " wird nicht gelesen: Der Anhang „riesig.pdf“ ist größer als 100 MB; KLW Liga liest ihn nicht.");
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));

        const QByteArray sixty(60 << 20, 'x');
        const ReadMail two = readMail(
            savedMail(kSender, kSubject,
                      {{"a.pdf", sixty, "application/pdf", false}, {"b.pdf", sixty, "application/pdf", false}}));
        QCOMPARE(two.refusal, kNamed + " wird nicht gelesen: Die Anhänge der Mail sind zusammen größer als 100 MB; "
                                       "KLW Liga liest sie nicht.");
    }

    // A mail over 150 MB in a mailbox, its body a sparse stretch of the file, is refused by
    // its size alone; the mails before and after it are read.
    void mailOver150MegabytesIsRefusedAlone()
    {
        const QString path = dir.filePath("Postfach");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray first = klw::test::mailbox({savedMail(kSender, "Erste", {{"a.txt", "1"}})});
        const QByteArray head = "From - Mon Dec 14 20:15:00 2026\nFrom: " + kSender.toUtf8() + "\nSubject: Riesig\n\n";
        QVERIFY(file.write(first + head) > 0);
        QVERIFY(file.resize(file.size() + klw::intake::kMaxMailBytes));
        QVERIFY(file.seek(file.size()));
        QVERIFY(file.write("\n" + klw::test::mailbox({savedMail(kSender, "Dritte", {{"c.txt", "3"}})})) > 0);
        file.close();
        QElapsedTimer timer;
        timer.start();
        const auto items = klw::intake::readIncoming(path);
        QCOMPARE(items.size(), size_t(3));
        QCOMPARE(items[0].attachment, QStringLiteral("a.txt"));
        QCOMPARE(items[1].file.refusal, QStringLiteral("Mail von Dart Club <heim@dartclub.invalid>: Riesig wird nicht "
                                                       "gelesen: Die Mail ist größer als 150 MB."));
        QCOMPARE(items[2].attachment, QStringLiteral("c.txt"));
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    }

    // A mail of about 100 MB (a scan of 72 MB in base64) is read from its file within seconds.
    void hundredMegabyteMailIsReadQuickly()
    {
        QByteArray scan(72 << 20, '\0');
        for (qsizetype i = 0; i < scan.size(); i += 4096)
            scan[i] = char(i / 4096);
        const QString path = dir.filePath("scan.eml");
        QVERIFY(klw::test::writeFile(path, savedMail(kSender, kSubject, {{"scan.tif", scan, "image/tiff"}})));
        QVERIFY(QFileInfo(path).size() > 99'000'000);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const uchar* mapped = file.map(0, file.size());
        QVERIFY(mapped);
        QElapsedTimer timer;
        timer.start();
        const ReadMail read =
            readMail(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(file.size())));
        const qint64 ms = timer.elapsed();
        QCOMPARE(read.refusal, QString());
        QCOMPARE(read.attachments.size(), size_t(1));
        QVERIFY(read.attachments.front().bytes == scan);
        qInfo("read a mail of %lld bytes in %lld ms", file.size(), ms);
        // About 4 s on two cores of their own; the bound leaves room for a machine that is busy.
        QVERIFY2(ms < 30000, qPrintable(QString::number(ms)));
    }
};

QTEST_MAIN(MailReaderTest)
#include "test_mail_reader.moc"
