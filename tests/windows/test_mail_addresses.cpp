// Recipient fields read as addresses on Windows, where the program reads them itself: the
// forms people write are taken, and nothing that could add a recipient or a header line.

#include <QTest>

#include "output/recipients.h"

// Each row gives a recipient field and the mailboxes expected from it, each written as name, " <",
// address and ">".
class TestMailAddresses : public QObject {
    Q_OBJECT

private slots:
    // A mailbox reads "name <address>"; a text that is refused reads nothing.
    void readMailboxes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("mailboxes");
        // A row expecting this empty list demands that readMailboxes give no value at all (see
        // readMailboxes below).
        const QStringList refused;

        // A bare address reads with an empty name, so its line starts with a blank before "<".
        QTest::newRow("bare address") << "a@club.example" << QStringList{" <a@club.example>"};
        QTest::newRow("dots, plus, hyphen, one-label domain")
            << "first.last+liga@sub.dc-baeren.example, x@localhost"
            << QStringList{" <first.last+liga@sub.dc-baeren.example>", " <x@localhost>"};
        // Blanks around the text and around the comma are dropped, and a run of blanks inside a
        // name shrinks to one: "Dr.  Hans" becomes "Dr. Hans".
        QTest::newRow("names: atoms, umlauts, dots, blanks")
            << "  Dr.  Hans Müller <h@club.example> ,<b@club.example>  "
            << QStringList{"Dr. Hans Müller <h@club.example>", " <b@club.example>"};
        // The quotes around the name are removed and its backslash escapes resolved. The comma
        // inside the quotes does not split the field.
        QTest::newRow("quoted name with comma and escapes") << "\"Müller, Eva \\\"Rakete\\\"\" <eva@x.example>"
                                                            << QStringList{"Müller, Eva \"Rakete\" <eva@x.example>"};
        // The quotes of a quoted local part stay in the address.
        QTest::newRow("quoted local part kept as written")
            << "\"a b\"@club.example" << QStringList{" <\"a b\"@club.example>"};
        QTest::newRow("international address")
            << "Jürgen <jürgen@bärenhöhle.example>" << QStringList{"Jürgen <jürgen@bärenhöhle.example>"};
        // A quoted name equal to its own address is taken. A quoted name naming another address is
        // refused further down.
        QTest::newRow("name that is its own address")
            << "\"hans@club.example\" <hans@club.example>" << QStringList{"hans@club.example <hans@club.example>"};

        // From here on, every row expects the whole field to be refused, not just the bad part.
        QTest::newRow("empty") << "" << refused;
        QTest::newRow("blanks only") << "   " << refused;
        // Line breaks of every kind refuse the field: LF, CR LF, TAB, U+2028 and U+0085, even
        // inside a quoted local part.
        QTest::newRow("line feed then a header") << "a@club.example\nBcc: x@y.example" << refused;
        QTest::newRow("CR LF in a name") << "Hans\r\nBcc: x@y.example <h@club.example>" << refused;
        QTest::newRow("line feed in a quoted local part") << "\"a\nBcc: x@y\nX: \"@club.example" << refused;
        QTest::newRow("TAB") << "a@club.example\t" << refused;
        QTest::newRow("line separator U+2028") << "a@club.example\u2028Bcc: x@y.example" << refused;
        QTest::newRow("next line U+0085") << "a\u0085b@club.example" << refused;
        // U+202E turns the writing direction, so a name could display differently from what it
        // holds.
        QTest::newRow("writing direction turned in a name") << "Hans \u202Eelpmaxe.live <a@club.example>" << refused;
        QTest::newRow("group") << "Liga: a@club.example, b@club.example;" << refused;
        QTest::newRow("empty group") << "undisclosed-recipients:;" << refused;
        QTest::newRow("two addresses without a comma") << "a@club.example b@club.example" << refused;
        QTest::newRow("two angle addresses") << "Hans <a@club.example> <b@club.example>" << refused;
        // A name that reads as an address other than the angle address is refused, so the shown
        // name cannot pass for the real recipient.
        QTest::newRow("address as a bare name") << "b@evil.example <a@club.example>" << refused;
        QTest::newRow("quoted name that is another address") << "\"chef@club.example\" <b@evil.example>" << refused;
        QTest::newRow("angle brackets in a quoted name") << "\"Hans <Kapitän>\" <a@club.example>" << refused;
        // An encoded word in a name is refused rather than taken as plain text.
        QTest::newRow("encoded word in a name") << "=?utf-8?q?Hans=0ABcc=3A_x=40y?= <h@club.example>" << refused;
        QTest::newRow("quote not closed") << "\"Hans <a@club.example>" << refused;
        QTest::newRow("angle not closed") << "Hans <a@club.example" << refused;
        QTest::newRow("something after the angle") << "Hans <a@club.example> x" << refused;
        QTest::newRow("comment") << "a@club.example (Hans)" << refused;
        QTest::newRow("trailing comma") << "a@club.example," << refused;
        QTest::newRow("no @") << "club.example" << refused;
        QTest::newRow("no local part") << "@club.example" << refused;
        QTest::newRow("no domain") << "a@" << refused;
        QTest::newRow("two @") << "a@b@club.example" << refused;
        QTest::newRow("empty label") << "a@club..example" << refused;
        QTest::newRow("dot ending the local part") << "a.@club.example" << refused;
        QTest::newRow("hyphen starting a label") << "a@-club.example" << refused;
        QTest::newRow("domain literal") << "a@[192.0.2.1]" << refused;
        QTest::newRow("blank in the address") << "Hans <a @club.example>" << refused;
        QTest::newRow("backslash outside quotes") << "a\\@club.example" << refused;
    }
    void readMailboxes()
    {
        QFETCH(QString, text);
        QStringList mailboxes;
        // A value that is present must be non-empty. An expected empty list can therefore only
        // match when no value comes back, so refusal never looks like an empty success.
        if (const auto gelesen = klw::readMailboxes(text)) {
            QVERIFY(!gelesen->isEmpty());
            for (const klw::Recipient& r : *gelesen)
                mailboxes << r.name + " <" + r.address + ">";
        }
        // QTEST compares against the row's "mailboxes" column.
        QTEST(mailboxes, "mailboxes");
    }
};

QTEST_GUILESS_MAIN(TestMailAddresses)
#include "test_mail_addresses.moc"
