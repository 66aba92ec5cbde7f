#pragma once
// What the two search windows do with their query Q_SUCHE, without widgets: the player and
// team statements built from the filters, the re-sorting by a column title, and the row
// handed back when a window closes.

#include <array>
#include <optional>
#include <string_view>

#include <QList>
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

// The leagues of the database's LIGA table, in the table's order: the items of the
// sheet's league list and of the search windows' league filters. Empty when the table
// cannot be read.
QStringList databaseLeagues(const db::Connection& connection);

// The text with its first letter (a to z only) in upper or lower case, followed by its
// characters 2 to 51.
QString withFirstLetter(const QString& text, bool upperCase);

// The player statement from the filters. With `candidates` it reads only the members with
// these keys (those the trigram index finds for the parts, see fewSearchCandidates): the
// same rows in the same order, as the statement's own conditions still decide.
QString playerStatement(const PlayerFilter& filter, const QString& order, const QList<qint64>* candidates = nullptr);
// Whether the file holds the trigram index Mitglied_Suche of the player search.
bool hasSearchIndex(db::Connection& db);
// Below this many members found by the index, the player search reads only those; at or
// above it, it reads the members in the order asked for.
inline constexpr int kFewSearchCandidates = 2000;
// The keys of the members the trigram index finds for the filter's pass number, surname
// and team parts (each of three characters or more, without '%' or '_'), when they are
// fewer than `limit`; nothing when there are more, or no part it can look up.
std::optional<QList<qint64>> fewSearchCandidates(db::Connection& db, const PlayerFilter& filter,
                                                 int limit = kFewSearchCandidates);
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
