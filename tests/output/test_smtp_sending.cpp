// A real mail: the program's service hands it to /usr/sbin/sendmail (msmtp, with a test
// configuration), which delivers it to an SMTP server on 127.0.0.1 (aiosmtpd, storing into
// a Maildir); the received message is read back with a MIME parser. A server that does not
// come up fails the test.

// GLib's headers go before Qt's, whose 'signals' keyword they would otherwise meet.
#include <gmime/gmime.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "base/text.h"
#include "data/new_members.h"
#include "output/dm_dat_mail.h"
#include "output/result_record.h"
#include "output/txtdatei.h"
#include "platform/linux/sendmail_post.h"
#include "sheet/tables.h"
#include "support/database_harness.h"
#include "support/fakes.h"
#include "support/filled_sheet.h"
#include "support/hostile_address_book.h"
#include "support/local_smtp.h"

namespace {

using klw::test::kFeindlich;
using klw::test::ungueltig;

void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QByteArray inhalt(GMimeObject* teil)
{
    GMimeDataWrapper* daten = g_mime_part_get_content(GMIME_PART(teil));
    GMimeStream* strom = g_mime_stream_mem_new();
    g_mime_data_wrapper_write_to_stream(daten, strom);  // decodes the transfer encoding
    GByteArray* b = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(strom));
    QByteArray r(reinterpret_cast<const char*>(b->data), qsizetype(b->len));
    g_object_unref(strom);
    return r;
}

}  // namespace

class TestSmtpVersand : public QObject {
    Q_OBJECT

