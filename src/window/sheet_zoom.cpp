/*
 * Scales a sheet's canvas and controls by one zoom factor. record() stores the canvas font and
 * each control's design geometry, font, icon size and table sizes once. Each apply() recomputes
 * every size from those stored values, never from the current ones, so rounding does not pile up
 * from zoom to zoom. place() changes a control's stored design rectangle, so later zooms keep the
 * new place. fitting() and stepped() compute zoom factors from the sheet size or from a current
 * zoom.
 */
#include "window/sheet_zoom.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <algorithm>
#include <cmath>

namespace klw {

namespace {

int scaledLength(int design, double zoom)
{
    // Rounds to the nearest pixel: 75 at zoom 1.3 is 97.5, which becomes 98.
    return int(std::lround(design * zoom));
}

QFont scaledFont(QFont font, double zoom)
{
    // A font is sized either in points or in pixels, and the other size is negative; a pixel size
    // never falls below 1.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * zoom);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, scaledLength(font.pixelSize(), zoom)));
    return font;
}

// The controls placed on the canvas, and those placed inside a group or a plain panel
// (the radio buttons, the backup panel's controls); the parts of a composite control
// (a choice's text field, a list's header) are laid out by the control itself.
bool placesItsChildren(const QWidget* widget)
{
    // Only a plain QFrame counts, not a subclass: QLabel and QTableView derive from QFrame but
    // have their own metaobject.
    return qobject_cast<const QGroupBox*>(widget) || widget->metaObject() == &QFrame::staticMetaObject;
}

}  // namespace

double SheetZoom::fitting(const QSize& available, const QSize& sheet)
{
    // An empty sheet or viewport gets the largest fitting zoom.
    if (sheet.isEmpty() || available.isEmpty())
        return kFitMax;
    // The smaller ratio wins: an 800 by 600 viewport for a 1000 by 500 sheet gives 0.8, limited
    // afterwards to the fitting range.
    const double fit = std::min(double(available.width()) / sheet.width(), double(available.height()) / sheet.height());
    return std::clamp(fit, kFitMin, kFitMax);
}

double SheetZoom::stepped(double zoom, int steps)
{
    // In whole steps: 0.87 goes up to 0.9 and down to 0.8.
    const double units = zoom / kStep;
    // The tolerance makes a zoom that lies on a step within rounding count as on it, so one step
    // moves a whole step.
    const double from = steps > 0 ? std::floor(units + 1e-6) : std::ceil(units - 1e-6);
    return std::clamp((from + steps) * kStep, kMin, kMax);
}

void SheetZoom::record(QWidget* canvas)
{
    canvas_ = canvas;
    canvasFont_ = canvas->font();
    // Calling record again replaces everything recorded before; `canvas` must not be null.
    controls_.clear();
    for (QWidget* child : canvas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        add(child);
        if (placesItsChildren(child))
            for (QWidget* inner : child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                add(inner);
    }
}

void SheetZoom::add(QWidget* widget)
{
    Control c;
    c.widget = widget;
    c.geometry = widget->geometry();
    // Only a control with a font of its own is scaled here; the others inherit the canvas font,
    // which apply scales.
    c.ownFont = widget->testAttribute(Qt::WA_SetFont);
    c.font = widget->font();
    // An unnamed label keeps its design position but takes its size from its scaled text.
    c.sizedToText = qobject_cast<QLabel*>(widget) && widget->objectName().isEmpty();
    // The icon size stays invalid for a non-button, which apply relies on before casting.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        c.iconSize = button->iconSize();
    if (auto* table = qobject_cast<QTableView*>(widget)) {
        for (int i = 0; i < table->horizontalHeader()->count(); ++i)
            c.columnWidths << table->columnWidth(i);
        c.rowHeight = table->verticalHeader()->defaultSectionSize();
    }
    controls_.push_back(c);
}

QRect SheetZoom::scaled(const QRect& design) const
{
    // By edges, so that controls that meet on the design canvas still meet.
    const int left = scaledLength(design.left(), zoom_);
    const int top = scaledLength(design.top(), zoom_);
    const int right = scaledLength(design.left() + design.width(), zoom_);
    const int bottom = scaledLength(design.top() + design.height(), zoom_);
    // For example, with A at 5, 5 wide, and B at 10, at zoom 1.5 the edges give A 8 to 15 and B
    // from 15; scaling the width, lround(7.5) = 8, would make A end at 16, one pixel into B.
    return QRect(left, top, right - left, bottom - top);
}

void SheetZoom::apply(double zoom)
{
    zoom_ = zoom;
    if (canvas_)
        canvas_->setFont(scaledFont(canvasFont_, zoom));
    for (const Control& c : controls_) {
        QWidget* w = c.widget;
        // A null entry is skipped.
        if (!w)
            continue;
        if (c.ownFont)
            w->setFont(scaledFont(c.font, zoom));
        if (c.iconSize.isValid())
            static_cast<QAbstractButton*>(w)->setIconSize(c.iconSize * zoom);
        if (auto* table = qobject_cast<QTableView*>(w)) {
            for (int i = 0; i < c.columnWidths.size(); ++i)
                table->setColumnWidth(i, scaledLength(c.columnWidths[i], zoom));
            table->verticalHeader()->setDefaultSectionSize(scaledLength(c.rowHeight, zoom));
        }
        if (c.sizedToText) {
            w->move(scaled(c.geometry).topLeft());
            w->adjustSize();
        } else {
            w->setGeometry(scaled(c.geometry));
        }
    }
}

void SheetZoom::place(QWidget* widget, const QRect& design)
{
    for (Control& c : controls_) {
        if (c.widget == widget) {
            // A widget that was not recorded is still placed now, but later zooms do not move it.
            c.geometry = design;
            break;
        }
    }
    widget->setGeometry(scaled(design));
}

}  // namespace klw
