// The report's QR code: the compact record of the match, printed as a PDF, the page
// rendered by pdftoppm at the resolution of an ordinary scan, spoilt as scans are (blurred;
// grey, turned, blurred, lightened and saved as JPEG) and read back by zbarimg, as the league
// office's scanner would. The record is read by its written format, field by field, and
// compared with the sheet.

#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBoundaryFinder>

#include "output/qr_klw.h"
#include "output/qr_layout.h"
#include "output/qr_record.h"
#include "output/qrcode.h"
#include "output/result_record.h"
#include "sheet/spielbogen.h"
#include "sheet/tables.h"
#include "support/fakes.h"
#include "support/filled_sheet.h"

namespace {

constexpr double kRand = 10.0;  // page margin, mm

// The page as a PNG at 150 dpi, as a scanner gives it; its file name, empty when it failed.
QString seiteRendern(const QString& pdf)
{
    QProcess ppm;
    ppm.start("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, pdf});
    if (!ppm.waitForFinished(60000) || ppm.exitCode() != 0)
        return QString();
    return pdf + QStringLiteral(".png");
}

// A copy of the picture made by ImageMagick's convert with `options`.
QString kopie(const QString& png, const QStringList& options, const QString& name)
{
    QProcess p;
    p.start("convert", QStringList{png} + options + QStringList{name});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return name;
}

// The bytes zbarimg reads from the picture, without its closing line break.
QByteArray zbar(const QString& bild)
{
    QProcess p;
    p.start("zbarimg", {"--raw", "-q", "-Sdisable", "-Sqrcode.enable", bild});
    if (!p.waitForFinished(30000))
        return "zbarimg did not finish";
    QByteArray text = p.readAllStandardOutput();
    if (text.endsWith('\n'))
        text.chop(1);
    return text;
}

// The record read by its written format (docs/qr-record.md).
struct Gelesen {
    QString fehler;  // empty when the record is well formed
    QString spieltag, datum;
    QStringList passnummern;  // H1..H6, G1..G6; empty where the text part has them
    QString aufstellung, saetze;  // one digit a single game
    QStringList texte;  // league, home team, guest team, further pass numbers
};

bool luhnGueltig(const QByteArray& ziffern)
{
    int summe = 0;
    for (qsizetype i = ziffern.size() - 1, n = 0; i >= 0; --i, ++n) {
        int v = ziffern[i] - '0';
        if (n % 2 == 1)
            v = v * 2 > 9 ? v * 2 - 9 : v * 2;
        summe += v;
    }
    return summe % 10 == 0;
}

Gelesen fehler(const QString& text)
{
    Gelesen g;
    g.fehler = text;
    return g;
}

Gelesen lesen(const QString& code)
{
    Gelesen g;
    qsizetype i = 0;
    auto nimm = [&](qsizetype n) {
        const QString teil = code.mid(i, n);
        i += n;
        return teil;
    };
    if (nimm(1) != QLatin1String("1"))
        return fehler(QStringLiteral("format"));
    g.spieltag = nimm(2);
    g.datum = nimm(8);
    for (int z = 0; z < 12; ++z) {
        const int laenge = nimm(1).toInt();
        g.passnummern << nimm(laenge);
    }
    g.aufstellung = nimm(16);
    g.saetze = nimm(16);
    nimm(1);  // the check digit
    const QByteArray ziffern = code.left(i).toLatin1();
    for (char c : ziffern)
        if (c < '0' || c > '9')
            return fehler(QStringLiteral("digits: ") + code.left(i));
    if (!luhnGueltig(ziffern))
        return fehler(QStringLiteral("check digit: ") + code.left(i));
    g.texte = code.mid(i).split(QLatin1Char('\t'));
    return g;
}

// What the record says for the sheet, written from the format and not from the program.
QString erwarteteAufstellung(const klw::Spielbogen& s)
{
    QString d;
    for (const klw::Game& spiel : klw::kSingles) {
        int seite[2];
        for (int h = 0; h < 2; ++h) {
            const auto items = klw::choiceItems(spiel, h == 0);
            const QString text = s.text(h == 0 ? spiel.homeChoice : spiel.guestChoice);
            seite[h] = int(std::find_if(items.begin(), items.end(), [&](const char* it) { return text == it; }) -
                           items.begin());
        }
        d += seite[0] < 3 && seite[1] < 3 ? QChar('0' + 3 * seite[0] + seite[1]) : QChar('9');
    }
    return d;
}

QString erwarteteSaetze(const klw::Spielbogen& s)
{
    QString d;
    for (const klw::Game& spiel : klw::kSingles) {
        bool okH, okG;
        const int h = s.text(spiel.homeSets).toInt(&okH);
        const int g = s.text(spiel.guestSets).toInt(&okG);
        d += okH && okG && h >= 0 && h <= 2 && g >= 0 && g <= 2 ? QChar('0' + 3 * h + g) : QChar('9');
    }
    return d;
}

}  // namespace

class TestQrCode : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void scannedFromTheReport_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kopie");

