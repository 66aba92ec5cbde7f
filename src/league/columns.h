#pragma once
// The table and the ranking as rows of display texts, the column names first: what the
// aligned text and the web page show.

#include <QList>
#include <QStringList>
#include <vector>

#include "league/ranking.h"
#include "league/table.h"

namespace klw::league {

// Platz, Mannschaft, Sp., S, U, N, Spiele, Diff., Sätze, Diff., Punkte, and the note on a
// tie, a deduction or a withdrawal.
QList<QStringList> tableColumns(const std::vector<TableRow>& table);
// Platz, Name, Passnummer, Mannschaft, Begegnungen, Spiele, Punkte, je Begegnung.
QList<QStringList> rankingColumns(const std::vector<RankingRow>& ranking);
// Which columns hold numbers (aligned right).
QList<bool> tableNumberColumns();
QList<bool> rankingNumberColumns();

}  // namespace klw::league
