#pragma once
// One approved result of the season: the match as its record brings it, or a match that a
// team did not turn up to.

#include <optional>

#include "league/rules.h"
#include "output/match_record.h"

namespace klw::league {

enum class NoShow { None, Home, Guest };

struct MatchResult {
    MatchRecord record;  // the teams; for a match played its totals, players and games
    // The side that did not turn up loses by the rules' fixed score ("kampflos").
    NoShow noShow = NoShow::None;
};

// Games and sets of the match as the table counts them: the fixed score of a match not
// played; the record's totals; else what the scoring makes of its singles; else nothing.
FinalScore countedScore(const MatchResult& result, const LeagueRules& rules);

// Whether a team of the result has withdrawn, which annuls the result.
bool annulled(const MatchResult& result, const LeagueRules& rules);

}  // namespace klw::league
