#pragma once
// Names in German alphabetical order (Ä with A), the same under any system language.

#include <QString>

namespace klw::league {

bool germanBefore(const QString& a, const QString& b);

}  // namespace klw::league
