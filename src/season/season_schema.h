#pragma once
// The tables of a season file (<Verband> <Saison>.klwliga), explained in docs/saison-datei.md.
// It holds what came in and what the league official decided; the table and the ranking
// are computed from it every time and never stored.

#include <QString>

namespace klw::season {

QString seasonSchema();

// The copy of KLW.abs's reference tables (LIGA, SACHBEARBEITER, TEAMS, Mitglied) as the
// master data were taken, with every column, for the season data file: stamm_LIGA, ...
inline const QString kMasterDataPrefix = QStringLiteral("stamm_");
QString masterDataSchema();

}  // namespace klw::season