    klw::test::LocalSmtp smtp;
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        const QString fehler = smtp.start();
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
    }
    void cleanupTestCase() { smtp.stop(); }
    void init() { smtp.clear(); }

    // Umlauts in the text, the subject, the names and a file name all come back as they were
    // sent; the sender is the account of the mail program.
    void mailWithUmlautsAndTwoAttachments()
    {
        QByteArray binaer(4096, '\0');
        for (int i = 0; i < binaer.size(); ++i)
            binaer[i] = char(i % 256 ^ QRandomGenerator::global()->bounded(256));
        const QByteArray ergebnis = "5\tA1-Liga\tDC B\xE4renh\xF6hle S\xFC"
                                    "d\t\r\n";  // Windows-1252
        schreiben(dir.filePath("Spielbericht_Bärenhöhle.pdf"), binaer);
        schreiben(dir.filePath("A1-Liga_SPT5_DCBärenhöhleSüd.txt"), ergebnis);
        QDir().mkpath(dir.filePath("Adressbuch"));
        schreiben(dir.filePath("Adressbuch/Kontakte.vcf"),
                  "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Horst B=C3=\r\n"
                  "=B6deker\r\nEMAIL;INTERNET:horst@meko.example\r\nEND:VCARD\r\n");

        klw::test::Harness h;
        klw::TDM_DAT_Mail dm;
        dm.makeMailService = [&] {
            return std::make_unique<klw::SendmailPost>("/usr/sbin/sendmail", smtp.sendmailArguments(),
                                                       dir.filePath("Adressbuch"));
        };
        const QStringList attachments{dir.filePath("Spielbericht_Bärenhöhle.pdf"),
                                      dir.filePath("A1-Liga_SPT5_DCBärenhöhleSüd.txt")};
        const QString text =
            QStringLiteral("Hallo Horst Bödeker\r\n\r\nLiga:  A1-Liga\r\n"
                           "Paarung:  <DC Bärenhöhle Süd> gegen <Größenwahn 1>\r\n\r\nDC Bärenhöhle Süd");
        const QString subject = QStringLiteral("KLW: Bezirksliga Süd Spieltag: 5 – Größe");
        h.dialogs.answers << true;
        klw::dispatch(h.dialogs, [&] {
            dm.MailSenden(h.dialogs, subject, QStringLiteral("Horst Bödeker;Jörg Bärmann <joerg@meko.example>"),
                          "kapitaen@club.example", text, &attachments);
        });
        QCOMPARE(h.dialogs.texts(), QStringList{"Mail senden?"});

        const QList<QByteArray> empfangen = smtp.received(1);
        QCOMPARE(empfangen.size(), 1);
        const QByteArray roh = empfangen[0];
        // The envelope holds exactly the recipients of "An:" and "CC:", the names resolved.
        QCOMPARE(klw::test::LocalSmtp::envelope(roh),
                 (QStringList{"horst@meko.example", "joerg@meko.example", "kapitaen@club.example"}));

        // Headers travel as 7-bit text: the umlauts in them are RFC 2047 words.
        const QByteArray kopf = roh.left(roh.indexOf("\n\n") >= 0 ? roh.indexOf("\n\n") : roh.indexOf("\r\n\r\n"));
        for (const char c : kopf)
            QVERIFY2(uchar(c) < 0x80, kopf.constData());
        QVERIFY2(kopf.toLower().contains("=?utf-8?"), kopf.constData());

        g_mime_init();
        GMimeStream* strom = g_mime_stream_mem_new_with_buffer(roh.constData(), size_t(roh.size()));
        GMimeParser* parser = g_mime_parser_new_with_stream(strom);
        GMimeMessage* m = g_mime_parser_construct_message(parser, nullptr);
        QVERIFY(m);
        QCOMPARE(QString::fromUtf8(g_mime_message_get_subject(m)), subject);
        auto adressen = [](InternetAddressList* liste) {
            char* t = internet_address_list_to_string(liste, nullptr, FALSE);
            const QString r = QString::fromUtf8(t);
            g_free(t);
            return r;
        };
        QCOMPARE(adressen(g_mime_message_get_to(m)),
                 QStringLiteral("Horst Bödeker <horst@meko.example>, Jörg Bärmann <joerg@meko.example>"));
        QCOMPARE(adressen(g_mime_message_get_cc(m)), QStringLiteral("kapitaen@club.example"));
        QCOMPARE(adressen(g_mime_message_get_from(m)), QStringLiteral("verein@club.example"));

        GMimeMultipart* teile = GMIME_MULTIPART(g_mime_message_get_mime_part(m));
        QCOMPARE(g_mime_multipart_get_count(teile), 3);
        GMimeObject* textTeil = g_mime_multipart_get_part(teile, 0);
        QCOMPARE(QByteArray(g_mime_object_get_content_type_parameter(textTeil, "charset")).toLower(), "utf-8");
        QCOMPARE(inhalt(textTeil), (text + "\r\r").toUtf8());
        char* gelesen = g_mime_text_part_get_text(GMIME_TEXT_PART(textTeil));
        QCOMPARE(QString::fromUtf8(gelesen), text + "\r\r");
        g_free(gelesen);
        const QByteArray erwartet[] = {binaer, ergebnis};
        const QString namen[] = {QStringLiteral("Spielbericht_Bärenhöhle.pdf"),
                                 QStringLiteral("A1-Liga_SPT5_DCBärenhöhleSüd.txt")};
        for (int i = 0; i < 2; ++i) {
            GMimeObject* teil = g_mime_multipart_get_part(teile, i + 1);
            QCOMPARE(QString::fromUtf8(g_mime_part_get_filename(GMIME_PART(teil))), namen[i]);
            QCOMPARE(inhalt(teil), erwartet[i]);
        }
        g_object_unref(m);
        g_object_unref(parser);
        g_object_unref(strom);
    }

    // The result mail of a sheet with a member created at this laptop, as the league
    // office receives it: the PDF, the result file and the members file, each with its
    // name and its bytes as written.
    void resultMailCarriesTheMembersFile()
    {
        klw::test::DatabaseHarness h;
        h.queries.ABSDatabase1.open(h.database.file());
        QVERIFY(QDir().mkpath(h.database.programFolder() + "MEKO"));
        klw::test::fillMatch(h.c, false);
        h.sheet.setText(klw::kPlayerRows[7].passNr, "N-815");
        h.sheet.setText(klw::kPlayerRows[7].name, QStringLiteral("Jörg Bärmann"));
        klw::recordNewMember(h.queries.ABSDatabase1, "N-815");
        const QString pdf = dir.filePath("A1-Liga_5_Dart Club.pdf");
        schreiben(pdf, "%PDF-1.4 ein Bericht");

        klw::TDM_DAT_Mail dm;
        dm.makeMailService = [&] {
            return std::make_unique<klw::SendmailPost>("/usr/sbin/sendmail", smtp.sendmailArguments(),
                                                       dir.filePath("Adressbuch"));
        };
        h.dialogs.onMail = [&](const klw::MailDraft& draft) {
            dm.MailSenden(h.dialogs, draft.subject, "liga@meko.example", {}, draft.lines.join("\r\n"),
                          &draft.attachments);
        };
        h.dialogs.answers << true << true;  // the mail offer, "Mail senden?"
        klw::dispatch(h.dialogs, [&] { klw::TxtDateiErstellen(h.c, pdf); });
        QCOMPARE(h.dialogs.texts(), (QStringList{"Ergebniss als Mail verschicken?", "Mail senden?"}));

        const QList<QByteArray> empfangen = smtp.received(1);
        QCOMPARE(empfangen.size(), 1);
        g_mime_init();
        GMimeStream* strom = g_mime_stream_mem_new_with_buffer(empfangen[0].constData(), size_t(empfangen[0].size()));
        GMimeParser* parser = g_mime_parser_new_with_stream(strom);
        GMimeMessage* m = g_mime_parser_construct_message(parser, nullptr);
        QVERIFY(m);
        GMimeMultipart* teile = GMIME_MULTIPART(g_mime_message_get_mime_part(m));
        QCOMPARE(g_mime_multipart_get_count(teile), 4);
        const QString meko = h.database.programFolder() + "MEKO/";
        const QStringList namen{"A1-Liga_5_Dart Club.pdf", "A1-Liga_SPT5_DartClub.txt",
                                "A1-Liga_SPT5_DartClub_Mitglieder.txt"};
        const QByteArray erwartet[] = {"%PDF-1.4 ein Bericht", klw::resultRecordBytes(h.sheet),
                                       "N-815\tJ\xF6rg\tB\xE4rmann\t" +
                                           klw::toWindows1252(h.sheet.text(klw::kPlayerRows[7].nickname)) +
                                           "\tBulls Eye\tA1-Liga\r\n"};
        for (int i = 0; i < 3; ++i) {
            GMimeObject* teil = g_mime_multipart_get_part(teile, i + 1);
            QCOMPARE(QString::fromUtf8(g_mime_part_get_filename(GMIME_PART(teil))), namen[i]);
            QCOMPARE(inhalt(teil), erwartet[i]);
        }
        g_object_unref(m);
        g_object_unref(parser);
        g_object_unref(strom);
    }

    // A hostile address, from the address book (picked by its name or as the address the
    // picker lists) or typed, refuses the mail with one box: msmtp is not run, and the mail
    // sent next is the only one the server took, to its own recipients alone.
    void hostileAddressReachesNobody_data()
    {
        QTest::addColumn<QString>("eintrag");  // as the picker lists it, or as typed
        QTest::addColumn<bool>("gelistet");  // the picker lists it
        QTest::addColumn<bool>("kopie");  // into "CC:", else into "An:"
        QTest::addColumn<QString>("gezeigt");  // the entry as the box names it
        const QString plain = "\"a\nBcc: x@y\nX: \"@club.example";
        const QString qp = "\"a\r\nBcc: x@y\r\nX: \"@club.example";
        QTest::newRow("vCard, name picked into An")
            << "Feind" << true << false << "Feind <\"a␊Bcc: x@y␊X: \"@club.example>";
        QTest::newRow("vCard, address picked into CC") << plain << true << true << "\"a␊Bcc: x@y␊X: \"@club.example";
        QTest::newRow("vCard quoted-printable, name picked into CC")
            << "Feind QP" << true << true << "Feind QP <\"a␍␊Bcc: x@y␍␊X: \"@club.example>";
        QTest::newRow("vCard quoted-printable, address picked into An")
            << qp << true << false << "\"a␍␊Bcc: x@y␍␊X: \"@club.example";
        QTest::newRow("typed into An, with a good one")
            << "kapitaen@club.example;" + plain << false << false << "\"a␊Bcc: x@y␊X: \"@club.example";
        QTest::newRow("typed into CC, a display name") << "Kapitän\nBcc: x@y <kapitaen@club.example>" << false << true
                                                       << "Kapitän␊Bcc: x@y <kapitaen@club.example>";
    }
    void hostileAddressReachesNobody()
    {
        QFETCH(QString, eintrag);
        QFETCH(bool, gelistet);
        QFETCH(bool, kopie);
        QFETCH(QString, gezeigt);
        QDir().mkpath(dir.filePath("Adressbuch"));
        schreiben(dir.filePath("Adressbuch/Kontakte.vcf"), kFeindlich);
        klw::test::Harness h;
        klw::TDM_DAT_Mail dm;
        dm.makeMailService = [&] {
            return std::make_unique<klw::SendmailPost>("/usr/sbin/sendmail", smtp.sendmailArguments(),
                                                       dir.filePath("Adressbuch"));
        };
        QStringList liste;
        dm.AdressenLesen(h.dialogs, "Globales Adressbuch", liste);
        QVERIFY2(liste.contains(eintrag) == gelistet, qPrintable(liste.join(" | ")));

        h.dialogs.answers << true;
        klw::dispatch(h.dialogs,
                      [&] { dm.MailSenden(h.dialogs, "S", kopie ? "Kapitän" : eintrag, kopie ? eintrag : "", "T"); });
        QCOMPARE(h.dialogs.texts(), QStringList{ungueltig(gezeigt)});
        QCOMPARE(h.dialogs.shown.last().kind, klw::test::Shown::Error);

        h.dialogs.shown.clear();
        h.dialogs.answers << true;
        klw::dispatch(h.dialogs, [&] { dm.MailSenden(h.dialogs, "S", "Kapitän", "", "T"); });
        QCOMPARE(h.dialogs.texts(), QStringList{"Mail senden?"});
        const QList<QByteArray> empfangen = smtp.received(1);
        QCOMPARE(empfangen.size(), 1);
        QCOMPARE(klw::test::LocalSmtp::envelope(empfangen[0]), QStringList{"kapitaen@club.example"});
    }

    // The subject is made of the league's name, which may hold anything: GMime writes a line
    // break in it as part of an encoded word, so it adds no header and no recipient.
    void lineBreakInTheSubjectAddsNoHeader()
    {
        klw::test::Harness h;
        klw::TDM_DAT_Mail dm;
        dm.makeMailService = [&] {
            return std::make_unique<klw::SendmailPost>("/usr/sbin/sendmail", smtp.sendmailArguments(),
                                                       dir.filePath("Adressbuch"));
        };
        h.dialogs.answers << true;
        klw::dispatch(h.dialogs, [&] {
            dm.MailSenden(h.dialogs, "KLW: A1\nBcc: x@y\r\nX: Spieltag: 5", "kapitaen@club.example", "", "T");
        });
        QCOMPARE(h.dialogs.texts(), QStringList{"Mail senden?"});
        const QList<QByteArray> empfangen = smtp.received(1);
        QCOMPARE(empfangen.size(), 1);
        QCOMPARE(klw::test::LocalSmtp::envelope(empfangen[0]), QStringList{"kapitaen@club.example"});
        QVERIFY2(!empfangen[0].contains("\nBcc:"), empfangen[0].constData());
    }

    void hiddenCopyWithoutTheCheck();
};

