// File names from typed texts: what a line break, a control character or a slash becomes,
// and where a name too long for the file system is cut.

#include <QtTest>

#include "base/file_name.h"

using namespace klw;

class FileNameTest : public QObject {
    Q_OBJECT

private slots:
    void fileName_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("name");
        QTest::newRow("as typed") << "Oberliga_7_DC Adler Bottrop"
                                  << ".pdf"
                                  << "Oberliga_7_DC Adler Bottrop.pdf";
        QTest::newRow("umlauts stay") << "Bezirksliga Süd_3_Grüne Pfeile"
                                      << ".txt"
                                      << "Bezirksliga Süd_3_Grüne Pfeile.txt";
        QTest::newRow("line feed") << "A1\nBcc"
                                   << ".txt"
                                   << "A1_Bcc.txt";
        QTest::newRow("CR LF, tab") << "A1\r\n\tX"
                                    << ".txt"
                                    << "A1___X.txt";
        QTest::newRow("NUL, bell, DEL") << QStringLiteral("a%1b\x07"
                                                          "c\x7f")
                                               .arg(QChar(0))
                                        << ".txt"
                                        << "a_b_c_.txt";
        QTest::newRow("C1 control NEL") << QString::fromUtf8("a\xc2\x85"
                                                             "b")
                                        << ".txt"
                                        << "a_b.txt";
        QTest::newRow("line and paragraph separators") << QString::fromUtf8("a\u2028b\u2029c") << ".txt"
                                                       << "a_b_c.txt";
        QTest::newRow("slash") << "../Club 1/2"
                               << ".txt"
                               << "..-Club 1-2.txt";

        const QString a255 = QString(251, 'a');
        QTest::newRow("255 bytes stay") << a255 << ".txt" << a255 + ".txt";
        QTest::newRow("256 bytes lose one") << a255 + "b"
                                            << ".txt" << a255 + ".txt";
        QTest::newRow("300 characters") << QString(300, 'L') << ".txt" << QString(251, 'L') + ".txt";
        // ä is two bytes: 125 of them and the extension make 254 bytes; a half would be 255.
        QTest::newRow("two-byte letters, never half of one")
            << QString(200, QChar(0xE4)) << ".txt" << QString(125, QChar(0xE4)) + ".txt";
        // A dart (U+1F3AF) is four bytes and two UTF-16 units.
        const QString dart = QString::fromUtf8("\xF0\x9F\x8E\xAF");
        QTest::newRow("four-byte letters, never half of one") << "a" + dart.repeated(70) << ".pdf"
                                                              << "a" + dart.repeated(62) + ".pdf";
        // Qt's grapheme finder cuts U+1F8F6 after U+AA70 into its two UTF-16 halves.
        const QString arrow = QString::fromUcs4(U"\U0001F8F6");
        QTest::newRow("a symbol split by the grapheme finder stays whole")
            << QString(247, 'x') + QChar(0xAA70) + arrow + arrow << ".txt"
            << QString(247, 'x') + QChar(0xAA70) + ".txt";
        QTest::newRow("split symbols still count four bytes")
            << QChar(0xAA70) + arrow.repeated(70) << ".txt" << QChar(0xAA70) + arrow.repeated(62) + ".txt";
        // e with a combining acute accent: three bytes that stay together.
        const QString eAcute = QString::fromUtf8("e\xCC\x81");
        QTest::newRow("accent stays with its letter") << "ab" + eAcute.repeated(100) << ".txt"
                                                      << "ab" + eAcute.repeated(83) + ".txt";
        QTest::newRow("control characters count as '_'")
            << QString(250, 'x') + QString::fromUtf8("\xc2\x85\xc2\x85") << ".txt" << QString(250, 'x') + "_.txt";
    }
    void fileName()
    {
        QFETCH(QString, stem);
        QFETCH(QString, extension);
        QFETCH(QString, name);
        const QString made = klw::fileName(stem, extension);
        QCOMPARE(made, name);
        QVERIFY(utf8Bytes(made) <= kNameMaxBytes);
        QCOMPARE(QString::fromUtf8(made.toUtf8()), made);  // whole characters only
    }
};

QTEST_APPLESS_MAIN(FileNameTest)
#include "test_file_name.moc"
