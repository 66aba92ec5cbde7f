#pragma once
// Results of a season written as short lines for the league tests:
//   "Dart Club - Bulls Eye 10:6 22:14"   a match played: games, then sets
//   "Dart Club - Bulls Eye kampflos Gast" the guest team did not turn up (or "Heim")

#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>
#include <vector>

#include "league/match_result.h"

namespace klw::test {

inline league::MatchResult resultLine(const QString& line)
{
    static const QRegularExpression form(
        QStringLiteral("^(.+) - (.+?) (?:(\\d+):(\\d+) (\\d+):(\\d+)|kampflos (Heim|Gast))$"));
    const auto m = form.match(line);
    if (!m.hasMatch())
        throw std::logic_error("no result line: " + line.toStdString());
    league::MatchResult r;
    r.record.homeTeam = m.captured(1);
    r.record.guestTeam = m.captured(2);
    if (m.captured(7).isEmpty())
        r.record.totals =
            FinalScore{m.captured(5).toInt(), m.captured(6).toInt(), m.captured(3).toInt(), m.captured(4).toInt()};
    else
        r.noShow = m.captured(7) == QLatin1String("Heim") ? league::NoShow::Home : league::NoShow::Guest;
    return r;
}

inline std::vector<league::MatchResult> resultLines(const QStringList& lines)
{
    std::vector<league::MatchResult> results;
    for (const QString& line : lines)
        results.push_back(resultLine(line));
    return results;
}

}  // namespace klw::test
