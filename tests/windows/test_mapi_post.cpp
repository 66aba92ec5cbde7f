// The mail on Windows: sent the way the program sends it, to the stand-in mapi32.dll beside
// this test, which writes down what the mail program was given and answers what the test
// tells it (KLW_MAPI_RECORD, KLW_MAPI_ANSWER).

#include <windows.h>
// after windows.h, which it needs
#include <mapi.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "output/dm_dat_mail.h"
#include "platform/windows/mapi_post.h"
#include "support/fakes.h"
#include "support/hostile_address_book.h"

namespace {

void setEnvironment(const wchar_t* name, const QString& value)
{
    SetEnvironmentVariableW(name, value.isNull() ? nullptr : reinterpret_cast<LPCWSTR>(value.utf16()));
}

// A failing QVERIFY here returns only from this helper.
void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// One vCard, through which the name "Hans Müller" resolves to its address in the tests.
const QByteArray kKontakte = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Hans Müller\r\nEMAIL:hans@club.example\r\nEND:VCARD\r\n";

QJsonObject empfaenger(int klasse, const QString& name, const QString& adresse)
{
    return {{"class", klasse}, {"name", name}, {"address", adresse}};
}

}  // namespace

class TestMapiPost : public QObject {
    Q_OBJECT

    klw::test::Harness h;
    klw::TDM_DAT_Mail dm;
    QTemporaryDir dir;
    QString protokoll;  // what the stand-in was given

    // Gives an empty object when the record is missing or not a JSON object, so a comparison
    // against an expected record then fails and prints it.
    QJsonObject gegeben() const
    {
        QFile f(protokoll);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    // Each mail service then created gets the address-book folder and the given library path. The
    // lambda holds its own copies of both strings.
    void bibliothek(const QString& mapi)
    {
        const QString buch = dir.filePath("Adressbuch");
        dm.makeMailService = [buch, mapi] { return std::make_unique<klw::MapiPost>(buch, mapi); };
    }
    // Queues one true answer for the confirmation dialog before dispatch, because the dialog is
    // asked inside it. The body holds CR LF, a lone LF, a TAB and a trailing blank; the expected
    // record shows what reaches the mail program.
    bool send(const QString& an, const QString& cc = QString(), const QStringList& attachments = {})
    {
        bool gesendet = false;
        h.dialogs.answers << true;
        klw::dispatch(h.dialogs, [&] {
            gesendet = dm.MailSenden(h.dialogs, "Spielbericht Bärenhöhle – Süd", an, cc,
                                     "Zeile 1\r\nZeile 2\n\tmit Tab ", &attachments);
        });
        return gesendet;
    }

private slots:
    // The record path is set once for every test, and the address book holds the one vCard.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath("Adressbuch"));
        schreiben(dir.filePath("Adressbuch/Kontakte.vcf"), kKontakte);
        protokoll = dir.filePath("gegeben.json");
        setEnvironment(L"KLW_MAPI_RECORD", QDir::toNativeSeparators(protokoll));
    }
    void init()
    {
        h.dialogs.shown.clear();
        h.dialogs.answers.clear();
        QFile::remove(protokoll);
        setEnvironment(L"KLW_MAPI_ANSWER", QString());
        bibliothek("mapi32.dll");
    }

