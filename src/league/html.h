#pragma once
// The table and the ranking as one static web page: UTF-8, no script, readable on a phone.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "league/ranking.h"
#include "league/table.h"

namespace klw::league {

// A page of one table: its first row the heading, the columns marked true right-aligned.
QByteArray htmlPage(const QString& title, const QList<QStringList>& rows, const QList<bool>& numberColumns);

// `title` names the page, e.g. "Oberliga – Tabelle, Saison 26/27".
QByteArray tableHtml(const QString& title, const std::vector<TableRow>& table);
QByteArray rankingHtml(const QString& title, const std::vector<RankingRow>& ranking);

}  // namespace klw::league
