#pragma once
// The checks a record passes before the season takes it. Each gives the German reasons that
// hold the record back; none when it passes.

#include <QStringList>

#include "league/members.h"
#include "league/rules.h"
#include "output/match_record.h"

namespace klw::league {

// A record that could not be read (a QR code whose check digit fails, a result file that
// is none) is held with the reader's reason; a record read goes through the checks below.
QStringList checkRead(const RecordRead& read, const LeagueRules& rules, const Members& members);

// Every single with sets names its two players (a choice typed on the sheet does not).
QStringList checkLineUp(const MatchRecord& record);

// In a complete match (all games played) the players' points add up to 48.
QStringList checkPointsTotal(const MatchRecord& record, const LeagueRules& rules);

// Where the record knows the sets of the singles, its totals and points are what the
// scoring makes of them (the doubles, which only the totals hold, may add up to two games
// and four sets in a league that plays them).
QStringList checkTotalsFollowSets(const MatchRecord& record, const LeagueRules& rules);

// Every pass number belongs to its team, or is a new member to confirm; none stands twice;
// a player who scored or played has one.
QStringList checkPassNumbers(const MatchRecord& record, const Members& members);

}  // namespace klw::league