    // Names resolved from the vCards, the text exactly as the mail operation gives it, the
    // attachments as absolute Windows paths in their order (one given relative to the
    // working folder), shown to the user in the mail program's window.
    void mailGoesToTheMailProgram()
    {
        schreiben(dir.filePath("Spielbericht Süd.pdf"), "%PDF");
        schreiben(dir.filePath("a.txt"), "A");
        // The relative "a.txt" resolves against the current folder. The folder is switched for the
        // send and restored before any check, so a failing check cannot leave it changed.
        const QString vorher = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const bool gesendet = send("Hans Müller; a1@meko.example", "\"Müller, Eva\" <eva@x.example>",
                                   {dir.filePath("Spielbericht Süd.pdf"), "a.txt"});
        QDir::setCurrent(vorher);

        QCOMPARE(h.dialogs.texts(), QStringList{"Mail senden?"});
        QVERIFY(gesendet);
        QVERIFY2(QFile::exists(protokoll), "the stand-in mapi32.dll beside the test was not called "
                                           "(under Wine it needs WINEDLLOVERRIDES=mapi32=n)");
        const QJsonObject erwartet{
            {"session", 0},
            {"window", 0},
            {"flags", MAPI_DIALOG | MAPI_LOGON_UI},
            {"reserved", 0},
            {"subject", "Spielbericht Bärenhöhle – Süd"},
            {"text", "Zeile 1\r\nZeile 2\n\tmit Tab \r\r"},
            {"originator", false},
            {"recipients", QJsonArray{empfaenger(MAPI_TO, "Hans Müller", "SMTP:hans@club.example"),
                                      empfaenger(MAPI_TO, "a1@meko.example", "SMTP:a1@meko.example"),
                                      empfaenger(MAPI_CC, "Müller, Eva", "SMTP:eva@x.example")}},
            {"files", QJsonArray{QJsonObject{{"position", qint64(ULONG(-1))},
                                             {"path", QDir::toNativeSeparators(dir.filePath("Spielbericht Süd.pdf"))},
                                             {"name", "Spielbericht Süd.pdf"},
                                             {"readable", true}},
                                 QJsonObject{{"position", qint64(ULONG(-1))},
                                             {"path", QDir::toNativeSeparators(dir.filePath("a.txt"))},
                                             {"name", "a.txt"},
                                             {"readable", true}}}},
        };
        const QJsonObject ist = gegeben();
        // On a mismatch the actual record is printed.
        QVERIFY2(ist == erwartet, QJsonDocument(ist).toJson().constData());
    }

    // The mail program's window belongs to the window the user works in.
    void mailProgramWindowBelongsToTheActiveWindow()
    {
        QWindow fenster;
        fenster.show();
        // Waits until the window is active, so the service finds it as the window the user works
        // in.
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        QVERIFY(send("a1@meko.example"));
        // The handle passed to the mail program equals the QWindow's native id.
        QCOMPARE(gegeben().value("window").toInteger(), qint64(fenster.winId()));
    }

