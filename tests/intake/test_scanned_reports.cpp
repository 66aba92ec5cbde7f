// The printed report read back by the league office from scans of KLW's PDF: the page
// rasterised by pdftoppm at 150 dpi, spoilt by ImageMagick as scanners do (turned, blurred
// or sharp, saved as JPEG), in a scanner's PDF of three pages and a fax-compressed TIFF
// of two, the report on page 2.

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include "intake/incoming.h"
#include "output/qr_klw.h"
#include "output/qr_record.h"
#include "support/fakes.h"
#include "support/filled_sheet.h"
#include "support/run_program.h"
#include "support/scanned_pages_check.h"

using namespace klw;
using klw::intake::IncomingFile;
using klw::intake::readIncomingFile;

namespace {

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

}  // namespace

class ScannedReportsTest : public QObject {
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
        {
            TQRKLW form(h.sheet);
            QPdfWriter writer(path("bericht.pdf"));
            form.print(writer);
        }
        const QrContent content = compactRecord(h.sheet);
        const RecordRead read = readCompactRecord(content.digits + content.text);
        QVERIFY2(read.record, qPrintable(read.refusal));
        expected = *read.record;

        // The page as scanners give it: rasterised, then grey, turned, blurred, lightened
        // and saved as JPEG; in black and white at 300 dpi as fax-compressed TIFF.
        QVERIFY(test::run("pdftoppm", {"-r", "150", "-png", "-singlefile", path("bericht.pdf"), path("seite150")}));
        QVERIFY(test::run("pdftoppm", {"-r", "300", "-png", "-singlefile", path("bericht.pdf"), path("seite300")}));
        QVERIFY(test::run("convert", {path("seite150.png"), "-colorspace", "Gray", "-rotate", "3", "-blur", "0x0.8",
                                      "-modulate", "115", "-quality", "60", path("scan.jpg")}));
        // Sharp and turned further: too few pixels a module for zbar until the page is enlarged.
        QVERIFY(test::run("convert", {path("seite150.png"), "-colorspace", "Gray", "-rotate", "10", "-blur", "0x0.1",
                                      "-modulate", "115", "-quality", "60", path("scharf.jpg")}));
        QImage blank(1240, 1754, QImage::Format_Grayscale8);
        blank.fill(Qt::white);
        QVERIFY(blank.save(path("leer.png")));
        QVERIFY(test::run("convert", {path("leer.png"), path("seite300.png"), "-monochrome", "-compress", "Group4",
                                      path("zwei_seiten.tif")}));
        QVERIFY(writePdf(path("drei_seiten.pdf"), {QString(), path("scan.jpg"), QString()}));
        QVERIFY(writePdf(path("scharf.pdf"), {path("scharf.jpg")}));
    }

    // Each page that shows the report's code gives its record; each page of the file
    // without one gives the reason.
    void readsTheRecordOfEachPageWithTheCode_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("pages");  // per page: R the record, - no code
        QTest::newRow("KLW's PDF") << "bericht.pdf"
                                   << "R";
        QTest::newRow("page at 150 dpi") << "seite150.png"
                                         << "R";
        QTest::newRow("scan as JPEG, turned and blurred") << "scan.jpg"
                                                          << "R";
        QTest::newRow("sharp scan, turned 10 degrees") << "scharf.jpg"
                                                       << "R";
        QTest::newRow("sharp scan in a PDF") << "scharf.pdf"
                                             << "R";
        QTest::newRow("scanner's PDF, page 2 of 3") << "drei_seiten.pdf"
                                                    << "-R-";
        QTest::newRow("TIFF, page 2 of 2, fax-compressed") << "zwei_seiten.tif"
                                                           << "-R";
    }
    void readsTheRecordOfEachPageWithTheCode()
    {
        QFETCH(QString, file);
        QFETCH(QString, pages);
        const QString differs = test::pagesDiffer(readIncomingFile(path(file)), pages, expected);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }
};

QTEST_MAIN(ScannedReportsTest)
#include "test_scanned_reports.moc"
