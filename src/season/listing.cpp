/*
 * Lays out rows of text as aligned columns: each cell is padded to its column's widest cell, the
 * cells are joined by two spaces, and trailing spaces are cut.
 */
#include "season/listing.h"

#include <algorithm>

namespace klw::season {

// Rows may differ in length; a short row simply ends early. Example: rows {"A","7"} and
// {"Bern","12"} with numberColumns {false,true} give widths 4 and 2, then "A      7" and "Bern
// 12".
QString alignedText(const QList<QStringList>& rows, const QList<bool>& numberColumns)
{
    QList<qsizetype> widths;
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (widths.size() <= c)
                widths << 0;
            widths[c] = std::max(widths[c], row[c].size());
        }
    }
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (qsizetype c = 0; c < row.size(); ++c) {
            const bool number = c < numberColumns.size() && numberColumns[c];
            cells << (number ? row[c].rightJustified(widths[c]) : row[c].leftJustified(widths[c]));
        }
        QString line = cells.join(QStringLiteral("  "));
        // Removes the padding of a left-justified last cell.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        text += line + QLatin1Char('\n');
    }
    return text;
}

}  // namespace klw::season
