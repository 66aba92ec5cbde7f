#include "intake/image_pages.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include "intake/qr_scan.h"

namespace klw::intake {

QStringList imageFileSuffixes()
{
    QStringList suffixes{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")};
    // TIFF comes with Qt's extra image plugins, which not every installation has.
    if (QImageReader::supportedImageFormats().contains("tiff"))
        suffixes << QStringLiteral("tif") << QStringLiteral("tiff");
    return suffixes;
}

namespace {

ScannedPage scanPage(QImageReader& reader, int page)
{
    const QSize size = reader.size();
    if (!size.isValid())
        return ScannedPage{page, {}, QStringLiteral("Seite %1 kann nicht gelesen werden.").arg(page)};
    if (qint64(size.width()) * size.height() > kMaxPagePixels)
        return ScannedPage{page, {}, pageTooLarge(page, size.width(), size.height())};
    const QImage picture = reader.read();
    if (picture.isNull())
        return ScannedPage{page, {}, QStringLiteral("Seite %1 kann nicht gelesen werden.").arg(page)};
    return ScannedPage{page, readQrCodesOfScan(picture), {}};
}

}  // namespace

namespace {

ScannedFile scanPages(QImageReader& reader)
{
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return refusedScan(QStringLiteral("Das Bild kann nicht gelesen werden."));
    const int count = reader.imageCount();
    if (count > kMaxPages)
        return refusedScan(tooManyPages(count));

    ScannedFile scanned;
    for (int page = 1; page <= kMaxPages; ++page) {
        scanned.pages.push_back(scanPage(reader, page));
        if (page >= count || !reader.jumpToNextImage())
            break;
    }
    return scanned;
}

// Qt's own guard against a header that lies about the size: room for the largest page
// at four bytes a pixel, and no more.
void limitAllocation()
{
    QImageReader::setAllocationLimit(int(kMaxPagePixels * 4 / (1024 * 1024)) + 1);
}

}  // namespace

ScannedFile scanImageFile(const QString& path)
{
    limitAllocation();
    // Read from the file mapped into memory: counting a TIFF's pages follows the chain of
    // its page directories through the file, a seek and a read each, and on Windows these
    // file calls made 10,000 pages take seconds instead of a tenth of one.
    QFile file(path);
    uchar* mapped = file.open(QIODevice::ReadOnly) && file.size() > 0 ? file.map(0, file.size()) : nullptr;
    if (mapped)
        return scanImageBytes(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size()));
    QImageReader reader(path);
    return scanPages(reader);
}

ScannedFile scanImageBytes(const QByteArray& bytes)
{
    limitAllocation();
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return scanPages(reader);
}

}  // namespace klw::intake
