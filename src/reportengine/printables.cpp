#include "reportengine/printables.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <memory>

#include "base/text.h"
#include "reportengine/device_units.h"

namespace klw::reportengine {

namespace {

constexpr double kSmallestPointSize = 6.0;
constexpr double kPointSizeStep = 0.5;

QString withLineSeparators(const QString& text)
{
    return withLineFeeds(text).replace(QLatin1Char('\n'), QChar::LineSeparator);
}

// A text laid out in lines as wide as its box, at one size. `whole`: every line inside the
// box, none wider. Lines below the box are left out unless `keepAll`. A single line may be
// higher than a low box.
struct FittedText {
    std::unique_ptr<QTextLayout> layout;
    int lines = 0;  // the lines laid out
    bool whole = false;
};

struct LayoutRule {
    bool wrap = true;
    int maxLines = 0;  // 0: as many as the box holds
    bool tight = false;  // lines one em apart instead of the font's line height
    bool keepAll = false;
};

FittedText layOut(QPaintDevice* device, const QSizeF& box, const QString& text, const QFont& font, double pointSize,
                  Qt::Alignment alignment, const LayoutRule& rule)
{
    QFont sized(font);
    sized.setPointSizeF(pointSize);
    const QFont deviceFont(sized, device);
    FittedText t;
    t.layout = std::make_unique<QTextLayout>(text, deviceFont, device);
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(rule.wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    t.layout->setTextOption(option);
    const double em = pointSize / 72.0 * device->logicalDpiY();

    constexpr double slack = 0.01;  // rounding of the device's dots
    bool tooWide = false;
    bool tooLow = false;
    double y = 0;
    t.layout->beginLayout();
    for (QTextLine line = t.layout->createLine(); line.isValid(); line = t.layout->createLine()) {
        line.setLineWidth(box.width());
        tooWide = tooWide || line.naturalTextWidth() > box.width() + slack;
        const bool beyond = (rule.maxLines > 0 && t.lines >= rule.maxLines) ||
                            (t.lines > 0 && y + line.height() > box.height() + slack);
        if (beyond) {
            tooLow = true;
            if (!rule.keepAll)
                break;
        }
        line.setPosition(QPointF(0, y));
        y += rule.tight ? em : line.height();
        ++t.lines;
    }
    t.layout->endLayout();
    t.whole = !tooWide && !tooLow;
    return t;
}

double ownPointSize(const QFont& font)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
}

// The largest size from the font's own down to 6 pt at which the text fits whole by `rule`;
// at 6 pt the result may not be whole.
FittedText shrink(QPaintDevice* device, const QSizeF& box, const QString& text, const QFont& font,
                  Qt::Alignment alignment, const LayoutRule& rule)
{
    for (double size = ownPointSize(font);; size = qMax(kSmallestPointSize, size - kPointSizeStep)) {
        FittedText t = layOut(device, box, text, font, size, alignment, rule);
        if (t.whole || size <= kSmallestPointSize)
            return t;
    }
}

// A caption is printed smaller on its line, down to 6 pt; then, where the box holds two
// lines, on two lines; a caption that fits neither way is printed whole at 6 pt in lines as
// wide as its box, beyond the box where it must, and reported as not fitting.
FittedText fitCaption(QPaintDevice* device, const QSizeF& box, const QString& text, const QFont& font,
                      Qt::Alignment alignment, bool wrap)
{
    const QString laidOut = withLineSeparators(text);
    FittedText t = shrink(device, box, laidOut, font, alignment, {false, 1});
    if (t.whole)
        return t;
    if (wrap) {
        t = shrink(device, box, laidOut, font, alignment, {true, 2, true});
        if (t.whole)
            return t;
    }
    return layOut(device, box, laidOut, font, kSmallestPointSize, alignment, {wrap, 0, wrap, true});
}

// The remark's lines wrap at the box's width and are printed smaller, down to 6 pt, until
// they all fit; lines that do not fit even then are not printed.
FittedText fitLines(QPaintDevice* device, const QSizeF& box, const QString& text, const QFont& font,
                    Qt::Alignment alignment, bool wrap)
{
    return shrink(device, box, withLineSeparators(text), font, alignment, {wrap});
}

void drawFitted(QPainter& painter, const QRectF& box, const FittedText& t, bool clip)
{
    painter.save();
    if (clip)
        painter.setClipRect(box);
    painter.setPen(Qt::black);
    for (int i = 0; i < t.lines; ++i)
        t.layout->lineAt(i).draw(&painter, box.topLeft());
    painter.restore();
}

FittedText captionLayout(const Label& l, const DrawContext& dc, const QSizeF& box)
{
    return fitCaption(dc.painter.device(), box, l.caption, l.font.value_or(dc.defaultFont), l.alignment,
                      l.wordWrap && !l.autoSize);
}

FittedText memoLayout(const Memo& m, const DrawContext& dc, const QSizeF& box)
{
    return fitLines(dc.painter.device(), box, m.lines.join(QLatin1Char('\n')), m.font.value_or(dc.defaultFont),
                    m.alignment, m.wordWrap);
}

}  // namespace

double Label::printedWidthMm(const DrawContext& dc) const
{
    if (!autoSize)
        return geometry.width();
    const QFont deviceFont(font.value_or(dc.defaultFont), dc.painter.device());
    return dc.units.widthToMm(QFontMetricsF(deviceFont, dc.painter.device()).horizontalAdvance(caption));
}

void Label::draw(const DrawContext& dc) const
{
    if (!enabled)
        return;
    QRectF mm = geometry;
    mm.setWidth(printedWidthMm(dc));
    const QRectF box = dc.units.rect(mm);
    if (!transparent)
        dc.painter.fillRect(box, Qt::white);
    drawFitted(dc.painter, box, captionLayout(*this, dc, box.size()), false);
}

bool Label::fitsWhole(const DrawContext& dc) const
{
    if (!enabled)
        return true;
    QRectF mm = geometry;
    mm.setWidth(printedWidthMm(dc));
    return captionLayout(*this, dc, dc.units.rect(mm).size()).whole;
}

void Shape::draw(const DrawContext& dc) const
{
    QPainter& p = dc.painter;
    p.save();
    QPen pen(colour);
    pen.setWidthF(dc.units.lineWidth(lineWidth));
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF box = dc.units.rect(geometry);
    switch (kind) {
    case Rectangle:
        p.drawRect(box);
        break;
    case VerticalLine:
        p.drawLine(box.topLeft(), box.bottomLeft());
        break;
    case HorizontalLine:
        p.drawLine(box.topLeft(), box.topRight());
        break;
    }
    p.restore();
}

void Image::draw(const DrawContext& dc) const
{
    const QRectF box = dc.units.rect(geometry);
    if (drawPicture) {
        dc.painter.save();
        drawPicture(dc.painter, box);
        dc.painter.restore();
    } else if (!picture.isNull()) {
        dc.painter.drawImage(box, picture);
    }
}

void Memo::draw(const DrawContext& dc) const
{
    const QRectF box = dc.units.rect(geometry);
    dc.painter.fillRect(box, Qt::white);
    drawFitted(dc.painter, box, memoLayout(*this, dc, box.size()), true);
}

bool Memo::fitsWhole(const DrawContext& dc) const
{
    return memoLayout(*this, dc, dc.units.rect(geometry).size()).whole;
}

}  // namespace klw::reportengine
