#pragma once

#include <QString>

namespace klw {

class Spielbogen;

// The condition that selects the snapshots of the match on the sheet: season, league,
// home team, guest team and match day.
QString currentMatchCondition(const Spielbogen& s);
// Whether match day, league, home team and guest team are all empty after trimming.
bool matchHeaderEmpty(const Spielbogen& s);

}  // namespace klw
