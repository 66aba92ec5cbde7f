#pragma once
// What the two search windows do with their query Q_SUCHE, without widgets: the player and
// team statements built from the filters, the re-sorting by a column title, and the row
// handed back when a window closes.

#include <array>
#include <string_view>

#include <QString>
#include <QStringList>

#include "sheet/checked_name.h"
#include "sheet/services.h"

namespace klw {

// The member and team columns that the search windows show or sort by and that the
// handlers read from a picked row.
inline constexpr std::array<std::string_view, 11> kSearchColumnNames{
    "PASSNR", "VORNAME", "NACHNAME", "NICKNAMEX", "TEAM", "LIGA", "STRASSE", "PLZ", "ORT", "CLUBTELEFON", "TELEFON2"};
using SearchColumn = CheckedName<kSearchColumnNames>;

class TDM_SYS;

namespace db {
class Connection;
class Dataset;
}  // namespace db

// The filter fields of the player search; a filter counts when its text is not empty, and
// is used as typed.
struct PlayerFilter {
    QString nr;  // f_nr: pass number contains
    QString name;  // f_name: surname contains, either case of the first letter
    QString team;  // f_verein: team contains, either case of the first letter
    QString league;  // f_liga: league equals
};

// The league filter's items: the main window's leagues without "B6-Liga", and for the team
// search also without "C8-Liga".
QStringList searchLeagues(bool teamSearch);

// The text with its first letter (a to z only) in upper or lower case, followed by its
// characters 2 to 51.
QString withFirstLetter(const QString& text, bool upperCase);

// The player statement from the filters. With `searchIndex` (the file holds the trigram
// index Mitglied_Suche) a pass number, surname or team part of three characters or more is
// looked up in the index first: the same rows in the same order, without reading every
// member. Shorter parts, and parts with '%' or '_', are found by reading all members.
QString playerStatement(const PlayerFilter& filter, const QString& order, bool searchIndex = false);
// Whether the file holds the trigram index of the player search.
bool hasSearchIndex(db::Connection& db);
QString teamStatement(const QString& league);
// The statement with its order clause replaced by one on `column`, in the direction
// opposite to the old clause's (ascending after none).
QString resortedStatement(const QString& statement, const QString& column);

// Run the statements on the window's query. A failure leaves the query closed, so the
// grid shows nothing; nothing is reported.
void startPlayerSearch(TDM_SYS& dm, db::Dataset& query, const PlayerFilter& filter, const QString& order);
void startTeamSearch(TDM_SYS& dm, db::Dataset& query, const QString& league);
// A click on a column title: re-sorts an open, non-empty result by that column.
void sortSearch(TDM_SYS& dm, db::Dataset& query, const QString& column);

// The current row of an open query with rows, as texts by column name.
SearchResult pickedRow(db::Dataset& query);

}  // namespace klw
