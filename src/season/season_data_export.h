#pragma once
// The season data file for KLW (<Verband> Saison <YY-YY>.klwsaison): the reference rows of
// KLW.abs as the master data were taken, with the season's own leagues, teams and members
// merged in (added here, or moved to another team).

#include <QString>

#include "season/season_file.h"
#include "seasondata/season_data.h"

namespace klw::season {

// "MEKO Saison 26-27.klwsaison".
QString proposedSeasonDataFileName(const SeasonInfo& info);
seasondata::SeasonData seasonData(SeasonFile& season);
// Writes the file and answers what it holds ("Saisondaten 26/27 geschrieben: 21 Ligen,
// 63 Teams, 412 Mitglieder."). Throws SeasonError.
QString exportSeasonData(SeasonFile& season, const QString& file);

}  // namespace klw::season
