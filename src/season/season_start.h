#pragma once
// A new season in one step, as the command line's "neu" and the window's "Neue Saison…"
// make it: the file, the master data from KLW's database, and the fixtures.

#include <QByteArray>
#include <QString>

#include "season/season_file.h"

namespace klw::season {

// Makes the season file, takes the leagues, teams and members from `klwDatabase`, and
// imports `plan` (a CSV file; `planName` names it in a refusal) or, without one, gives each
// league of two teams or more its double round robin. Answers what it made ("Saison 26/27
// angelegt: …"). Refused with a German message; a season file it began is removed again.
QString startSeason(const QString& fileName, const SeasonInfo& info, const QString& klwDatabase,
                    const QString& planName = {}, const QByteArray& plan = {});

}  // namespace klw::season
