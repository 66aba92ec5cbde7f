#pragma once
// The league table, computed from the approved results every time it is shown; nothing of
// it is stored.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "league/match_result.h"
#include "league/rules.h"

namespace klw::league {

struct TableRow {
    int place = 0;  // level teams that share a place have the same
    QString team;
    int matches = 0;
    int won = 0;
    int drawn = 0;
    int lost = 0;
    int gamesWon = 0;
    int gamesLost = 0;
    int setsWon = 0;
    int setsLost = 0;
    int pointsWon = 0;  // after deductions
    int pointsLost = 0;
    int deducted = 0;
    // The rule that set the team apart from the teams level with it on the first rule;
    // nothing when it was level with none. SharedPlace when it shares its place.
    std::optional<TieBreak> decidedBy;
    bool undecided = false;  // still level after every rule, and the rules share no place
    bool withdrawn = false;

    int gameDifference() const { return gamesWon - gamesLost; }
    int setDifference() const { return setsWon - setsLost; }
};

// The table of the teams (and of any other team the results name) from the approved
// results, in the order of its places; withdrawn teams last.
std::vector<TableRow> leagueTable(const std::vector<MatchResult>& results, const LeagueRules& rules,
                                  const QStringList& teams);

// What the table says beside a row: the rule that decided its tie, a deduction, a withdrawal.
QString tieNote(const TableRow& row);

}  // namespace klw::league
