// The mail operations over a scripted mail service, and the program's own service with
// its address book of vCard files and a stand-in submission program.

// GLib's headers go before Qt's, whose 'signals' keyword they would otherwise meet.
#include <gmime/gmime.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "output/dm_dat_mail.h"
#include "output/recipients.h"
#include "output/vcard.h"
#include "platform/linux/sendmail_post.h"
#include "support/fakes.h"
#include "support/scripted_post.h"

using klw::Mail;
using klw::test::ScriptedPost;

namespace {

// Writes the bytes to a new or truncated file; the file is closed when f leaves scope, so the
// contents are on disk before any reader opens the path.
void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// A stand-in submission program: a shell script.
QString skript(const QTemporaryDir& dir, const QString& name, const QByteArray& rumpf)
{
    const QString pfad = dir.filePath(name);
    schreiben(pfad, "#!/bin/sh\n" + rumpf + "\n");
    // Only the owner may read, write and run the script, which is enough for the service to start
    // it as a submission program.
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pfad;
}

// Five cards, each with its own case: one with two EMAIL lines, one whose EMAIL is only blanks,
// one with a line lacking a colon, one with a folded FN and a group-prefixed EMAIL, and a last one
// with no END. addressBookFromVCards and recipientsResolved rely on this exact set.
const QByteArray kKontakte =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Hans Müller\r\nEMAIL;TYPE=work:hans@club.example\r\n"
    "EMAIL:zweite@club.example\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ohne Adresse\r\nEMAIL:   \r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nFN:kaputt\r\nthis line has no colon\r\nEMAIL:kaputt@x.example\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nFN:Gefaltete\r\n  Zeile\r\nitem1.EMAIL:gefaltet@club.example\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nFN:Nie beendet\r\nEMAIL:offen@x.example\r\n";
// Builds the exact text of the refusal box for one entry, so tests can compare whole messages
// rather than substrings.
QString ungueltig(const QString& eintrag)
{
    return QStringLiteral("Die Adresse „") + eintrag + QStringLiteral("“ ist ungültig. Die Mail wurde nicht gesendet.");
}

// The global book uses bare LF line ends and an escaped comma; the expected name "Müller, Hans"
// shows the escape removed.
const QByteArray kGlobal = "BEGIN:VCARD\nFN:Liga-Bearbeiter A1\nEMAIL:a1@meko.example\nEND:VCARD\n"
                           "BEGIN:VCARD\nFN:Müller\\, Hans\nEND:VCARD\n";

}  // namespace

// Each test function gets fresh state from init, since Qt Test calls it before every function and
// data row.
class TestMail : public QObject {
    Q_OBJECT

    klw::test::Harness h;
    // The object under test; tests swap its makeMailService factory to choose a scripted service,
    // the vCard-backed SendmailPost, a null result or a throwing factory.
    klw::TDM_DAT_Mail dm;
    // Collects every Mail that a scripted service was asked to send; it stays empty when a failure
    // path stops the send.
    QList<Mail> gesendet;
    ScriptedPost vorlage;  // copied into each acquired service

    // The factory copies vorlage at the moment of each call rather than when it is installed, so a
    // test may change vorlage after init and still have the change reach the service.
    void scripted()
    {
        // Each new service gets a pointer to gesendet, so mails it sends land in the test's list
        // while the service object itself is discarded after use.
        dm.makeMailService = [this] {
            auto p = std::make_unique<ScriptedPost>(vorlage);
            p->gesendet = &gesendet;
            return p;
        };
    }

private slots:
    // Clears shown boxes, queued answers and sent mails, resets the template, and reinstalls the
    // scripted factory that earlier tests may have replaced.
    void init()
    {
        h.dialogs.shown.clear();
        h.dialogs.answers.clear();
        gesendet.clear();
        vorlage = ScriptedPost{};
        scripted();
    }

