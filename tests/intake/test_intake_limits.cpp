// Files that claim to be huge are refused from their size or header, before anything is
// decoded: over 1 GB, a picture of 30,000 x 30,000 pixels, a PDF page of 200 x 200 inches,
// 10,000 pages in a PDF or a TIFF. Each is refused within a moment.

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "intake/image_pages.h"
#include "intake/incoming.h"
#include "support/huge_files.h"

using klw::intake::IncomingFile;
using klw::intake::readIncomingFile;
using klw::test::pdfPages;
using klw::test::pngHeader;
using klw::test::tiffPages;

namespace {

// Each refusal in this test must arrive in under 2000 ms.
constexpr qint64 kQuickMs = 2000;

}  // namespace

class IntakeLimitsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Times only readIncomingFile, then requires the exact German refusal, no records at all, and
    // an elapsed time under kQuickMs.
    void refusedQuickly(const QString& file, const QString& refusal)
    {
        QElapsedTimer timer;
        timer.start();
        const IncomingFile incoming = readIncomingFile(file);
        const qint64 ms = timer.elapsed();
        QCOMPARE(incoming.refusal, refusal);
        QVERIFY(incoming.records.empty());
        QVERIFY2(ms < kQuickMs, qPrintable(QStringLiteral("refused after %1 ms").arg(ms)));
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void fileOverOneGigabyteIsRefused()
    {
        QFile file(dir.filePath("riesig.pdf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("%PDF-1.4\n") > 0);
        // 2^30 + 1 bytes is one byte over 1 GiB, so the size check alone must refuse the file.
        QVERIFY(file.resize((qint64(1) << 30) + 1));  // sparse: no gigabyte is written
        file.close();
        refusedQuickly(file.fileName(), QStringLiteral("Die Datei ist größer als 1 GB; KLW Liga liest sie nicht."));
    }

    void hugePagesAreRefusedFromTheirHeader_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal");
        const QString tooLarge = QStringLiteral(
            "Seite 1 ist mit 30000 × 30000 Bildpunkten zu groß; KLW Liga liest höchstens 100 Megapixel.");
        // 30000 × 30000 is 900 million pixels, nine times the 100-megapixel limit that the refusal
        // names.
        QTest::newRow("PNG of 30,000 x 30,000") << "riesig.png" << pngHeader(30000, 30000) << tooLarge;
        QTest::newRow("TIFF of 30,000 x 30,000") << "riesig.tif" << tiffPages(30000, 30000, 1) << tooLarge;
        // 14400 points are 200 inches at 72 points per inch. The expected 30000 pixels per side
        // means the page is counted at 150 pixels per inch.
        QTest::newRow("PDF page of 200 x 200 inches") << "riesig.pdf" << pdfPages(1, 14400, 14400) << tooLarge;
        const QString tooMany =
            QStringLiteral("Die Datei hat 10000 Seiten; KLW Liga liest höchstens 300 Seiten einer Datei.");
        // 595 × 842 points is an A4 page, so only the page count can trip the limit.
        QTest::newRow("PDF of 10,000 pages") << "lang.pdf" << pdfPages(10000, 595, 842) << tooMany;
        // Ten thousand TIFF pages of 1 × 1 pixel each, so again only the page count of 300 is
        // exceeded.
        QTest::newRow("TIFF of 10,000 pages") << "lang.tif" << tiffPages(1, 1, 10000) << tooMany;
    }
    void hugePagesAreRefusedFromTheirHeader()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        QFile out(dir.filePath(file));
        // The file is written in full and closed before it is read, so the reader sees all of its
        // bytes.
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        out.close();
        refusedQuickly(out.fileName(), refusal);
    }
};

QTEST_MAIN(IntakeLimitsTest)
#include "test_intake_limits.moc"
