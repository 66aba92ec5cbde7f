#pragma once
// The tables of a season file (<Verband> <Saison>.klwliga), explained in docs/saison-datei.md.
// It holds what came in and what the league official decided; the table and the ranking
// are computed from it every time and never stored.

#include <QString>

namespace klw::season {

QString seasonSchema();
// The new members that came with the result mails and wait for the official, made "if not
// exists": a season file from before them gets the table when it is opened.
QString newMemberSchema();

// The copy of KLW.abs's reference tables (LIGA, SACHBEARBEITER, TEAMS, Mitglied) as the
// master data were taken, with every column, for the season data file: stamm_LIGA, ...
inline const QString kMasterDataPrefix = QStringLiteral("stamm_");
QString masterDataSchema();

}  // namespace klw::season
