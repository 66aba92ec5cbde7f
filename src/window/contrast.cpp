/*
 * Computes the WCAG 2 contrast of two colours from their relative luminances and finds a shade of
 * a text colour that reaches a wanted ratio. readableOn keeps the colour when it already suffices,
 * otherwise tries evenly spaced mixes towards black or white.
 */
#include "window/contrast.h"

#include <algorithm>
#include <cmath>

namespace klw {

namespace {

double linear(double channel)
{
    // Undoes the sRGB transfer curve per channel: 0.5 becomes about 0.214, so luminance reflects
    // light, not stored values.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

QColor mixed(const QColor& from, const QColor& to, double share)
{
    const auto mix = [share](double a, double b) { return a + (b - a) * share; };
    return QColor::fromRgbF(float(mix(from.redF(), to.redF())), float(mix(from.greenF(), to.greenF())),
                            float(mix(from.blueF(), to.blueF())));
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& wanted, const QColor& background, double minimum)
{
    if (contrastRatio(wanted, background) >= minimum)
        return wanted;
    // Black or white keeps at least 4.58 against any background: the mix ends there at the latest.
    const QColor target = contrastRatio(Qt::white, background) > contrastRatio(Qt::black, background)
                              ? QColor(Qt::white)
                              : QColor(Qt::black);
    const QColor from = wanted.toRgb();
    constexpr int kSteps = 40;
    // Step 1 moves 1/40 of the way, step 20 halfway; step 40 would be the target itself, which the
    // return after the loop gives when no earlier shade reaches `minimum`.
    for (int step = 1; step < kSteps; ++step) {
        const QColor shade = mixed(from, target, double(step) / kSteps).toRgb();
        // Compare the colour as the screen shows it, in whole 8-bit channels.
        const QColor shown(shade.red(), shade.green(), shade.blue());
        if (contrastRatio(shown, background) >= minimum)
            return shown;
    }
    return target;
}

}  // namespace klw
