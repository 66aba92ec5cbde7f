// The printed report read back by the league office with the program's own means only, as
// on Windows: KLW's PDF of the filled sheet; the code as a scan at 150 dpi shows it (a page
// picture as PNG, JPEG and TIFF, and on page 2 of a scanner's PDF of three and of a TIFF of
// two); files without a code, and files that are no picture or PDF at all.

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "intake/incoming.h"
#include "output/qr_klw.h"
#include "output/qr_record.h"
#include "output/qrcode.h"
#include "support/fakes.h"
#include "support/filled_sheet.h"
#include "support/scanned_pages_check.h"

using namespace klw;
using klw::intake::IncomingFile;
using klw::intake::readIncomingFile;

namespace {

constexpr double kDotsPerMm = 150 / 25.4;

// An A4 page at 150 dpi with the record's code where the report prints it (20 mm at the
// top right), drawn smoothly at a module size of no whole pixels, as a scanner sees it.
QImage scannedPage(const QrContent& content)
{
    QImage page(qRound(210 * kDotsPerMm), qRound(297 * kDotsPerMm), QImage::Format_Grayscale8);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square(170 * kDotsPerMm, 12.6 * kDotsPerMm, 20 * kDotsPerMm, 20 * kDotsPerMm);
    drawQrCode(painter, square, content);
    painter.setFont(QFont(QStringLiteral("Arial"), 30));
    painter.drawText(QPointF(20 * kDotsPerMm, 40 * kDotsPerMm), QStringLiteral("Spielbericht"));
    return page;
}

// A PDF of A4 pages: an empty string is a page with a line of text and no code, any other
// the picture of that file filling the page, as a scanner's PDF holds its pages.
bool writePdf(const QString& file, const QStringList& pages)
{
    QPdfWriter writer(file);
    writer.setResolution(150);
    QPainter painter(&writer);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        if (pages[i].isEmpty()) {
            painter.drawText(QPointF(150, 150), QStringLiteral("Anlage: Spielberichte der Saison"));
            continue;
        }
        const QImage picture(pages[i]);
        if (picture.isNull())
            return false;
        painter.drawImage(QRect(QPoint(0, 0), painter.viewport().size()), picture);
    }
    return painter.end();
}

// A TIFF of uncompressed grey pages, one strip each, as a document scanner saves a stack of
// sheets (Qt writes TIFFs of one page only).
QByteArray tiffOfPages(const QList<QImage>& pages)
{
    QByteArray out("II\x2a\x00\x00\x00\x00\x00", 8);
    auto u16 = [&out](quint16 v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&u16](quint32 v) {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    };
    qsizetype nextDirectory = 4;
    for (const QImage& page : pages) {
        const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
        const quint32 pixels = quint32(out.size());
        for (int y = 0; y < grey.height(); ++y)
            out.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
        if (out.size() % 2)
            out.append('\0');
        qToLittleEndian(quint32(out.size()), out.data() + nextDirectory);
        const quint32 width = quint32(grey.width());
        const quint32 height = quint32(grey.height());
        constexpr quint16 kShort = 3, kLong = 4;
        const struct {
            quint16 tag, type;
            quint32 value;
        } entries[] = {{256, kLong, width}, {257, kLong, height}, {258, kShort, 8},
                       {259, kShort, 1},    {262, kShort, 1},     {273, kLong, pixels},
                       {277, kShort, 1},    {278, kLong, height}, {279, kLong, width * height}};
        u16(quint16(std::size(entries)));
        for (const auto& e : entries) {
            u16(e.tag);
            u16(e.type);
            u32(1);
            u32(e.value);
        }
        nextDirectory = out.size();
        u32(0);
    }
    return out;
}

}  // namespace

class ReportReadBackTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    MatchRecord expected;

    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        test::Harness h;
        test::fillMatch(h.c, false);
        // A name beyond ASCII: the code's bytes come back as printed, in UTF-8.
        h.sheet.setText("f_Heimteam", QStringLiteral("DC Jülich"));
        {
            TQRKLW form(h.sheet);
            QPdfWriter writer(path("bericht.pdf"));
            form.print(writer);
        }
        const QrContent content = compactRecord(h.sheet);
        const RecordRead read = readCompactRecord(content.digits + content.text);
        QVERIFY2(read.record, qPrintable(read.refusal));
        expected = *read.record;
        QCOMPARE(expected.homeTeam, QStringLiteral("DC Jülich"));

        const QImage page = scannedPage(content);
        QVERIFY(page.save(path("seite.png")));
        QVERIFY(page.save(path("seite.jpg"), "JPEG", 60));
        QVERIFY(page.save(path("seite.tif")));
        QImage blank(page.size(), QImage::Format_Grayscale8);
        blank.fill(Qt::white);
        QVERIFY(blank.save(path("leer.png")));
        QVERIFY(writePdf(path("drei_seiten.pdf"), {QString(), path("seite.jpg"), QString()}));
        QVERIFY(writePdf(path("ohne_code.pdf"), {QString(), path("leer.png")}));
        QFile twoPages(path("zwei_seiten.tif"));
        const QByteArray tiff = tiffOfPages({blank, page});
        QVERIFY(twoPages.open(QIODevice::WriteOnly) && twoPages.write(tiff) == tiff.size());
    }

    // Each page that shows the report's code gives its record; each page of the file
    // without one gives the reason.
    void readsTheRecordOfEachPageWithTheCode_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("pages");  // per page: R the record, - no code
        QTest::newRow("KLW's PDF") << "bericht.pdf"
                                   << "R";
        QTest::newRow("page at 150 dpi as PNG") << "seite.png"
                                                << "R";
        QTest::newRow("page at 150 dpi as JPEG") << "seite.jpg"
                                                 << "R";
        QTest::newRow("page at 150 dpi as TIFF") << "seite.tif"
                                                 << "R";
        QTest::newRow("scanner's PDF, page 2 of 3") << "drei_seiten.pdf"
                                                    << "-R-";
        QTest::newRow("scanner's TIFF, page 2 of 2") << "zwei_seiten.tif"
                                                     << "-R";
    }
    void readsTheRecordOfEachPageWithTheCode()
    {
        QFETCH(QString, file);
        QFETCH(QString, pages);
        const QString differs = test::pagesDiffer(readIncomingFile(path(file)), pages, expected);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }

    void fileWithoutAnyCodeIsRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("white picture") << "leer.png";
        QTest::newRow("PDF of two pages") << "ohne_code.pdf";
    }
    void fileWithoutAnyCodeIsRefused()
    {
        QFETCH(QString, file);
        const IncomingFile incoming = readIncomingFile(path(file));
        QCOMPARE(incoming.refusal, QStringLiteral("In der Datei ist kein QR-Code zu lesen."));
        QVERIFY(incoming.records.empty());
    }

    void brokenFilesAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("PDF") << "kaputt.pdf" << QByteArray("%PDF-1.4\nkein PDF")
                             << "Die PDF-Datei kann nicht gelesen werden.";
        QTest::newRow("JPEG") << "kaputt.jpg" << QByteArray("kein Bild") << "Das Bild kann nicht gelesen werden.";
        QTest::newRow("TIFF") << "kaputt.tif" << QByteArray("kein Bild") << "Das Bild kann nicht gelesen werden.";
        QTest::newRow("unknown kind") << "bericht.docx" << QByteArray("PK")
                                      << "Dateien dieser Art liest KLW Liga nicht.";
    }
    void brokenFilesAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        QFile out(path(file));
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        out.close();
        QCOMPARE(readIncomingFile(path(file)).refusal, refusal);
    }
};

QTEST_MAIN(ReportReadBackTest)
#include "test_report_read_back.moc"
