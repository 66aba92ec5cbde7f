/*
 * Renders each page of a PDF, loaded from a path or from memory, with poppler and collects the QR
 * codes found on it into a ScannedFile with one ScannedPage per page. Both entry points silence
 * poppler's messages and hand the loaded document to scanDocument. scanDocument refuses a missing,
 * locked, empty or too long document before rendering any page. Each page is first checked against
 * kMaxPagePixels at 150 dpi and read as a scan. Only if no code turns up is it rendered again at
 * 300 dpi, and only when that size still fits.
 */
#include "intake/pdf_pages.h"

#include <QImage>
#include <memory>
#include <poppler-qt6.h>

#include "intake/qr_scan.h"

namespace klw::intake {

namespace {

constexpr double kScanDpi = 150;
constexpr double kFineDpi = 300;

// Poppler reports every flaw of a file on stderr; a scanner's PDF may have many.
void quiet(const QString&, const QVariant&) {}

// Points are 1/72 inch, so an A4 page of 595 by 842 points gives 1240 by 1754 pixels at 150 dpi.
QSize pixelsAt(const QSizeF& points, double dpi)
{
    return QSizeF(points * dpi / 72.0).toSize();
}

bool fits(const QSize& pixels)
{
    // The width is widened to qint64 before multiplying, so a huge page's pixel count cannot
    // overflow int.
    return qint64(pixels.width()) * pixels.height() <= kMaxPagePixels;
}

ScannedPage scanPage(const Poppler::Document& document, int index)
{
    // Messages and ScannedPage count pages from 1, while poppler's index starts at 0.
    const int number = index + 1;
    const std::unique_ptr<Poppler::Page> page = document.page(index);
    if (!page)
        return ScannedPage{number, {}, QStringLiteral("Seite %1 kann nicht gelesen werden.").arg(number)};
    const QSizeF points = page->pageSizeF();
    const QSize pixels = pixelsAt(points, kScanDpi);
    if (!fits(pixels))
        return ScannedPage{number, {}, pageTooLarge(number, pixels.width(), pixels.height())};
    QList<QByteArray> codes = readQrCodesOfScan(page->renderToImage(kScanDpi, kScanDpi));
    // When 300 dpi would pass the pixel limit, the finer pass is skipped rather than refused, and
    // the page keeps the empty result from 150 dpi.
    if (codes.isEmpty() && fits(pixelsAt(points, kFineDpi)))
        codes = readQrCodes(page->renderToImage(kFineDpi, kFineDpi));
    return ScannedPage{number, codes, {}};
}

ScannedFile scanDocument(const std::unique_ptr<Poppler::Document>& document)
{
    if (!document)
        return refusedScan(QStringLiteral("Die PDF-Datei kann nicht gelesen werden."));
    if (document->isLocked())
        return refusedScan(QStringLiteral("Die PDF-Datei ist mit einem Kennwort geschützt."));
    const int count = document->numPages();
    if (count <= 0)
        return refusedScan(QStringLiteral("Die PDF-Datei hat keine Seite."));
    if (count > kMaxPages)
        return refusedScan(tooManyPages(count));
    document->setRenderHint(Poppler::Document::Antialiasing);
    ScannedFile scanned;
    for (int index = 0; index < count; ++index)
        scanned.pages.push_back(scanPage(*document, index));
    return scanned;
}

}  // namespace

ScannedFile scanPdfFile(const QString& path)
{
    Poppler::setDebugErrorFunction(quiet, QVariant());
    return scanDocument(Poppler::Document::load(path));
}

ScannedFile scanPdfBytes(const QByteArray& bytes)
{
    Poppler::setDebugErrorFunction(quiet, QVariant());
    return scanDocument(Poppler::Document::loadFromData(bytes));
}

}  // namespace klw::intake
