#include "intake/image_pages.h"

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

ScannedFile scanImageFile(const QString& path)
{
    // Qt's own guard against a header that lies about the size: room for the largest page
    // at four bytes a pixel, and no more.
    QImageReader::setAllocationLimit(int(kMaxPagePixels * 4 / (1024 * 1024)) + 1);
    QImageReader reader(path);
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

}  // namespace klw::intake