        struct Fall {
            const char* tag;
            const char* feld;
            const char* text;
        };
        const Fall faelle[] = {
            {"the filled match", "m_bemerkung", ""},
            {"long league and teams, shortened in the code", "f_Heimteam",
             "Dartsportfreunde Höllenhunde Gelsenkirchen-Buer 1987 e. V."},
            {"a pass number of letters", "f_g3pnr", "AB-12"},
            {"a game without sets", "Edit9", ""},
            {"a line-up typed, not chosen", "ComboBox2", "G7"},
        };
        for (const Fall& f : faelle) {
            QTest::addRow("%s, 150 dpi", f.tag) << f.feld << QString::fromUtf8(f.text) << "";
            QTest::addRow("%s, 150 dpi blurred by 1 px", f.tag) << f.feld << QString::fromUtf8(f.text) << "blur.png";
            QTest::addRow("%s, scanned copy", f.tag) << f.feld << QString::fromUtf8(f.text) << "scan.jpg";
        }
    }
    void scannedFromTheReport()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(QString, kopie);

        klw::test::Harness h;
        klw::test::fillMatch(h.c, false);
        if (!text.isEmpty() || feld != QLatin1String("m_bemerkung"))
            h.sheet.setText(klw::test::fieldNamed(feld), text);
        const QString satz = klw::resultRecord(h.sheet);
        const QString datei = dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        {
            klw::TQRKLW form(h.sheet);
            QPdfWriter writer(datei);
            form.print(writer);
        }
        // Printing changes nothing of the record that the result file carries.
        QCOMPARE(klw::resultRecord(h.sheet), satz);

        QString bild = seiteRendern(datei);
        QVERIFY(!bild.isEmpty());
        if (kopie == QLatin1String("blur.png"))
            bild = ::kopie(bild, {"-blur", "0x1"}, datei + QStringLiteral(".blur.png"));
        else if (kopie == QLatin1String("scan.jpg"))
            bild = ::kopie(
                bild, {"-colorspace", "Gray", "-rotate", "1.5", "-blur", "0x0.7", "-modulate", "115", "-quality", "60"},
                datei + QStringLiteral(".scan.jpg"));
        QVERIFY(!bild.isEmpty());

        const QByteArray roh = zbar(bild);
        QVERIFY2(!roh.isEmpty(), qPrintable(QStringLiteral("no code read from ") + bild));
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString code = utf8(roh);
        QVERIFY2(!utf8.hasError(), roh.toHex().constData());

        const Gelesen g = lesen(code);
        QVERIFY2(g.fehler.isEmpty(), qPrintable(g.fehler));
        const klw::Spielbogen& s = h.sheet;
        QCOMPARE(g.spieltag, QStringLiteral("05"));
        QCOMPARE(g.datum, QStringLiteral("14032025"));
        QStringList weitere;
        for (int z = 0; z < 12; ++z) {
            const klw::PlayerRow& row = klw::kPlayerRows[size_t(z)];
            const QString nr = s.text(row.passNr);
            if (nr.contains(QRegularExpression("\\D"))) {
                QCOMPARE(g.passnummern[z], QString());
                weitere << QString::fromLatin1(row.position) + ':' + nr;
            } else {
                QCOMPARE(g.passnummern[z], nr);
            }
        }
        QCOMPARE(g.aufstellung, erwarteteAufstellung(s));
        QCOMPARE(g.saetze, erwarteteSaetze(s));

        // League and teams as typed; where the code shortened them, each is the start of its
        // name, cut between two characters.
        QCOMPARE(g.texte.size(), 3 + weitere.size());
        QCOMPARE(g.texte.mid(3), weitere);
        const QStringList namen{s.text("f_liga"), s.text("f_Heimteam"), s.text("f_gastteam")};
        for (int t = 0; t < 3; ++t) {
            QVERIFY2(namen[t].startsWith(g.texte[t]) && !g.texte[t].isEmpty(), qPrintable(g.texte[t]));
            QTextBoundaryFinder zeichen(QTextBoundaryFinder::Grapheme, namen[t]);
            zeichen.setPosition(g.texte[t].size());
            QVERIFY(zeichen.isAtBoundary());
        }
        if (QTest::currentDataTag() == QByteArray("the filled match") || feld == QLatin1String("Edit9") ||
            feld == QLatin1String("ComboBox2"))
            QCOMPARE(g.texte.mid(0, 3), namen);
        if (feld == QLatin1String("f_Heimteam"))
            QVERIFY2(g.texte[1].size() < namen[1].size(), qPrintable(g.texte[1]));
    }

    // The record of the filled match, digit by digit: the example of the written format.
    void recordOfTheFilledMatch()
    {
        klw::test::Harness h;
        klw::test::fillMatch(h.c, false);
        const klw::QrContent r = klw::compactRecord(h.sheet);
        QCOMPARE(r.digits, QByteArray("1"
                                      "05"
                                      "14032025"
                                      "44711"
                                      "44712"
                                      "44713"
                                      "44714"
                                      "44715"
                                      "44716"
                                      "3815"
                                      "3816"
                                      "3817"
                                      "3818"
                                      "3819"
                                      "3820"
                                      "3000000000000000"
                                      "7656277656726756"
                                      "8"));
        QVERIFY(luhnGueltig(r.digits));
        QCOMPARE(r.text, QByteArray("A1-Liga\tDart Club\tBulls Eye"));
    }

    // The check digit is Luhn's: it finds every changed digit and the swap of two neighbours.
    void checkDigit_data()
    {
        QTest::addColumn<QByteArray>("ziffern");
        QTest::addColumn<char>("pruefziffer");
        QTest::newRow("the textbook number") << QByteArray("7992739871") << '3';
        QTest::newRow("zeros") << QByteArray("0000") << '0';
        QTest::newRow("one") << QByteArray("1") << '8';
    }
    void checkDigit()
    {
        QFETCH(QByteArray, ziffern);
        QFETCH(char, pruefziffer);
        QCOMPARE(klw::luhnCheckDigit(ziffern), pruefziffer);
        const QByteArray ganz = ziffern + pruefziffer;
        for (qsizetype i = 0; i < ganz.size(); ++i) {
            QByteArray falsch = ganz;
            falsch[i] = char('0' + (falsch[i] - '0' + 3) % 10);
            QVERIFY(!luhnGueltig(falsch));
        }
    }

    // The longest record there can be: nine-digit pass numbers and names of 300 characters.
    // The digits stay whole; the names are shortened until the code fits, down to nothing
    // if they must.
    void longestRecordStillFits()
    {
        klw::test::Harness h;
        klw::test::fillMatch(h.c, false);
        for (const klw::PlayerRow& row : klw::kPlayerRows)
            h.sheet.setText(row.passNr, QStringLiteral("123456789"));
        h.sheet.setText("f_liga", QStringLiteral("Liga ").repeated(60));
        h.sheet.setText("f_Heimteam", QStringLiteral("Ä").repeated(300));
        h.sheet.setText("f_gastteam", QStringLiteral("e\u0323\u0302").repeated(300));
        const klw::QrContent r = klw::compactRecord(h.sheet);
        QCOMPARE(r.digits.size(), 1 + 2 + 8 + 12 * 10 + 16 + 16 + 1);
        QVERIFY(klw::qrCodeFits(r));
        const QStringList texte = QString::fromUtf8(r.text).split('\t');
        QCOMPARE(texte.size(), 3);
        QVERIFY(texte[2].size() % 3 == 0);  // whole letters with both accents

        // Symbols that Qt's grapheme finder splits after a rare letter stay whole too.
        const QString symbol = QChar(0xAA70) + QString::fromUcs4(U"\U0001F8F6");
        klw::test::Harness filled;
        klw::test::fillMatch(filled.c, false);
        filled.sheet.setText("f_gastteam", symbol.repeated(300));
        const QString gast = QString::fromUtf8(klw::compactRecord(filled.sheet).text).split('\t').value(2);
        QVERIFY(!gast.isEmpty() && symbol.repeated(300).startsWith(gast));
        QVERIFY(!gast.contains('?') && gast.size() % 3 == 0);
    }
};

QTEST_MAIN(TestQrCode)
#include "test_qrcode.moc"
