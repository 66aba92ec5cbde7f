/*
 * Decides whether printing should first ask the user. It asks first about games without a result,
 * focusing the first such game's home-sets field. It then asks about a chosen result that is
 * missing or disagrees with the final score, focusing the choice.
 */
#include "output/print_question.h"

#include "scoring/scoring.h"
#include "sheet/spielbogen.h"
#include "sheet/tables.h"

namespace klw {

std::optional<PrintQuestion> printQuestion(const Spielbogen& s)
{
    int offen = 0;
    std::optional<FieldId> erstesOffenes;
    for (const Game& spiel : kGameTable) {
        if (spiel.isDoubles() && !s.MitDoppel)
            continue;
        if (gameDecided(s, spiel))
            continue;
        // The post-increment yields zero only for the first undecided game, so the focus goes to
        // the earliest one in kGameTable order.
        if (offen++ == 0)
            erstesOffenes = spiel.homeSets;
    }
    if (offen == 1)
        return PrintQuestion{QStringLiteral("1 Spiel hat noch kein Ergebnis. Trotzdem drucken?"), *erstesOffenes};
    if (offen > 1)
        return PrintQuestion{QStringLiteral("%1 Spiele haben noch kein Ergebnis. Trotzdem drucken?").arg(offen),
                             *erstesOffenes};

    const int heim = s.number("Edit49");
    const int gast = s.number("Edit84");
    const int gewaehlt = s.itemIndex("rg_ergebnis");
    if (gewaehlt == resultOfGames(heim, gast))
        return std::nullopt;
    const QString grund =
        gewaehlt < 0 ? QStringLiteral("Es ist kein Ergebnis gewählt.")
                     : QStringLiteral("Das gewählte Ergebnis passt nicht zum Endstand %1 : %2.").arg(heim).arg(gast);
    return PrintQuestion{grund + QStringLiteral(" Trotzdem drucken?"), "rg_ergebnis"};
}

}  // namespace klw
