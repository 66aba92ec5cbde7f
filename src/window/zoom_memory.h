#pragma once
// The zoom the user chose with the zoom keys, kept for the next start in the user's settings
// (on Linux a file under ~/.config, on Windows the registry under HKCU). No stored zoom
// means the sheet is fitted to the window.

#include <optional>

namespace klw {

std::optional<double> storedZoom();
void storeZoom(double zoom);
void forgetZoom();

}  // namespace klw