    // What the mail program answers other than success reaches the error box, and the mail
    // does not count as sent.
    void mailProgramRefuses_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("meldung");
        const QString nicht = " Die Mail wurde nicht gesendet.";
        QTest::newRow("user abort") << MAPI_USER_ABORT << "Das Senden wurde im Mailprogramm abgebrochen." + nicht;
        QTest::newRow("failure")
            << MAPI_E_FAILURE
            << "Das Mailprogramm meldet einen Fehler. Ist ein Standard-Mailprogramm eingerichtet?" + nicht;
        QTest::newRow("logon failure") << MAPI_E_LOGON_FAILURE
                                       << "Es ist kein Mailprogramm eingerichtet, oder die Anmeldung am Mailprogramm "
                                          "ist fehlgeschlagen." +
                                              nicht;
        QTest::newRow("insufficient memory")
            << MAPI_E_INSUFFICIENT_MEMORY << "Das Mailprogramm hat nicht genug Arbeitsspeicher." + nicht;
        QTest::newRow("too many recipients")
            << MAPI_E_TOO_MANY_RECIPIENTS << "Die Mail hat zu viele Empfänger." + nicht;
        QTest::newRow("attachment not found")
            << MAPI_E_ATTACHMENT_NOT_FOUND << "Ein Anhang wurde nicht gefunden." + nicht;
        QTest::newRow("attachment open failure")
            << MAPI_E_ATTACHMENT_OPEN_FAILURE << "Ein Anhang kann nicht geöffnet werden." + nicht;
        QTest::newRow("unknown recipient")
            << MAPI_E_UNKNOWN_RECIPIENT << "Ein Empfänger ist dem Mailprogramm unbekannt." + nicht;
        QTest::newRow("ambiguous recipient")
            << MAPI_E_AMBIGUOUS_RECIPIENT << "Ein Empfänger ist im Mailprogramm nicht eindeutig." + nicht;
        QTest::newRow("not supported") << MAPI_E_NOT_SUPPORTED
                                       << "Das Mailprogramm kann Mails von anderen Programmen nicht annehmen." + nicht;
        // 4711 has no message of its own, so the generic text carries the number.
        QTest::newRow("a code without a name")
            << 4711 << "Das Mailprogramm meldet einen unbekannten Fehler (4711)." + nicht;
    }
    void mailProgramRefuses()
    {
        QFETCH(int, antwort);
        QFETCH(QString, meldung);
        setEnvironment(L"KLW_MAPI_ANSWER", QString::number(antwort));
        QVERIFY(!send("a1@meko.example"));
        QVERIFY2(QFile::exists(protokoll), "the stand-in was not asked");
        QCOMPARE(h.dialogs.texts(), (QStringList{"Mail senden?", meldung}));
        QCOMPARE(h.dialogs.shown.last().kind, klw::test::Shown::Error);
    }

    // Without a usable mapi32.dll the program still starts and reads its address book; a
    // mail says why it cannot go. (Wine loads its own mapi32.dll for any path that names it,
    // so the missing library has another name here.)
    void noMailProgram_data()
    {
        QTest::addColumn<QString>("mapi");
        QTest::addColumn<QString>("meldung");
        // The folder in this path does not exist, so the library cannot load.
        QTest::newRow("library missing")
            << QDir::toNativeSeparators(dir.filePath("Fehlt/kein_mapi.dll"))
            << "Es ist kein Mailprogramm eingerichtet, das Mails von anderen Programmen annimmt (kein_mapi.dll "
               "fehlt). Die Mail wurde nicht gesendet.";
        // This library loads but does not export MAPISendMailW.
        QTest::newRow("library without MAPISendMailW")
            << "kernel32.dll"
            << "Es ist kein Mailprogramm eingerichtet, das Mails von anderen Programmen annimmt (kernel32.dll kennt "
               "MAPISendMailW nicht). Die Mail wurde nicht gesendet.";
    }
    void noMailProgram()
    {
        QFETCH(QString, mapi);
        QFETCH(QString, meldung);
        bibliothek(mapi);
        QStringList adressen;
        // The address book is still read while the library is unusable.
        dm.AdressenLesen(h.dialogs, "Globales Adressbuch", adressen);
        QCOMPARE(adressen, (QStringList{"Hans Müller", "hans@club.example"}));

        QVERIFY(!send("a1@meko.example"));
        QCOMPARE(h.dialogs.texts(), (QStringList{"Mail senden?", meldung}));
        QCOMPARE(h.dialogs.shown.last().kind, klw::test::Shown::Error);
        QVERIFY(!QFile::exists(protokoll));
    }

    // The service checks its recipients itself: an entry that is no single address, from the
    // field or from the address book, never reaches the mail program.
    void refusedBeforeTheMailProgram_data()
    {
        QTest::addColumn<QString>("an");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("book address with line feeds")
            << "Feind" << klw::test::ungueltig("Feind <\"a␊Bcc: x@y␊X: \"@club.example>");
        QTest::newRow("book address with CR LF, quoted-printable")
            << "Feind QP" << klw::test::ungueltig("Feind QP <\"a␍␊Bcc: x@y␍␊X: \"@club.example>");
        QTest::newRow("a name the book lacks") << "Niemand"
                                               << "Der Empfänger \"Niemand\" ist im Adressbuch nicht zu finden.";
        QTest::newRow("a header after a line feed")
            << "a@club.example\nBcc: x@y.example" << klw::test::ungueltig("a@club.example␊Bcc: x@y.example");
        QTest::newRow("two addresses without a comma")
            << "a@club.example b@club.example" << klw::test::ungueltig("a@club.example b@club.example");
    }
    void refusedBeforeTheMailProgram()
    {
        QFETCH(QString, an);
        QTemporaryDir feindlich;
        schreiben(feindlich.filePath("Kontakte.vcf"), klw::test::kFeindlich);
        // The service is built directly on the hostile address book, without the operation or any
        // dialog. send must throw before the mail program is called.
        klw::MapiPost post(feindlich.path());
        try {
            post.send(klw::Mail{"S", "Kapitän", an, "T", {}});
            // Reached only if send returned instead of throwing.
            QFAIL("sent");
        } catch (const std::runtime_error& e) {
            QTEST(QString::fromUtf8(e.what()), "meldung");
        }
        // The record was deleted in init, so its absence shows that the mail program was not
        // called.
        QVERIFY(!QFile::exists(protokoll));
    }
};

// QTEST_MAIN rather than the GUI-less form, since a test shows a QWindow.
QTEST_MAIN(TestMapiPost)
#include "test_mapi_post.moc"
