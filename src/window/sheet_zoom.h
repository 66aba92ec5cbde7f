#pragma once
// The sheet at any size: every control laid out again at its design place times the zoom,
// with its font at the zoomed point size, so that text stays sharp. The design places are
// taken once from the built canvas; a control the program moves later is placed through
// `place()`.

#include <QFont>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

namespace klw {

class SheetZoom {
public:
    static constexpr double kFitMin = 0.8;  // a fitted sheet is never smaller
    static constexpr double kFitMax = 1.0;  // nor larger than the system's scaling asks
    static constexpr double kMin = 0.5;  // the zoom keys' range
    static constexpr double kMax = 2.0;
    static constexpr double kStep = 0.1;

    // The zoom at which a sheet of `sheet` design pixels fits `available`, within the
    // fitted range; at the smallest the sheet scrolls.
    static double fitting(const QSize& available, const QSize& sheet);
    // One zoom step up or down from `zoom`, to the next whole step, within the range.
    static double stepped(double zoom, int steps);

    // Takes the design places and fonts of every control on `canvas` as they stand.
    void record(QWidget* canvas);
    void apply(double zoom);
    double zoom() const { return zoom_; }

    // Moves `widget` to `design`, a place on the design canvas.
    void place(QWidget* widget, const QRect& design);
    QRect scaled(const QRect& design) const;

private:
    struct Control {
        QPointer<QWidget> widget;
        QRect geometry;
        QFont font;
        bool ownFont = false;
        bool sizedToText = false;  // a caption: as wide and high as its zoomed text
        QSize iconSize;
        QList<int> columnWidths;
        int rowHeight = 0;
    };
    void add(QWidget* widget);

    QPointer<QWidget> canvas_;
    QFont canvasFont_;
    std::vector<Control> controls_;
    double zoom_ = 1.0;
};

}  // namespace klw
