#pragma once
// The rules of one league in one season, as data: what a match is worth, how ties are
// broken, the score of a match not played, deductions, withdrawn teams and the ranking's
// minimum. The defaults hold until the league official changes them.

#include <QString>
#include <QStringList>
#include <vector>

namespace klw::league {

// What decides between teams level on everything before it, in the order the rules list.
enum class TieBreak {
    Points,  // match points
    GameDifference,  // game points won minus lost
    GamesWon,  // game points won
    SetDifference,
    SetsWon,
    HeadToHead,  // the tied teams' matches against each other, as a table of their own
    SharedPlace,  // the teams still level share the place
};

// The rule's German name, as the table names the rule that decided a tie.
QString tieBreakName(TieBreak rule);

struct MatchPoints {
    int win = 2;
    int draw = 1;
    int loss = 0;
};

// The fixed score of a match a team did not turn up to ("kampflos"), winner first. It does
// not count for the players.
struct ForfeitScore {
    int gamesWinner = 16;
    int gamesLoser = 0;
    int setsWinner = 32;
    int setsLoser = 0;
};

// Points taken from a team, not credited to anybody.
struct PointDeduction {
    QString team;
    int points = 0;
    QString reason;
};

struct LeagueRules {
    // The games of a match: a side with more than half of them wins, exactly half is a draw.
    int gamesPerMatch = 16;
    MatchPoints matchPoints;
    std::vector<TieBreak> tieBreaks{TieBreak::Points,        TieBreak::GameDifference, TieBreak::GamesWon,
                                    TieBreak::SetDifference, TieBreak::SetsWon,        TieBreak::HeadToHead,
                                    TieBreak::SharedPlace};
    ForfeitScore forfeit;
    std::vector<PointDeduction> deductions;
    // Their results are annulled, for their opponents too; they are ranked last.
    QStringList withdrawnTeams;
    // Matches a player needs to be ranked in the Einzelwertung.
    int minimumMatches = 0;
};

}  // namespace klw::league
