#pragma once
// The table and the ranking as CSV files for a spreadsheet: UTF-8 with its byte order mark,
// ';' between the fields, CR LF after each line.

#include <QByteArray>
#include <vector>

#include "league/ranking.h"
#include "league/table.h"

namespace klw::league {

// Platz;Mannschaft;Begegnungen;Siege;Unentschieden;Niederlagen;Spiele;Spieldifferenz;Sätze;
// Satzdifferenz;Punkte, with won and lost as "a:b" in Spiele, Sätze and Punkte.
QByteArray tableCsv(const std::vector<TableRow>& table);

// Platz;Name;Passnummer;Mannschaft;Begegnungen;Spiele;Punkte;Punkte je Begegnung; a player
// below the minimum has no place, unknown games stay empty.
QByteArray rankingCsv(const std::vector<RankingRow>& ranking);

}  // namespace klw::league
