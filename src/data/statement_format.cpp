/*
 * Walks the fragment once and copies it, putting the next value in order in place of each
 * placeholder; "%%" gives one '%'.
 */
#include "data/statement_format.h"

#include <stdexcept>

namespace klw {

QString Format(QStringView fragment, std::initializer_list<FormatValue> values)
{
    QString result;
    result.reserve(fragment.size() + 32);
    auto value = values.begin();
    for (qsizetype i = 0; i < fragment.size(); ++i) {
        const QChar ch = fragment[i];
        // A '%' that is the fragment's last character has no kind after it, so it stays a literal
        // '%'.
        if (ch != QLatin1Char('%') || i + 1 == fragment.size()) {
            result += ch;
            continue;
        }
        const QChar kind = fragment[++i];
        if (kind == QLatin1Char('%')) {
            result += kind;
            continue;
        }
        if (value == values.end())
            throw std::logic_error("statement fragment has more placeholders than values");
        // A value must match its placeholder's kind. For example, " and LIGA = '%s' " with the
        // text A'B gives " and LIGA = 'A''B' ".
        if (kind == QLatin1Char('s') && std::holds_alternative<QString>(*value)) {
            QString text = std::get<QString>(*value);
            result += text.replace(QLatin1Char('\''), QLatin1String("''"));
        } else if (kind == QLatin1Char('d') && std::holds_alternative<int>(*value)) {
            result += QString::number(std::get<int>(*value));
        } else {
            throw std::logic_error("statement fragment placeholder does not match its value");
        }
        ++value;
    }
    // Checked after the walk, so a value left over is caught as well as a placeholder without one.
    if (value != values.end())
        throw std::logic_error("statement fragment has fewer placeholders than values");
    return result;
}

}  // namespace klw
