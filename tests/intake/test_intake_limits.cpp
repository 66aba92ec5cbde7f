// Files that claim to be huge are refused from their size or header, before anything is
// decoded: over 1 GB, a picture of 30,000 x 30,000 pixels, a PDF page of 200 x 200 inches,
// 10,000 pages in a PDF or a TIFF. Each is refused within a moment.

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "intake/image_pages.h"
#include "intake/incoming.h"

using klw::intake::IncomingFile;
using klw::intake::readIncomingFile;

namespace {

constexpr qint64 kQuickMs = 2000;

QByteArray bigEndian32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    return bigEndian32(quint32(data.size())) + type + data + bigEndian32(crc32(type + data));
}

// A grey PNG's signature and header claiming width x height, with an empty stream of pixels.
QByteArray pngHeader(quint32 width, quint32 height)
{
    const QByteArray header = bigEndian32(width) + bigEndian32(height) + QByteArray("\x08\x00\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + pngChunk("IEND", {});
}

// A little-endian TIFF of `pages` uncompressed grey pages of width x height, their
// directories chained one after another, all pointing at the same single byte of pixels.
QByteArray tiffPages(quint32 width, quint32 height, int pages)
{
    QByteArray out("II\x2a\x00", 4);
    auto u16 = [&out](quint16 v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&out, &u16](quint32 v) {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    };
    constexpr quint32 kEntries = 8;
    constexpr quint32 kDirectoryBytes = 2 + kEntries * 12 + 4;
    const quint32 pixels = 8 + quint32(pages) * kDirectoryBytes;
    u32(8);
    for (int page = 0; page < pages; ++page) {
        u16(kEntries);
        auto entry = [&](quint16 tag, quint16 type, quint32 value) {
            u16(tag);
            u16(type);
            u32(1);
            if (type == 3) {
                u16(quint16(value));
                u16(0);
            } else {
                u32(value);
            }
        };
        entry(256, 4, width);
        entry(257, 4, height);
        entry(258, 3, 8);
        entry(259, 3, 1);
        entry(262, 3, 1);
        entry(273, 4, pixels);
        entry(278, 4, height);
        entry(279, 4, width * height);
        u32(page + 1 < pages ? quint32(out.size() + 4) : 0);
    }
    out.append('\xff');
    return out;
}

// A PDF of `pages` empty pages of width x height points, written object by object with its
// cross-reference table.
QByteArray pdfPages(int pages, int widthPt, int heightPt)
{
    QByteArray out("%PDF-1.4\n");
    QList<qsizetype> offsets;
    auto object = [&](const QByteArray& body) {
        offsets << out.size();
        out += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kids;
    for (int i = 0; i < pages; ++i)
        kids += QByteArray::number(3 + i) + " 0 R ";
    object("<< /Type /Pages /Count " + QByteArray::number(pages) + " /Kids [" + kids + "] >>");
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /Resources << >> /MediaBox [0 0 " +
                            QByteArray::number(widthPt) + ' ' + QByteArray::number(heightPt) + "] >>";
    for (int i = 0; i < pages; ++i)
        object(page);
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

}  // namespace

class IntakeLimitsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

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
        QTest::newRow("PNG of 30,000 x 30,000") << "riesig.png" << pngHeader(30000, 30000) << tooLarge;
        QTest::newRow("TIFF of 30,000 x 30,000") << "riesig.tif" << tiffPages(30000, 30000, 1) << tooLarge;
        QTest::newRow("PDF page of 200 x 200 inches") << "riesig.pdf" << pdfPages(1, 14400, 14400) << tooLarge;
        const QString tooMany =
            QStringLiteral("Die Datei hat 10000 Seiten; KLW Liga liest höchstens 300 Seiten einer Datei.");
        QTest::newRow("PDF of 10,000 pages") << "lang.pdf" << pdfPages(10000, 595, 842) << tooMany;
        QTest::newRow("TIFF of 10,000 pages") << "lang.tif" << tiffPages(1, 1, 10000) << tooMany;
    }
    void hugePagesAreRefusedFromTheirHeader()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        QFile out(dir.filePath(file));
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        out.close();
        refusedQuickly(out.fileName(), refusal);
    }
};

QTEST_MAIN(IntakeLimitsTest)
#include "test_intake_limits.moc"