    void sendAfterYesOnly_data()
    {
        QTest::addColumn<bool>("ja");
        QTest::newRow("Ja sends") << true;
        QTest::newRow("Nein sends nothing, no error") << false;
    }
    // The sent mail must keep recipients, copy field and attachment order as given; b.pdf comes
    // before a.txt to show the list is not sorted.
    void sendAfterYesOnly()
    {
        QFETCH(bool, ja);
        QTemporaryDir dir;
        schreiben(dir.filePath("b.pdf"), "B");
        schreiben(dir.filePath("a.txt"), "A");
        const QStringList attachments{dir.filePath("b.pdf"), dir.filePath("a.txt")};
        // Queues the answer to the single "Mail senden?" question, the only box expected in either
        // row.
        h.dialogs.answers << ja;
        // Starting from the opposite of the expected result proves that MailSenden's return value,
        // not the initial value, decides the comparison.
        bool ergebnis = !ja;
        klw::dispatch(h.dialogs, [&] {
            ergebnis = dm.MailSenden(h.dialogs, "Betreff", "a@x;b@x", "c@x", "Zeile 1\r\nZeile 2", &attachments);
        });
        QCOMPARE(ergebnis, ja);
        QCOMPARE(h.dialogs.texts(), QStringList{"Mail senden?"});
        QCOMPARE(gesendet.size(), ja ? 1 : 0);
        if (ja) {
            QCOMPARE(gesendet[0].subject, "Betreff");
            QCOMPARE(gesendet[0].to, "a@x;b@x");
            QCOMPARE(gesendet[0].cc, "c@x");
            // The text the service receives is the given body with "\r\r" after it; the test pins
            // that exact string.
            QCOMPARE(gesendet[0].text, "Zeile 1\r\nZeile 2\r\r");
            QCOMPARE(gesendet[0].attachments, attachments);
        }
    }

