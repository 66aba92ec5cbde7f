/*
 * Turns table and ranking rows into lists of display strings, the header row first, for the
 * aligned text and the web page. The number-column flags run parallel to those columns, one flag
 * per column in the same order.
 */
#include "league/columns.h"

namespace klw::league {

namespace {

QString ratio(int won, int lost)
{
    return QStringLiteral("%1:%2").arg(won).arg(lost);
}

QString difference(int d)
{
    // Positive differences get an explicit plus sign: 5 shows as "+5", 0 as "0", -3 as "-3".
    return d > 0 ? QStringLiteral("+%1").arg(d) : QString::number(d);
}

}  // namespace

QList<QStringList> tableColumns(const std::vector<TableRow>& table)
{
    QList<QStringList> rows{{QStringLiteral("Platz"), QStringLiteral("Mannschaft"), QStringLiteral("Sp."),
                             QStringLiteral("S"), QStringLiteral("U"), QStringLiteral("N"), QStringLiteral("Spiele"),
                             QStringLiteral("Diff."), QStringLiteral("Sätze"), QStringLiteral("Diff."),
                             QStringLiteral("Punkte"), QStringLiteral("Hinweis")}};
    for (const TableRow& r : table)
        rows << QStringList{QString::number(r.place),         r.team,
                            QString::number(r.matches),       QString::number(r.won),
                            QString::number(r.drawn),         QString::number(r.lost),
                            ratio(r.gamesWon, r.gamesLost),   difference(r.gameDifference()),
                            ratio(r.setsWon, r.setsLost),     difference(r.setDifference()),
                            ratio(r.pointsWon, r.pointsLost), tieNote(r)};
    return rows;
}

QList<QStringList> rankingColumns(const std::vector<RankingRow>& ranking)
{
    QList<QStringList> rows{{QStringLiteral("Platz"), QStringLiteral("Name"), QStringLiteral("Passnummer"),
                             QStringLiteral("Mannschaft"), QStringLiteral("Begegnungen"), QStringLiteral("Spiele"),
                             QStringLiteral("Punkte"), QStringLiteral("je Begegnung")}};
    // An unranked player (place 0) and unknown games give empty cells rather than 0. Points per
    // match have two decimals and a German comma: 7 points in 3 matches give "2,33".
    for (const RankingRow& r : ranking)
        rows << QStringList{r.place ? QString::number(r.place) : QString(),
                            r.name,
                            r.passNumber,
                            r.team,
                            QString::number(r.matches),
                            r.games ? QString::number(*r.games) : QString(),
                            QString::number(r.points),
                            QString::number(r.pointsPerMatch(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))};
    return rows;
}

// Twelve entries, one for each column that tableColumns makes and in the same order; only the team
// and the note are text.
QList<bool> tableNumberColumns()
{
    return {true, false, true, true, true, true, true, true, true, true, true, false};
}

// Eight entries matching rankingColumns; the name, the pass number and the team are text, so a
// pass number is left-aligned.
QList<bool> rankingNumberColumns()
{
    return {true, false, false, false, true, true, true, true};
}

}  // namespace klw::league
