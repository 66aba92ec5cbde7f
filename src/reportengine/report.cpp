/*
 * Turns a report's page set-up and title band into a printed page, a PDF file, or a list of
 * printables whose text does not fit. print, savePdf and notFitting all reach withDrawContext,
 * which runs the band's before-print hook and places the band's origin on the device. draw then
 * fills the band's background and paints its printables in two passes.
 */
#include "reportengine/report.h"

#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>

#include "base/file_write.h"
#include "reportengine/device_units.h"

namespace klw::reportengine {

QPageLayout PageSetup::layout() const
{
    QPageLayout l(pageSize, orientation, marginsMm, QPageLayout::Millimeter);
    l.setMode(QPageLayout::FullPageMode);
    return l;
}

QSizeF PageSetup::printableSizeMm() const
{
    // A4 in landscape: 210 × 297 mm becomes 297 × 210 mm, and the 10 mm margins leave 277 × 190
    // mm.
    QSizeF paper = pageSize.size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape)
        paper.transpose();
    return paper.shrunkBy(marginsMm);
}

Report::Report() : band_(QStringLiteral("TitleBand"))
{
    defaultFont = QFont(QStringLiteral("Arial"));
    defaultFont.setPointSizeF(10);
}

Report::~Report() = default;

void Report::print(QPagedPaintDevice& device)
{
    device.setPageLayout(page.layout());
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error("Der Bericht konnte nicht gedruckt werden.");
    draw(painter);
    if (!painter.end())
        throw std::runtime_error("Der Bericht konnte nicht fertig gedruckt werden.");
}

void Report::savePdf(const QString& path)
{
    // The whole document is made first, so that the disk sees one write and a short one
    // is noticed.
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    {
        // The writer lives only in this block, so it is gone before the buffer's bytes are handed
        // on.
        QPdfWriter writer(&document);
        writer.setTitle(title);
        print(writer);
    }
    writeWholeFile(path, document.data());
}

QStringList Report::notFitting()
{
    // Laid out at the resolution a print has; nothing of it is kept.
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    device.setPageLayout(page.layout());
    // The painter begins in its constructor and ends when it leaves scope.
    QPainter painter(&device);
    QStringList names;
    withDrawContext(painter, [&](const DrawContext& dc) {
        for (const auto& p : band_.printables()) {
            if (!p->fitsWhole(dc))
                names << p->name;
        }
    });
    return names;
}

void Report::draw(QPainter& painter)
{
    withDrawContext(painter, [&](const DrawContext& dc) {
        painter.fillRect(dc.units.rect(QRectF(QPointF(0, 0), band_.geometry.size())), band_.colour);
        // Each printable is drawn in exactly one of the two passes, and within a pass the band's
        // order is kept.
        for (bool onTop : {false, true}) {
            for (const auto& p : band_.printables()) {
                if (p->drawnOnTop() == onTop)
                    p->draw(dc);
            }
        }
    });
}

template <typename F> void Report::withDrawContext(QPainter& painter, F&& use)
{
    auto* device = dynamic_cast<QPagedPaintDevice*>(painter.device());
    if (!device)
        throw std::logic_error("a report is drawn on a paged device");
    // The hook runs on every draw and every fit check, before any box is measured.
    if (band_.beforePrint)
        band_.beforePrint(band_);

    // A device that kept margins of its own puts the painter's origin there.
    const QRectF painted = device->pageLayout().paintRect(QPageLayout::Millimeter);
    // Under the report's full-page layout the paint rect starts at 0, so a band 5 mm from the left
    // lands at 10 + 5 = 15 mm. A device that kept 4 mm of its own gives 10 − 4 + 5 = 11 mm from
    // its origin.
    const QPointF bandOrigin(page.marginsMm.left() - painted.left() + band_.geometry.left(),
                             page.marginsMm.top() - painted.top() + band_.geometry.top());
    const DeviceUnits units(*device, bandOrigin);
    use(DrawContext{painter, units, defaultFont});
}

}  // namespace klw::reportengine
