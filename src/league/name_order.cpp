/*
 * Orders names with a German, case-insensitive collator built once; names the collator finds equal
 * fall back to a plain comparison, so the order stays strict.
 */
#include "league/name_order.h"

#include <QCollator>

namespace klw::league {

bool germanBefore(const QString& a, const QString& b)
{
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::German, QLocale::Germany)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int order = collator.compare(a, b);
    return order != 0 ? order < 0 : a < b;
}

}  // namespace klw::league
