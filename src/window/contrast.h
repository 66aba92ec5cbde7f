#pragma once
// Colours that stay readable: the contrast ratio of two colours as the web's accessibility
// guidelines (WCAG 2) define it, and a shade of a colour that keeps a given ratio.

#include <QColor>

namespace klw {

// The ratio of the lighter colour's relative luminance to the darker's, each plus 0.05:
// 1 for equal colours, 21 for black on white.
double contrastRatio(const QColor& a, const QColor& b);

// The ratio that text keeps against its background on the screen.
inline constexpr double kReadableContrast = 4.5;

// `wanted` when it keeps `minimum` against `background`; otherwise the first shade of it,
// mixed towards white on a dark background or towards black on a light one, that does.
QColor readableOn(const QColor& wanted, const QColor& background, double minimum = kReadableContrast);

}  // namespace klw
