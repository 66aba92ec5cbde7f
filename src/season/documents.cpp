/*
 * Turns season data into printable output: the section of matches whose result is missing, as text
 * or HTML; the fixture list, as aligned text or an HTML page; and writePdf, which lays out any
 * page HTML on A4 pages with a header line and page numbers. A fixture list gets a league column
 * only when it mixes leagues, and fixtureRows and fixtureNumberColumns must agree on that so every
 * row has as many cells as the column flags. withSection adds a piece of HTML, such as the open
 * matches, to a finished page.
 */
#include "season/documents.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>

#include "league/html.h"
#include "season/listing.h"
#include "season/season_file.h"

namespace klw::season {

namespace {

// Example: match day 3 between A and B gives "3. Spieltag, <date>: A – B", with the date written
// by germanDateText.
QString matchLine(const Fixture& f)
{
    return QStringLiteral("%1. Spieltag, %2: %3 – %4").arg(f.matchDay).arg(germanDateText(f.date), f.home, f.guest);
}

}  // namespace

QString openMatchesText(const std::vector<Fixture>& open)
{
    // Empty input gives an empty string, so callers can append the result without checking first.
    if (open.empty())
        return {};
    QString text = QStringLiteral("Ergebnis fehlt:\n");
    for (const Fixture& f : open)
        text += QStringLiteral("  ") + matchLine(f) + QLatin1Char('\n');
    return text;
}

QString openMatchesHtml(const std::vector<Fixture>& open)
{
    if (open.empty())
        return {};
    QString html = QStringLiteral("<h2>Ergebnis fehlt</h2>\n<ul>\n");
    for (const Fixture& f : open)
        html += QStringLiteral("<li>%1</li>\n").arg(matchLine(f).toHtmlEscaped());
    return html + QStringLiteral("</ul>\n");
}

namespace {

// True when any fixture's league differs from the first one. For an empty list any_of never calls
// the lambda, so front() is not touched and the answer is false.
bool severalLeagues(const std::vector<Fixture>& fixtures)
{
    return std::any_of(fixtures.begin(), fixtures.end(),
                       [&](const Fixture& f) { return f.league != fixtures.front().league; });
}

// The heading is always the first row; with withLeague every row, heading included, starts with
// the league.
QList<QStringList> fixtureRows(const std::vector<Fixture>& fixtures, bool withLeague)
{
    QList<QStringList> rows;
    QStringList heading{QStringLiteral("Spieltag"), QStringLiteral("Datum"), QStringLiteral("Heim"),
                        QStringLiteral("Gast")};
    if (withLeague)
        heading.prepend(QStringLiteral("Liga"));
    rows << heading;
    for (const Fixture& f : fixtures) {
        QStringList row{QString::number(f.matchDay), germanDateText(f.date), f.home, f.guest};
        if (withLeague)
            row.prepend(f.league);
        rows << row;
    }
    return rows;
}

QList<bool> fixtureNumberColumns(bool withLeague)
{
    // Only the match-day column is marked numeric. The league flag is put in front so the list
    // keeps the same length and order as the cells in fixtureRows.
    QList<bool> numbers{true, false, false, false};
    if (withLeague)
        numbers.prepend(false);
    return numbers;
}

}  // namespace

QByteArray fixturesHtml(const QString& title, const std::vector<Fixture>& fixtures)
{
    const bool withLeague = severalLeagues(fixtures);
    return league::htmlPage(title, fixtureRows(fixtures, withLeague), fixtureNumberColumns(withLeague));
}

QString fixturesText(const QString& title, const std::vector<Fixture>& fixtures)
{
    const bool withLeague = severalLeagues(fixtures);
    return title + QStringLiteral("\n\n") +
           alignedText(fixtureRows(fixtures, withLeague), fixtureNumberColumns(withLeague));
}

QByteArray withSection(const QByteArray& pageHtml, const QString& section)
{
    QByteArray page = pageHtml;
    // The section goes before the last "</body>"; a page without one gets the section appended at
    // its end. An empty section leaves the page unchanged.
    const qsizetype end = page.lastIndexOf("</body>");
    page.insert(end < 0 ? page.size() : end, section.toUtf8());
    return page;
}

// Throws SeasonError when the file cannot be opened or when the painter fails to finish, in both
// cases with the same message.
void writePdf(const QString& fileName, const DocumentHeader& header, const QByteArray& pageHtml)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw SeasonError(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.").arg(fileName));
    QPdfWriter writer(&file);
    writer.setTitle(header.league.isEmpty() ? header.season
                                            : QStringLiteral("%1 – %2").arg(header.league, header.season));
    writer.setCreator(QStringLiteral("KLW Liga"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                     QPageLayout::Millimeter));
    writer.setResolution(300);
    QPainter painter(&writer);
    const QRectF page = painter.viewport();
    // Device pixels per millimetre: at 300 dpi, 300 / 25.4 ≈ 11.81.
    const double mm = writer.resolution() / 25.4;

    QFont headFont(QStringLiteral("Arial"));
    headFont.setPointSizeF(9);
    QStringList headParts{header.association, QStringLiteral("Saison ") + header.season, header.league};
    // Empty parts are dropped so that no separator doubles: with no association and no league the
    // header reads just "Saison 26/27".
    headParts.removeAll(QString());
    const QString headLeft = headParts.join(QStringLiteral(" · "));
    const QString headRight = QStringLiteral("Stand: %1").arg(germanDateText(header.stand));
    const double headHeight = 10 * mm;
    const double footHeight = 8 * mm;

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&writer);
    QFont body(QStringLiteral("Arial"));
    body.setPointSizeF(10);
    doc.setDefaultFont(body);
    doc.setHtml(QString::fromUtf8(pageHtml));
    // A table wider than the page (a long note beside a row) is made smaller to fit it.
    QSizeF bodySize(page.width(), page.height() - headHeight - footHeight);
    doc.setPageSize(bodySize);
    // Example: the body is 180 mm wide, about 2126 px; a table whose idealWidth is 2500 gives
    // scale 0.85. Dividing the size by 0.85 lets the layout use a wider, taller page that fits
    // after painting at 0.85. When the content fits, the scale stays 1.
    const double scale = std::min(1.0, bodySize.width() / doc.idealWidth());
    bodySize /= scale;
    // The enlarged size is set again before pageCount, so page breaks follow the scaled layout.
    doc.setPageSize(bodySize);
    const int pages = doc.pageCount();
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            writer.newPage();
        // The header and footer are drawn on each page before the body, in unscaled page
        // coordinates.
        painter.setFont(headFont);
        const QRectF head(0, 0, page.width(), headHeight - 3 * mm);
        painter.drawText(head, Qt::AlignLeft | Qt::AlignBottom, headLeft);
        painter.drawText(head, Qt::AlignRight | Qt::AlignBottom, headRight);
        painter.drawLine(QPointF(0, headHeight - 2 * mm), QPointF(page.width(), headHeight - 2 * mm));
        painter.drawText(QRectF(0, page.height() - footHeight, page.width(), footHeight),
                         Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Seite %1 von %2").arg(p + 1).arg(pages));
        painter.save();
        painter.translate(0, headHeight);
        painter.scale(scale, scale);
        // Shifting by minus p page heights moves page p's part of the document under the header,
        // and the clip rectangle passed to drawContents shows only that part.
        painter.translate(0, -p * bodySize.height());
        doc.drawContents(&painter, QRectF(0, p * bodySize.height(), bodySize.width(), bodySize.height()));
        painter.restore();
    }
    // end() reports whether the PDF output succeeded, which the drawing calls above do not.
    if (!painter.end())
        throw SeasonError(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.").arg(fileName));
}

}  // namespace klw::season
