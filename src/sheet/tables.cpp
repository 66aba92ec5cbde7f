/*
 * Looks things up in the fixed tables by a linear search in table order, returning a pointer into
 * the static table or nullptr when nothing matches.
 */
#include "sheet/tables.h"

#include <QLatin1String>

namespace klw {

const PlayerRow* rowAtPosition(QStringView position)
{
    for (const auto& zeile : kPlayerRows)
        if (position == QLatin1String(zeile.position))
            return &zeile;
    return nullptr;
}

const Game* gameWithGuestSets(ControlId guestSetsField)
{
    for (const auto& game : kGameTable)
        if (guestSetsField == game.guestSets)
            return &game;
    return nullptr;
}

const Game* gameWithChoice(ControlId choiceField)
{
    // Only the singles are searched, so a doubles pair field gives nullptr.
    for (const auto& game : kSingles)
        if (choiceField == game.homeChoice || choiceField == game.guestChoice)
            return &game;
    return nullptr;
}

std::array<const char*, 3> choiceItems(const Game& game, bool home)
{
    // Game 7 gives "H4", "H5", "H6" for home and "G1", "G5", "G6" for guest.
    if (home)
        return {game.homePosition, "H5", "H6"};
    return {game.guestPosition, "G5", "G6"};
}

}  // namespace klw
