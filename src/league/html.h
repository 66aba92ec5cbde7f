#pragma once
// The table and the ranking as one static web page: UTF-8, no script, readable on a phone.

#include <QByteArray>
#include <QString>
#include <vector>

#include "league/ranking.h"
#include "league/table.h"

namespace klw::league {

// `title` names the page, e.g. "Oberliga – Tabelle, Saison 26/27".
QByteArray tableHtml(const QString& title, const std::vector<TableRow>& table);
QByteArray rankingHtml(const QString& title, const std::vector<RankingRow>& ranking);

}  // namespace klw::league