// Without the check the fault is real here: the message that GMime builds from the hostile
// address as it stands makes msmtp send a hidden copy to x@y.
void TestSmtpVersand::hiddenCopyWithoutTheCheck()
{
    g_mime_init();
    GMimeMessage* m = g_mime_message_new(TRUE);
    InternetAddress* a = internet_address_mailbox_new(nullptr, "\"a\nBcc: x@y\nX: \"@club.example");
    internet_address_list_add(g_mime_message_get_addresses(m, GMIME_ADDRESS_TYPE_TO), a);
    g_object_unref(a);
    g_mime_message_set_subject(m, "S", "utf-8");
    GMimeTextPart* t = g_mime_text_part_new();
    g_mime_text_part_set_text(t, "T");
    g_mime_message_set_mime_part(m, GMIME_OBJECT(t));
    g_object_unref(t);
    char* roh = g_mime_object_to_string(GMIME_OBJECT(m), nullptr);
    const QByteArray nachricht(roh);
    g_free(roh);
    g_object_unref(m);

    QProcess sendmail;
    sendmail.start("/usr/sbin/sendmail", smtp.sendmailArguments() + QStringList{"-t", "-oi"});
    QVERIFY(sendmail.waitForStarted());
    sendmail.write(nachricht);
    sendmail.closeWriteChannel();
    QVERIFY(sendmail.waitForFinished(10000));
    const QList<QByteArray> empfangen = smtp.received(1);
    QCOMPARE(empfangen.size(), 1);
    QVERIFY2(klw::test::LocalSmtp::envelope(empfangen[0]).contains("x@y"), empfangen[0].constData());
}

QTEST_GUILESS_MAIN(TestSmtpVersand)
#include "test_smtp_sending.moc"
