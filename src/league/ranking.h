#pragma once
// The player ranking ("Einzelwertung"): every player's individual points summed over the
// approved results, computed every time it is shown.

#include <QString>
#include <optional>
#include <vector>

#include "league/match_result.h"
#include "league/members.h"
#include "league/rules.h"

namespace klw::league {

struct RankingRow {
    int place = 0;  // 0: fewer matches than the rules' minimum, not ranked
    QString passNumber;
    QString name;  // from the members; empty for a pass number they do not know
    QString team;  // the member's team, else the team of the player's last match
    int matches = 0;
    std::optional<int> games;  // singles played; unknown when a record lacks the line-up
    int points = 0;

    double pointsPerMatch() const { return matches ? double(points) / matches : 0.0; }
};

// Ranked players by points, then points per match, then name (equal points and points per
// match share a place); then the players below the minimum, in the same order. Matches not
// played ("kampflos") and annulled results do not count. A player counts a match when the
// line-up names him in a single with its sets; where the record has no line-up, players 1
// to 4 with a pass number count, substitutes when they scored.
std::vector<RankingRow> playerRanking(const std::vector<MatchResult>& results, const LeagueRules& rules,
                                      const Members& members);

}  // namespace klw::league
