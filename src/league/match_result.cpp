/*
 * Derives the score a result counts with, and whether it is annulled, from the record and the
 * rules.
 */
#include "league/match_result.h"

namespace klw::league {

FinalScore countedScore(const MatchResult& result, const LeagueRules& rules)
{
    const ForfeitScore& f = rules.forfeit;
    // A no-show overrides whatever the record holds: the side that did not turn up gets the
    // loser's figures of rules.forfeit.
    switch (result.noShow) {
    case NoShow::Home:
        return {f.setsLoser, f.setsWinner, f.gamesLoser, f.gamesWinner};
    case NoShow::Guest:
        return {f.setsWinner, f.setsLoser, f.gamesWinner, f.gamesLoser};
    case NoShow::None:
        break;
    }
    if (result.record.totals)
        return *result.record.totals;
    if (const auto scored = scoreSingles(result.record))
        return scored->totals;
    // With neither totals nor decided singles, an empty score is returned, and the table counts it
    // as a draw.
    return {};
}

bool annulled(const MatchResult& result, const LeagueRules& rules)
{
    return rules.withdrawnTeams.contains(result.record.homeTeam) ||
           rules.withdrawnTeams.contains(result.record.guestTeam);
}

}  // namespace klw::league
