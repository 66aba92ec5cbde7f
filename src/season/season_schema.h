#pragma once
// The tables of a season file (<Verband> <Saison>.klwliga), explained in docs/saison-datei.md.
// It holds what came in and what the league official decided; the table and the ranking
// are computed from it every time and never stored.

#include <QString>

namespace klw::season {

QString seasonSchema();

}  // namespace klw::season
