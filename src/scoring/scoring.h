#pragma once
// Scoring over the sheet: evaluation of one game, the players' points, the final score and
// the match result, and the doubles' visibility. Plain functions; the user is reached only
// through the context's dialog and focus services.

#include <QString>
#include <array>

#include "sheet/tables.h"

namespace klw {

struct Context;
struct Game;
class Spielbogen;

// Checks the game's two sets values, writes its game points, then recomputes the players'
// points and the totals.
void evaluateGame(Context& c, const Game& game);
// Leaving a guest-sets field: evaluates that game.
void Edit56Exit(Context& c, ControlId sender);
// Whether the game's evaluation gave one side the game's point; a game without sets, or
// with sets that make no winner, is not decided yet.
bool gameDecided(const Spielbogen& sheet, const Game& game);
// The result that follows from the games won: 0 ("2 : 0") for more home games, 1 ("1 : 1")
// for as many, 2 ("0 : 2") for fewer.
int resultOfGames(int home, int guest);
// Rewrites the twelve points fields from the sixteen singles.
void EinzelpunkteErrechnen(Context& c);
// Rewrites the four totals and checks the games total against 16 or 18 games.
void EnddstandErrechnen(Context& c);
// A games total changed: preselects the match result.
void Edit49Change(Context& c, ControlId sender);
// Shows or hides the doubles row as MitDoppel says.
void DoppelSpiel(Context& c);

// The scoring itself, without the user: what the handlers above write, for a sheet that
// the program fills itself (a record read back).

// Writes the game's two game points from its sets texts as they stand: both cleared when
// either is empty; "1" for the winner and "0" for the loser; "0" and "0" when the sets make
// no winner. The guest's win is tested first, so "2" against "2" goes to the home side.
void writeGamePoints(Spielbogen& sheet, const Game& game);
// The points of the twelve players (in the order of kPlayerRows) from the sixteen singles:
// the four decisive sets results credit the players that the game's choices name.
std::array<int, 12> playerPoints(const Spielbogen& sheet);

struct FinalScore {
    int setsHome = 0;
    int setsGuest = 0;
    int gamesHome = 0;
    int gamesGuest = 0;
    bool operator==(const FinalScore&) const = default;
};
// The sets and the game points of all eighteen games, summed; empty or other text counts 0.
FinalScore finalScore(const Spielbogen& sheet);

}  // namespace klw
