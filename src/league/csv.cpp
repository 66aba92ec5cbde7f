/*
 * Writes the table and the ranking as semicolon-separated spreadsheet files. Each row uses the
 * same number formats as the screen columns, text fields pass through textField, and document adds
 * the UTF-8 byte order mark and CR LF endings, including one after the last line.
 */
#include "league/csv.h"

#include <QStringList>

namespace klw::league {

namespace {

// A text as one field: quoted when it holds ';', '"' or a line break; a text that a
// spreadsheet would take for a formula (a name from a scanned code may start with '=')
// gets a leading apostrophe.
QString textField(const QString& text)
{
    QString t = text;
    // The apostrophe goes in before the quoting, so the name "=A;B" becomes the field "'=A;B" with
    // the apostrophe inside the quotes.
    if (!t.isEmpty() && QStringLiteral("=+-@\t\r").contains(t.front()))
        t.prepend(QLatin1Char('\''));
    if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')) ||
        t.contains(QLatin1Char('\r')))
        t = QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return t;
}

QString ratio(int won, int lost)
{
    return QStringLiteral("%1:%2").arg(won).arg(lost);
}

QString difference(int d)
{
    return d > 0 ? QStringLiteral("+%1").arg(d) : QString::number(d);
}

QByteArray document(const QStringList& lines)
{
    // These three bytes are the UTF-8 byte order mark, which tells a spreadsheet the encoding.
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

}  // namespace

QByteArray tableCsv(const std::vector<TableRow>& table)
{
    QStringList lines{QStringLiteral("Platz;Mannschaft;Begegnungen;Siege;Unentschieden;Niederlagen;Spiele;"
                                     "Spieldifferenz;Sätze;Satzdifferenz;Punkte")};
    // Only the team name can hold separators, so only it goes through textField. This header has
    // no column for the display's note.
    for (const TableRow& r : table)
        lines << QStringList{QString::number(r.place),        textField(r.team),
                             QString::number(r.matches),      QString::number(r.won),
                             QString::number(r.drawn),        QString::number(r.lost),
                             ratio(r.gamesWon, r.gamesLost),  difference(r.gameDifference()),
                             ratio(r.setsWon, r.setsLost),    difference(r.setDifference()),
                             ratio(r.pointsWon, r.pointsLost)}
                     .join(QLatin1Char(';'));
    return document(lines);
}

QByteArray rankingCsv(const std::vector<RankingRow>& ranking)
{
    QStringList lines{QStringLiteral("Platz;Name;Passnummer;Mannschaft;Begegnungen;Spiele;Punkte;Punkte je Begegnung")};
    // A player below the minimum (place 0) gets an empty Platz field. Points per match use a
    // decimal comma, which does not clash with the ';' separator.
    for (const RankingRow& r : ranking)
        lines << QStringList{r.place ? QString::number(r.place) : QString(),
                             textField(r.name),
                             textField(r.passNumber),
                             textField(r.team),
                             QString::number(r.matches),
                             r.games ? QString::number(*r.games) : QString(),
                             QString::number(r.points),
                             QString::number(r.pointsPerMatch(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))}
                     .join(QLatin1Char(';'));
    return document(lines);
}

}  // namespace klw::league
