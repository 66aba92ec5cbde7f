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

}  // namespace klw::season
