// The address book's vCards in the character sets of older exports, converted on Windows
// by the system (MLang and its code pages).

#include <QTest>

#include "output/charset.h"
#include "output/vcard.h"

class TestVCardCharsets : public QObject {
    Q_OBJECT

private slots:
    void decodeCharset_data()
    {
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("known");
        QTest::newRow("Windows-1252, euro sign")
            << QByteArray("Windows-1252") << QByteArray("B\xE4r \x80") << "Bär €" << true;
        QTest::newRow("ISO-8859-1, lower case")
            << QByteArray("iso-8859-1") << QByteArray("M\xFCller") << "Müller" << true;
        QTest::newRow("ISO-8859-15, euro sign") << QByteArray("ISO-8859-15") << QByteArray("\xA4") << "€" << true;
        QTest::newRow("KOI8-R") << QByteArray("KOI8-R") << QByteArray("\xE9\xD7\xC1\xCE") << "Иван" << true;
        QTest::newRow("UTF-8") << QByteArray("UTF-8") << QByteArray("Süd") << "Süd" << true;
        QTest::newRow("empty value") << QByteArray("Windows-1252") << QByteArray() << "" << true;
        QTest::newRow("unknown set") << QByteArray("X-GIBT-ES-NICHT") << QByteArray("abc") << "" << false;
        QTest::newRow("broken UTF-8") << QByteArray("UTF-8") << QByteArray("\xC3(") << "" << false;
    }
    void decodeCharset()
    {
        QFETCH(QByteArray, charset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, known);
        const std::optional<QString> gelesen = klw::decodeCharset(bytes, charset);
        QCOMPARE(gelesen.has_value(), known);
        if (known)
            QCOMPARE(*gelesen, text);
    }

    // Whole cards as older programs export them: quoted-printable in Windows-1252, bytes of
    // Windows-1252 without a CHARSET, and a set the system does not know (its line only goes).
    void oldExports()
    {
        const QByteArray karten =
            "BEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE;CHARSET=Windows-1252:B=E4r;Eva;;Dr.\r\n"
            "EMAIL;PREF;INTERNET:eva@example.org\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\nVERSION:3.0\nFN:J\xFCrgen\nEMAIL:j@example.org\nEND:VCARD\n"
            "BEGIN:VCARD\nFN;CHARSET=X-GIBT-ES-NICHT:Weg\nN:Ost;Ole\nEND:VCARD\n";
        QStringList namen;
        for (const klw::VCard& k : klw::readVCards(karten))
            namen << k.name;
        QCOMPARE(namen, (QStringList{"Dr. Eva Bär", "Jürgen", "Ole Ost"}));
    }
};

QTEST_GUILESS_MAIN(TestVCardCharsets)
#include "test_vcard_charsets.moc"
