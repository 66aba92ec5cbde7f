#pragma once
// The table and the ranking a generated season must give, worked out by a plain count over
// the generator's own list of games, without the league's code, under the default rules:
// 2 points a win, 1 a draw; then game difference, games won, set difference, sets won;
// 3/2/1/0 points for a player's 2:0/2:1/1:2/0:2. The forfeit is counted for the home team,
// the protest with its corrected score, and the withdrawn team's matches not at all.

#include <QString>
#include <QStringList>

#include "support/season_generator.h"

namespace klw::test {

// The table's lines as klw-liga's CSV writes them (Platz;Mannschaft;…;Punkte), the
// withdrawn team last with nothing counted.
QStringList expectedTable(const GeneratedSeason& season, const QString& league);
// The ranking's lines as klw-liga's CSV writes them (Platz;Name;Passnummer;…;je Begegnung).
QStringList expectedRanking(const GeneratedSeason& season, const QString& league);

}  // namespace klw::test