    // Failures reach the general error box and nothing is sent.
    void sendFailures_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QStringList>("gezeigt");
        QTest::newRow("no mail service") << "kein Dienst" << QStringList{"Kein Mailprogramm verfügbar."};
        QTest::newRow("missing attachment, asked nothing")
            << "Anhang fehlt"
            << QStringList{"Der Anhang \"/nicht/da.pdf\" ist nicht mehr vorhanden.\n\r"
                           "Die Mail wurde nicht gesendet."};
        QTest::newRow("unreadable attachment (a folder), asked nothing")
            << "Anhang Ordner"
            << QStringList{"Der Anhang \"/tmp\" kann nicht gelesen werden.\n\rDie Mail wurde nicht gesendet."};
        QTest::newRow("hand-over fails after Ja") << "Übergabe" << QStringList{"Mail senden?", "kaputt"};
    }
    void sendFailures()
    {
        QFETCH(QString, fall);
        QFETCH(QStringList, gezeigt);
        QStringList attachments;
        // A null service is the "no mail program" case; the expected boxes show that the question
        // is never asked.
        if (fall == "kein Dienst")
            dm.makeMailService = [] { return std::unique_ptr<klw::MailService>(); };
        if (fall == "Anhang fehlt")
            attachments << "/nicht/da.pdf";
        if (fall == "Anhang Ordner")
            attachments << "/tmp";
        if (fall == "Übergabe")
            vorlage.sendeFehler = "kaputt";
        // A Ja is queued in every row, but only the hand-over row consumes it; the attachment rows
        // fail before asking.
        h.dialogs.answers << true;
        klw::dispatch(h.dialogs, [&] { dm.MailSenden(h.dialogs, "B", "a@x", "", "T", &attachments); });
        QCOMPARE(h.dialogs.texts(), gezeigt);
        // Whatever the row, the last box shown is of kind Error.
        QCOMPARE(h.dialogs.shown.last().kind, klw::test::Shown::Error);
        QVERIFY(gesendet.isEmpty());
    }

    // The result is rebuilt, not appended to: "alt" disappears.
    void addressListOrder()
    {
        vorlage.listen["Kontakte"] = {"Hans Müller", "Eva"};
        vorlage.listen["Globales Adressbuch"] = {"Liga A1"};
        // Blank and empty contact addresses are dropped, while " hans@x " keeps its surrounding
        // blanks in the expected list.
        vorlage.kontakte = QStringList{" hans@x ", "   ", "", "eva@x"};
        QStringList ziel{"alt"};
        dm.AdressenLesen(h.dialogs, "Globales Adressbuch", ziel);
        // Order is the Kontakte list, then the requested list, then contact addresses.
        QCOMPARE(ziel, (QStringList{"Hans Müller", "Eva", "Liga A1", " hans@x ", "eva@x"}));
        QVERIFY(h.dialogs.shown.isEmpty());
    }

    void addressListMessages_data()
    {
        QTest::addColumn<QString>("buchFehler");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("everything missing") << ""
                                            << "Die E-Mail Adressen können nicht nachgelesen werden.";
        QTest::newRow("address book unreadable")
            << "gesperrt"
            << "Folgener Fehler ist beim Outlookadressbuch Nachlesen aufgetreten : \r\n\r\ngesperrt";
    }
    // With no usable names or addresses the target ends empty and one information box appears. An
    // empty error text selects the general message; a non-empty one is quoted in the message.
    void addressListMessages()
    {
        QFETCH(QString, buchFehler);
        vorlage.buchFehler = buchFehler;
        vorlage.kontakte = QStringList{"  "};
        QStringList ziel{"alt"};
        dm.AdressenLesen(h.dialogs, "Globales Adressbuch", ziel);
        QVERIFY(ziel.isEmpty());
        QCOMPARE(h.dialogs.shown.size(), 1);
        QCOMPARE(h.dialogs.shown[0].kind, klw::test::Shown::Information);
        QTEST(h.dialogs.shown[0].text, "meldung");
    }

    void addressListWithoutService()
    {
        // A factory that throws instead of returning a service; dispatch turns the exception's
        // text into the only box shown.
        dm.makeMailService = []() -> std::unique_ptr<klw::MailService> {
            throw std::runtime_error("nicht installiert");
        };
        QStringList ziel{"alt"};
        klw::dispatch(h.dialogs, [&] { dm.AdressenLesen(h.dialogs, "Globales Adressbuch", ziel); });
        QVERIFY(ziel.isEmpty());
        QCOMPARE(h.dialogs.texts(), QStringList{"nicht installiert"});
    }

    // The program's service on real vCard files: a malformed line is skipped, its card is kept.
    void addressBookFromVCards()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("Adressbuch"));
        schreiben(dir.filePath("Adressbuch/Kontakte.vcf"), kKontakte);
        schreiben(dir.filePath("Adressbuch/Globales Adressbuch.vcf"), kGlobal);
        dm.makeMailService = [&] {
            return std::make_unique<klw::SendmailPost>("/bin/true", QStringList(), dir.filePath("Adressbuch"));
        };
        QStringList ziel;
        dm.AdressenLesen(h.dialogs, "Globales Adressbuch", ziel);
        // Names come from both books in file order, then addresses from Kontakte only: one per
        // card, the first, so zweite@ and a1@ are absent. "  Zeile" loses one blank as a folded
        // continuation, giving "Gefaltete Zeile". The card without END contributes nothing.
        QCOMPARE(ziel, (QStringList{"Hans Müller", "Ohne Adresse", "kaputt", "Gefaltete Zeile", "Liga-Bearbeiter A1",
                                    "Müller, Hans", "hans@club.example", "kaputt@x.example", "gefaltet@club.example"}));
        QVERIFY(h.dialogs.shown.isEmpty());

        // A list that is missing is skipped without a word.
        dm.AdressenLesen(h.dialogs, "Gibt es nicht", ziel);
        // The four Kontakte names plus three addresses; the missing book adds no names, and the
        // earlier contents are replaced.
        QCOMPARE(ziel.size(), 7);
        QVERIFY(h.dialogs.shown.isEmpty());
    }

    void vcardEdgeCases_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("empty file") << QByteArray() << QStringList();
        // The explicit length keeps the leading NUL byte part of the data.
        QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe:::\n\n\x01", 10) << QStringList();
        QTest::newRow("END without BEGIN, then a good card")
            << QByteArray("END:VCARD\nBEGIN:VCARD\nFN:Gut\nEND:VCARD\n") << QStringList{"Gut"};
        // Keywords match regardless of case, and the escapes "\;" and "\n" become ';' and a line
        // feed.
        QTest::newRow("lower case and escapes")
            << QByteArray("begin:vcard\nfn:A\\;B\\nC\nend:vcard\n") << QStringList{"A;B\nC"};
        QTest::newRow("second BEGIN drops the unfinished card")
            << QByteArray("BEGIN:VCARD\nFN:Halb\nBEGIN:VCARD\nFN:Ganz\nEND:VCARD\n") << QStringList{"Ganz"};
        // The FN line is lost to its unknown charset, so the name falls back to N, ordered given
        // name then family name.
        QTest::newRow("a bad line and an unknown charset skip their line only")
            << QByteArray("BEGIN:VCARD\nFN;CHARSET=X-GIBT-ES-NICHT:Weg\nkein Doppelpunkt\nN:Bär;Eva\nEND:VCARD\n")
            << QStringList{"Eva Bär"};
    }
    void vcardEdgeCases()
    {
        QFETCH(QByteArray, inhalt);
        QStringList namen;
        for (const klw::VCard& k : klw::readVCards(inhalt))
            namen << k.name;
        QTEST(namen, "namen");
    }

    // A crafted file of 1 MB is read within a second, and the good card after the crafted line
    // is still read: folded lines ending in '=' under a header that never ends (no colon, or
    // colons inside quotes only) are the worst case; a long header before a quoted-printable
    // value with many soft line breaks is the next.
    void vcardReaderStaysLinear_data()
    {
        QTest::addColumn<QByteArray>("kopf");
        QTest::addColumn<QByteArray>("folge");  // repeated up to 1 MB
        QTest::newRow("no colon, folded lines ending in =") << QByteArray("X-FUZZ;A") << QByteArray(" aaaaaaaa=\r\n");
        QTest::newRow("colons in quotes only") << QByteArray("X-FUZZ;LABEL=\"a") << QByteArray(" b:c;d=\r\n");
        QTest::newRow("long header, soft line breaks")
            << QByteArray("X-") + QByteArray(512 * 1024, 'A') + ";ENCODING=QUOTED-PRINTABLE:" << QByteArray("=41=\r\n");
    }
    void vcardReaderStaysLinear()
    {
        QFETCH(QByteArray, kopf);
        QFETCH(QByteArray, folge);
        // A version 2.1 card whose header line is followed by the repeated sequence, so the reader
        // faces one long unresolved line.
        QByteArray inhalt = "BEGIN:VCARD\r\nVERSION:2.1\r\n" + kopf + "\r\n";
        // Appends until the content reaches at least 1 MiB; the last copy may overshoot.
        while (inhalt.size() < 1024 * 1024)
            inhalt += folge;
        // The leading CRLF ends the folded run, so FN starts a fresh line that must still be
        // recognised.
        inhalt += "\r\nFN:Gut\r\nEMAIL:gut@club.example\r\nEND:VCARD\r\n";
        QElapsedTimer uhr;
        uhr.start();
        const QList<klw::VCard> karten = klw::readVCards(inhalt);
        const qint64 ms = uhr.elapsed();
        // The failure message reports the measured time and the input size.
        QVERIFY2(ms < 1000, qPrintable(QString("%1 ms for %2 bytes").arg(ms).arg(inhalt.size())));
        QCOMPARE(karten.size(), 1);
        QCOMPARE(karten[0].name, "Gut");
        QCOMPARE(karten[0].addresses, QStringList{"gut@club.example"});
    }

    // Address books as the desktop programs export them. A card reads "name | addresses".
    void desktopExports_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("karten");
        // Evolution, vCard 3.0: lines folded at 75 bytes, here in the middle of a "ü".
        QTest::newRow("3.0, Evolution")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:pas-id-5F1A2B3C00000001\r\n"
                          "FN:Dartclub B\xC3\xA4renh\xC3\xB6hle S\xC3\xBC"
                          "d - Mannschaftsf\xC3\xBChrer G\xC3\r\n"
                          " \xBCnther M\xC3\xBCller\r\n"
                          "N:M\xC3\xBCller;G\xC3\xBCnther;;;\r\nX-EVOLUTION-FILE-AS:M\xC3\xBCller\\, G\xC3\xBCnther\r\n"
                          "EMAIL;TYPE=WORK;X-EVOLUTION-UI-SLOT=1:guenther@dc-baerenhoehle.examp\r\n le\r\n"
                          "EMAIL;TYPE=HOME;X-EVOLUTION-UI-SLOT=2:gm@privat.example\r\n"
                          "ADR;TYPE=HOME:;;Hauptstra\xC3\x9F"
                          "e 1;S\xC3\xBC"
                          "d;;12345;Deutschland\r\n"
                          "REV:2024-03-01T18:00:00Z\r\nEND:VCARD\r\n")
            << QStringList{"Dartclub Bärenhöhle Süd - Mannschaftsführer Günther Müller | "
                           "guenther@dc-baerenhoehle.example, gm@privat.example"};
        // Thunderbird, vCard 4.0: e-mail before the name, the preferred address not first, a
        // quoted parameter value holding ':' and ';'.
        QTest::newRow("4.0, Thunderbird")
            << QByteArray(
                   "BEGIN:VCARD\r\nVERSION:4.0\r\nEMAIL:anna.alt@example.org\r\n"
                   "EMAIL;PREF=1:anna@club.example\r\nFN:Anna Sch\xC3\xA4"
                   "fer\r\nN:Sch\xC3\xA4"
                   "fer;Anna;;;\r\n"
                   "ADR;LABEL=\"Hauptstr. 1\\n12345 S\xC3\xBC"
                   "d: Haus; hinten\";TYPE=home:;;Hauptstr. 1;;;;\r\n"
                   "UID:urn:uuid:4fbe8971-0bc3-424c-9c26-36c3e1eff6b1\r\nEND:VCARD\r\n"
                   "BEGIN:VCARD\r\nVERSION:4.0\r\nEMAIL;TYPE=\"work,pref\":ole@club.example\r\nFN:Ole\r\nEND:VCARD\r\n")
            << QStringList{"Anna Schäfer | anna@club.example, anna.alt@example.org", "Ole | ole@club.example"};
        // A phone's or a Windows mail program's vCard 2.1: quoted-printable in UTF-8 with soft line breaks (one
        // inside a letter), bare parameters, a card with N only, Windows-1252.
        QTest::newRow("2.1, quoted-printable")
            << QByteArray(
                   "BEGIN:VCARD\r\nVERSION:2.1\r\n"
                   "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:B=C3=B6deker;Horst;;;\r\n"
                   "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=48=6F=72=73=74=20=42=C3=B6=64=65=6B=65=72=20=2D=20=44="
                   "43=20=\r\n"
                   "=42=C3=A4=72=65=6E=68=C3=\r\n=B6=68=6C=65=20=53=C3=BC=64\r\n"
                   "EMAIL;INTERNET:horst.privat@example.org\r\nEMAIL;PREF;INTERNET:horst@dc.example\r\nEND:VCARD\r\n"
                   "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;QUOTED-PRINTABLE;CHARSET=UTF-8:Gr=C3=BC=C3=9Fe\r\n"
                   "EMAIL;INTERNET:gruesse@example.org\r\nEND:VCARD\r\n"
                   "BEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE;CHARSET=Windows-1252:B=E4r;Eva;;Dr.\r\n"
                   "EMAIL;PREF;INTERNET:eva@example.org\r\nEND:VCARD\r\n")
            << QStringList{"Horst Bödeker - DC Bärenhöhle Süd | horst@dc.example, horst.privat@example.org",
                           "Grüße | gruesse@example.org", "Dr. Eva Bär | eva@example.org"};
        // The byte order mark is skipped, LF alone ends lines, and without a charset the byte
        // after "J" is read as Windows-1252.
        QTest::newRow("byte order mark, LF only, Windows-1252 without a charset")
            << QByteArray("\xEF\xBB\xBF"
                          "BEGIN:VCARD\nVERSION:3.0\nFN:J\xFCrgen\nEMAIL:j@example.org\nEND:VCARD\n")
            << QStringList{"Jürgen | j@example.org"};
    }
    void desktopExports()
    {
        QFETCH(QByteArray, inhalt);
        QStringList karten;
        for (const klw::VCard& k : klw::readVCards(inhalt))
            karten << k.name + " | " + k.addresses.join(", ");
        QTEST(karten, "karten");
    }

    // Display names become addresses when the message is built; an unknown one fails the send
    // before the submission program runs.
    void recipientsResolved()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("Adressbuch"));
        schreiben(dir.filePath("Adressbuch/Kontakte.vcf"), kKontakte);
        schreiben(dir.filePath("Adressbuch/Globales Adressbuch.vcf"), kGlobal);
        const QString lauf = dir.filePath("gelaufen");
        // The script copies whatever it is given into "gelaufen", so that file's existence proves
        // the program ran.
        klw::SendmailPost post(skript(dir, "sendmail", "cat > " + lauf.toUtf8()), {}, dir.filePath("Adressbuch"));

        // message builds the raw message without starting the program; "Hans Müller" resolves to
        // the first address of his card, while a bare address stays as written.
        const QByteArray roh = post.message(Mail{"S", "Hans Müller; a1@meko.example", "Liga-Bearbeiter A1", "T", {}});
        // GMime must be initialised before streams and parsers are created.
        g_mime_init();
        GMimeStream* strom = g_mime_stream_mem_new_with_buffer(roh.constData(), size_t(roh.size()));
        GMimeParser* parser = g_mime_parser_new_with_stream(strom);
        GMimeMessage* m = g_mime_parser_construct_message(parser, nullptr);
        QVERIFY(m);
        // The FALSE argument asks for unencoded text, so the UTF-8 display name can be compared
        // directly.
        char* an = internet_address_list_to_string(g_mime_message_get_to(m), nullptr, FALSE);
        char* cc = internet_address_list_to_string(g_mime_message_get_cc(m), nullptr, FALSE);
        QCOMPARE(QString::fromUtf8(an), QStringLiteral("Hans Müller <hans@club.example>, a1@meko.example"));
        QCOMPARE(QString::fromUtf8(cc), QStringLiteral("Liga-Bearbeiter A1 <a1@meko.example>"));
        g_free(an);
        g_free(cc);
        g_object_unref(m);
        g_object_unref(parser);
        g_object_unref(strom);

        // An unknown name, a card whose only address is blank, and a card never closed by END:
        // each must fail with a message naming the entry.
        const QStringList unbekannt{"Niemand", "Ohne Adresse", "Nie beendet"};
        for (const QString& name : unbekannt) {
            try {
                post.send(Mail{"S", "a1@meko.example", name, "T", {}});
                QFAIL(qPrintable("sent to " + name));
            } catch (const std::runtime_error& e) {
                QVERIFY2(QString::fromUtf8(e.what()).contains(name), e.what());
            }
        }
        // None of the failed sends reached the submission program.
        QVERIFY(!QFile::exists(lauf));
    }

    // The submission program decides: a failure with its reason, a hang within a bounded wait.
    void submissionFailures_data()
    {
        QTest::addColumn<QByteArray>("rumpf");
        QTest::addColumn<QString>("grund");
        QTest::newRow("exits non-zero") << QByteArray("cat >/dev/null; echo 'Verbindung abgelehnt' >&2; exit 75")
                                        << "meldet einen Fehler (75): Verbindung abgelehnt";
        QTest::newRow("reason on standard output")
            << QByteArray("cat >/dev/null; echo 'kein Konto'; exit 78") << "meldet einen Fehler (78): kein Konto";
        QTest::newRow("exits 1 without a word")
            << QByteArray("cat >/dev/null; exit 1")
            << "hat mit dem Fehlercode 1 geendet, ohne den Grund zu nennen; die Mail wurde nicht gesendet.";
        QTest::newRow("does not read the mail") << QByteArray("exit 1") << "mit dem Fehlercode 1 geendet";
        QTest::newRow("killed") << QByteArray("cat >/dev/null; kill -9 $$")
                                << "ist abgebrochen; die Mail wurde nicht gesendet.";
        // exec turns the script's own process into a 30-second sleep, so only the service's
        // timeout can end the send early.
        QTest::newRow("hangs") << QByteArray("exec sleep 30") << "nicht innerhalb von 0.5 Sekunden";
    }
    void submissionFailures()
    {
        QFETCH(QByteArray, rumpf);
        QFETCH(QString, grund);
        QTemporaryDir dir;
        // The Adressbuch folder is never created here; these sends use only bare addresses.
        klw::SendmailPost post(skript(dir, "sendmail", rumpf), {}, dir.filePath("Adressbuch"));
        // At 500 ms the hang row expects "0.5 Sekunden" in the reason.
        post.timeout = std::chrono::milliseconds(500);
        QElapsedTimer uhr;
        uhr.start();
        try {
            post.send(Mail{"S", "a@b.example", "", "T", {}});
            QFAIL("the send should fail");
        } catch (const std::runtime_error& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(grund), e.what());
        }
        // A ten-second bound, well under the 30-second sleep, shows the hung program was not
        // waited out.
        QVERIFY(uhr.elapsed() < 10000);
    }

    // What a recipient field holds, read as addresses. A card reads "name <address>"; a field
    // that is refused names the entry in the box, its control characters shown.
    void recipientsAreAddresses_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QStringList>("empfaenger");
        QTest::addColumn<QString>("box");
        // A blank entry is dropped, "Kapitän" is resolved through the book with its blanks
        // trimmed, and a quoted display name keeps its comma without splitting the entry.
        QTest::newRow("addresses and names, blanks around")
            << " a@club.example ;Hans Müller <h@club.example>;  ; Kapitän;\"Müller, Eva\" <eva@x.example>"
            << QStringList{" <a@club.example>", "Hans Müller <h@club.example>", "Kapitän <kapitaen@club.example>",
                           "Müller, Eva <eva@x.example>"}
            << "";
        QTest::newRow("a quoted local part with blanks is an address")
            << "\"a b\"@club.example" << QStringList{" <\"a b\"@club.example>"} << "";
        // Line feeds show in the box as the control picture ␊, CR as ␍ and TAB as ␉, so the
        // refused entry is visible in one line.
        QTest::newRow("line feeds in a quoted local part")
            << "\"a\nBcc: x@y\nX: \"@club.example" << QStringList() << "\"a␊Bcc: x@y␊X: \"@club.example";
        QTest::newRow("CR LF in a quoted local part") << "a@club.example;\"a\r\nBcc: x@y\r\nX: \"@club.example"
                                                      << QStringList() << "\"a␍␊Bcc: x@y␍␊X: \"@club.example";
        QTest::newRow("line feed in a display name")
            << "Hans\nBcc: x@y <h@club.example>" << QStringList() << "Hans␊Bcc: x@y <h@club.example>";
        QTest::newRow("line feed ending an entry") << "a@club.example\n" << QStringList() << "a@club.example␊";
        QTest::newRow("TAB") << "a@club.example\tb@club.example" << QStringList() << "a@club.example␉b@club.example";
        // Control characters without a control picture, such as U+0085 and U+2028, are shown as
        // their code in angle brackets.
        QTest::newRow("next line U+0085") << "a\u0085b@club.example" << QStringList() << "a<U+0085>b@club.example";
        // Non-breaking space, byte order mark and emoji are not control characters here and appear
        // unchanged in the box.
        QTest::newRow("the box shows every other character as typed")
            << "\u00A0Hans\uFEFF\U0001F3AF\nBcc: x@y <h@club.example>" << QStringList()
            << "\u00A0Hans\uFEFF\U0001F3AF␊Bcc: x@y <h@club.example>";
        QTest::newRow("line separator U+2028")
            << "a@club.example\u2028Bcc: x@y" << QStringList() << "a@club.example<U+2028>Bcc: x@y";
        QTest::newRow("a line feed hidden in an encoded word")
            << "=?utf-8?q?Hans=0ABcc=3A_x=40y?= <h@club.example>" << QStringList()
            << "=?utf-8?q?Hans=0ABcc=3A_x=40y?= <h@club.example>";
        QTest::newRow("a line break made a blank: a group")
            << "a@club.example Bcc: x@y" << QStringList() << "a@club.example Bcc: x@y";
        QTest::newRow("no domain") << "a@" << QStringList() << "a@";
        QTest::newRow("one part no address") << "a@club.example b" << QStringList() << "a@club.example b";
        // A name resolved to an unusable address is shown as "name <address>", naming both the
        // entry and what the book gave for it.
        QTest::newRow("the book's address holds line feeds")
            << "Feind" << QStringList() << "Feind <\"a␊Bcc: x@y␊X: \"@club.example>";
        QTest::newRow("the book's address is two") << "Zwei" << QStringList() << "Zwei <a@x.example, b@x.example>";
    }
    void recipientsAreAddresses()
    {
        QFETCH(QString, feld);
        QFETCH(QString, box);
        // Missing names make value return an empty string, which is how "Niemand"-like entries
        // look to readRecipients.
        const QHash<QString, QString> buch{{"Kapitän", " kapitaen@club.example "},
                                           {"Feind", "\"a\nBcc: x@y\nX: \"@club.example"},
                                           {"Zwei", "a@x.example, b@x.example"}};
        QStringList empfaenger;
        try {
            // A refused field throws before any recipient is listed, so empfaenger stays empty in
            // every refused row.
            for (const klw::Recipient& r :
                 klw::readRecipients(feld, [&](const QString& name) { return buch.value(name); }))
                empfaenger << r.name + " <" + r.address + ">";
            // Reached only when the field was taken; a row expecting a refusal box fails here.
            QVERIFY2(box.isEmpty(), "taken, should be refused");
        } catch (const klw::InvalidAddress& e) {
            QCOMPARE(QString::fromUtf8(e.what()), ungueltig(box));
        }
        QTEST(empfaenger, "empfaenger");
    }

    // The address book and the service together: a hostile EMAIL, listed by its card's name or
    // as the address itself, refuses the mail before anything is asked or run.
    void hostileVCardRefusesTheMail_data()
    {
        QTest::addColumn<QByteArray>("karte");
        QTest::addColumn<int>("eintrag");  // in the picker's list
        QTest::addColumn<QString>("gezeigt");
        const QByteArray plain = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Feind\r\n"
                                 "EMAIL:\"a\\nBcc: x@y\\nX: \"@club.example\r\nEND:VCARD\r\n";
        const QByteArray qp = "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Feind\r\nEMAIL;INTERNET;ENCODING=QUOTED-PRINTABLE:"
                              "=22a=0D=0ABcc: x@y=0D=0AX: =22@club.example\r\nEND:VCARD\r\n";
        const QByteArray name = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Feind\\nBcc: x@y\r\n"
                                "EMAIL:feind@club.example\r\nEND:VCARD\r\n";
        QTest::newRow("plain, its name") << plain << 0 << "Feind <\"a␊Bcc: x@y␊X: \"@club.example>";
        QTest::newRow("plain, its address") << plain << 1 << "\"a␊Bcc: x@y␊X: \"@club.example";
        QTest::newRow("quoted-printable, its name") << qp << 0 << "Feind <\"a␍␊Bcc: x@y␍␊X: \"@club.example>";
        QTest::newRow("quoted-printable, its address") << qp << 1 << "\"a␍␊Bcc: x@y␍␊X: \"@club.example";
        QTest::newRow("a name with a line feed") << name << 0 << "Feind␊Bcc: x@y";
    }
    void hostileVCardRefusesTheMail()
    {
        QFETCH(QByteArray, karte);
        QFETCH(int, eintrag);
        QFETCH(QString, gezeigt);
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("Adressbuch"));
        schreiben(dir.filePath("Adressbuch/Kontakte.vcf"), karte);
        const QString lauf = dir.filePath("gelaufen");
        const QString programm = skript(dir, "sendmail", "cat > " + lauf.toUtf8());
        dm.makeMailService = [&] {
            return std::make_unique<klw::SendmailPost>(programm, QStringList(), dir.filePath("Adressbuch"));
        };
        QStringList liste;
        dm.AdressenLesen(h.dialogs, "Globales Adressbuch", liste);
        // One entry for the card's name and one for its address; eintrag 0 picks the name and 1
        // the address.
        QCOMPARE(liste.size(), 2);

        // The hostile entry is tried once as To and once as Cc with a harmless To, and both must
        // be refused the same way.
        for (const bool kopie : {false, true}) {
            h.dialogs.shown.clear();
            h.dialogs.answers << true;
            klw::dispatch(h.dialogs, [&] {
                dm.MailSenden(h.dialogs, "S", kopie ? "a@club.example" : liste[eintrag], kopie ? liste[eintrag] : "",
                              "T");
            });
            // The refusal is the only box: the "Mail senden?" question never appears, and the
            // queued Ja stays unused.
            QCOMPARE(h.dialogs.texts(), QStringList{ungueltig(gezeigt)});
        }
        // Neither attempt started the submission program.
        QVERIFY(!QFile::exists(lauf));
    }

    // The last guard before the submission program: a message whose header lines or
    // recipients are not those intended goes nowhere.
    void envelopeCheck_data()
    {
        QTest::addColumn<QByteArray>("nachricht");
        QTest::addColumn<bool>("angenommen");
        // The "Bcc:" line sits in the body after the blank line, so it is not a header and must
        // not cause a refusal.
        const QByteArray rumpf = "MIME-Version: 1.0\nContent-Type: text/plain\n\nT\nBcc: text@x.example\n";
        // The header lines carry exactly the intended recipients, with Cc's display name encoded
        // as an encoded word.
        QTest::newRow("as built") << "Subject: S\nTo: a@club.example\nCc: =?utf-8?q?B=C3=A4r?= <b@club.example>\n" +
                                         rumpf
                                  << true;
        // A folded To that also holds the copy recipient is refused even though the set of
        // addresses is unchanged.
        QTest::newRow("the copy recipient moved into To") << "To: a@club.example,\n\tb@club.example\n" + rumpf << false;
        QTest::newRow("a quoted local part broken into headers")
            << "Subject: S\nTo: \"a\nBcc: x@y\nX: \"@club.example\nCc: b@club.example\n" + rumpf << false;
        QTest::newRow("a bare CR") << "Subject: S\nTo: a@club.example\rBcc: x@y\nCc: b@club.example\n" + rumpf << false;
        QTest::newRow("a recipient more") << "To: a@club.example, x@y\nCc: b@club.example\n" + rumpf << false;
        QTest::newRow("Resent-To") << "To: a@club.example\nCc: b@club.example\nResent-To: x@y\n" + rumpf << false;
    }
    void envelopeCheck()
    {
        QFETCH(QByteArray, nachricht);
        QFETCH(bool, angenommen);
        bool angenommenIst = true;
        try {
            // The intended recipients are one To address without a name and one Cc address named
            // "Bär"; any throw counts as a refusal.
            klw::checkEnvelope(nachricht, {{"", "a@club.example"}}, {{"Bär", "b@club.example"}});
        } catch (const std::runtime_error&) {
            angenommenIst = false;
        }
        QCOMPARE(angenommenIst, angenommen);
    }

    void submissionProgramMissing()
    {
        // The constructor itself throws when the program path does not exist.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, klw::SendmailPost("/nicht/installiert/sendmail", {}, "/tmp"));
        dm.makeMailService = [] {
            return std::make_unique<klw::SendmailPost>("/nicht/installiert/sendmail", QStringList(), "/tmp");
        };
        // Through MailSenden, that throw ends the send before the question, so the only box names
        // the missing program.
        klw::dispatch(h.dialogs, [&] { dm.MailSenden(h.dialogs, "B", "a@x", "", "T"); });
        QCOMPARE(h.dialogs.texts(), QStringList{"Das Mailprogramm /nicht/installiert/sendmail ist nicht installiert."});
    }
};

// Runs the tests with a core application only, with no windows needed.
QTEST_GUILESS_MAIN(TestMail)
#include "test_mail.moc"
