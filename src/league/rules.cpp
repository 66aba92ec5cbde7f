/*
 * Gives each tie-break rule the German name that the table's notes use.
 */
#include "league/rules.h"

namespace klw::league {

QString tieBreakName(TieBreak rule)
{
    switch (rule) {
    case TieBreak::Points:
        return QStringLiteral("Punkte");
    case TieBreak::GameDifference:
        return QStringLiteral("Spieldifferenz");
    case TieBreak::GamesWon:
        return QStringLiteral("gewonnene Spiele");
    case TieBreak::SetDifference:
        return QStringLiteral("Satzdifferenz");
    case TieBreak::SetsWon:
        return QStringLiteral("gewonnene Sätze");
    case TieBreak::HeadToHead:
        return QStringLiteral("direkter Vergleich");
    case TieBreak::SharedPlace:
        return QStringLiteral("geteilter Platz");
    }
    // Only a value outside the listed enumerators reaches this line, and it gets an empty name.
    return {};
}

}  // namespace klw::league
