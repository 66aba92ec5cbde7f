#pragma once
// Line-up of the games: the choice rule of the 32 game choices, the duplicate-player checks
// and the transfer of the players' names into the sixteen game lines.

#include <QString>

#include "sheet/tables.h"

namespace klw {

struct Context;
struct Game;
class Spielbogen;

// The choice rule: when both choices of the single name one of their items, the game's line
// shows the two chosen nicknames as they stand, even when empty. Anything typed into a
// choice leaves the line alone.
void rewriteGameLine(Spielbogen& sheet, const Game& game);
// Writes all sixteen game lines from the schedule: each side's nickname, or its name where
// the nickname is blank.
void writeGameLines(Spielbogen& sheet);
// The transfer of the names into the game lines: refused for a team playing itself; unless
// a snapshot was restored, it asks before a second transfer, refuses a player entered twice
// and offers older snapshots of the match. Then writes the lines and moves on to the first
// game.
void transferNames(Context& c);

// A game's choice was left or picked: rewrites the game's line and gives the players'
// points to the players now chosen.
void applyChoice(Context& c, const Game& game);
// Leaving any of the 32 choices, or picking an item from its list: applies that choice.
void ComboBox1Exit(Context& c, ControlId sender);
void ComboBox1Click(Context& c, ControlId sender);
// The transfer button: transfers the names.
void bt_namenuebernehmen2Click(Context& c, ControlId sender);
// True when no two rows of the team hold the same player: the same pass number, or, where
// a row has none, the same non-empty name.
bool HeimSpielerPruefen(const Context& c);
bool GastSpielerPruefen(const Context& c);

}  // namespace klw
