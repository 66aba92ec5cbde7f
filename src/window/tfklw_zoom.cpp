// The sheet's size on the screen. It is fitted to the window (never larger than the
// system's scaling asks, never below 80 % of it; smaller windows scroll), and the zoom
// keys make it larger or smaller; a zoom chosen so is kept for the next start.

#include <QKeySequence>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShortcut>

#include "window/tfklw.h"
#include "window/zoom_memory.h"

namespace klw {

namespace {

constexpr int kSheetMargin = 6;  // around the controls, right and below

struct ZoomKeys {
    QKeyCombination keys;
    int steps;  // 0: fitted to the window
};

// Ctrl+= too, where '+' needs the shift key; the keypad's keys as well.
constexpr ZoomKeys kZoomKeys[] = {
    {Qt::CTRL | Qt::Key_Plus, 1},
    {Qt::CTRL | Qt::Key_Equal, 1},
    {QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus), 1},
    {Qt::CTRL | Qt::Key_Minus, -1},
    {QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus), -1},
    {Qt::CTRL | Qt::Key_0, 0},
    {QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_0), 0},
};

}  // namespace

void TFKLW::addZoomKeys()
{
    for (const ZoomKeys& k : kZoomKeys) {
        auto* shortcut = new QShortcut(QKeySequence(k.keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        const int steps = k.steps;
        connect(shortcut, &QShortcut::activated, this, [this, steps] {
            if (steps == 0)
                zoomToFit();
            else
                zoomBy(steps);
        });
    }
    if (const std::optional<double> stored = storedZoom()) {
        fitted_ = false;
        setZoom(*stored);
    } else {
        setZoom(SheetZoom::kFitMax);
    }
}

// The sheet is what its controls cover, without the backup panel, which opens over it.
void TFKLW::measureSheet()
{
    const QWidget* panel = widgets_.widget("p_admin");
    QRect covered;
    for (const QWidget* child : canvas_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != panel)
            covered |= child->geometry();
    sheetSize_ = QSize(std::max(kCanvasWidth, covered.right() + 1 + kSheetMargin), covered.bottom() + 1 + kSheetMargin);
    zoom_.record(canvas_);
}

QRect TFKLW::onSheet(ControlId name, const QRect& design) const
{
    // The backup panel's place was chosen for a taller sheet; it is moved up as far as it
    // takes to end on the sheet, so that opening it scrolls nothing away.
    if (name != "p_admin" || design.isEmpty())
        return design;
    return design.translated(0, std::min(0, sheetSize_.height() - design.bottom() - 1));
}

void TFKLW::setZoom(double zoom)
{
    if (zoom != zoom_.zoom())
        zoom_.apply(zoom);
    resizeCanvas();
}

void TFKLW::resizeCanvas()
{
    QRect design(QPoint(0, 0), sheetSize_);
    if (const QWidget* panel = widgets_.widget("p_admin"); panel->isVisibleTo(canvas_))
        design |= onSheet("p_admin", sheet_.geometry("p_admin")).adjusted(0, 0, kSheetMargin, kSheetMargin);
    canvas_->setFixedSize(zoom_.scaled(design).size());
}

void TFKLW::fitToWindow()
{
    setZoom(SheetZoom::fitting(scroll_->maximumViewportSize(), sheetSize_));
}

void TFKLW::zoomBy(int steps)
{
    fitted_ = false;
    setZoom(SheetZoom::stepped(zoom_.zoom(), steps));
    storeZoom(zoom_.zoom());
}

void TFKLW::zoomToFit()
{
    fitted_ = true;
    forgetZoom();
    fitToWindow();
}

void TFKLW::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (fitted_)
        fitToWindow();
}

}  // namespace klw
