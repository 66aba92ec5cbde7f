#include "window/zoom_memory.h"

#include <QSettings>

#include "window/sheet_zoom.h"

namespace klw {

namespace {

const QString kKey = QStringLiteral("sheet/zoom");

}  // namespace

std::optional<double> storedZoom()
{
    const QSettings settings;
    bool ok = false;
    const double zoom = settings.value(kKey).toDouble(&ok);
    // A value edited by hand that is no number, or out of range, counts as none.
    if (!ok || zoom < SheetZoom::kMin || zoom > SheetZoom::kMax)
        return std::nullopt;
    return zoom;
}

void storeZoom(double zoom)
{
    QSettings settings;
    settings.setValue(kKey, zoom);
}

void forgetZoom()
{
    QSettings settings;
    settings.remove(kKey);
}

}  // namespace klw
