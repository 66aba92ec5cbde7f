/*
 * Renders display rows as one self-contained HTML page with inline styles. tableHtml and
 * rankingHtml feed it the rows and number-column flags from the column builders. htmlPage escapes
 * the title and every cell and returns the page as UTF-8.
 */
#include "league/html.h"

#include "league/columns.h"

namespace klw::league {

QByteArray htmlPage(const QString& title, const QList<QStringList>& rows, const QList<bool>& numbers)
{
    // The escaped title fills both %1 places: the head's title and the visible heading.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                                  "<title>%1</title>\n<style>\n"
                                  "body{font-family:sans-serif;margin:0.5em}\n"
                                  ".scroll{overflow-x:auto}\n"
                                  "table{border-collapse:collapse}\n"
                                  "th,td{padding:0.3em 0.5em;border-bottom:1px solid #ccc;white-space:nowrap}\n"
                                  "th{text-align:left;background:#eee}\n"
                                  ".n{text-align:right}\n"
                                  "</style>\n</head>\n<body>\n<h1>%1</h1>\n<div class=\"scroll\">\n<table>\n")
                       .arg(title.toHtmlEscaped());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // The first row is the header and gets th cells; all later rows get td.
        const QString cell = r == 0 ? QStringLiteral("th") : QStringLiteral("td");
        html += QStringLiteral("<tr>");
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            // A column beyond the end of the flags list counts as text, so a shorter list leaves
            // the extra columns left-aligned.
            const bool number = c < numbers.size() && numbers[c];
            html += QStringLiteral("<%1%2>%3</%1>")
                        .arg(cell, number ? QStringLiteral(" class=\"n\"") : QString(), rows[r][c].toHtmlEscaped());
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</div>\n</body>\n</html>\n");
    return html.toUtf8();
}

QByteArray tableHtml(const QString& title, const std::vector<TableRow>& table)
{
    return htmlPage(title, tableColumns(table), tableNumberColumns());
}

QByteArray rankingHtml(const QString& title, const std::vector<RankingRow>& ranking)
{
    return htmlPage(title, rankingColumns(ranking), rankingNumberColumns());
}

}  // namespace klw::league
