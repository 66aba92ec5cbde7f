#pragma once
// The rules of each league as the season file keeps them: the defaults of league/rules.h
// until the official changes them, with the point deductions and the withdrawn teams.

#include <QDate>

#include "league/rules.h"
#include "season/season_file.h"

namespace klw::season {

// A league without rules of its own plays by the defaults, over 18 games where it plays
// the doubles.
league::LeagueRules leagueRules(SeasonFile& season, const QString& league);
// Stores everything but the deductions and the withdrawn teams, which have their own.
void saveLeagueRules(SeasonFile& season, const QString& league, const league::LeagueRules& rules);
void addDeduction(SeasonFile& season, const QString& league, const league::PointDeduction& deduction);
void withdrawTeam(SeasonFile& season, const QString& league, const QString& team, const QDate& date,
                  const QString& reason);

}  // namespace klw::season
