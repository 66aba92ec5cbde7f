/*
 * Writes a stored match record onto a sheet and scores the singles through such a sheet.
 * scoreSingles fills a fresh Spielbogen this way and reads the player points and the final score
 * back from it.
 */
#include "output/match_record.h"

#include "sheet/spielbogen.h"
#include "sheet/tables.h"

namespace klw {

namespace {

// Picks the choice's item that names the row; a row that is none of its items leaves a
// text that credits nobody, as a typed text on the sheet does.
void choose(Spielbogen& sheet, const Game& game, bool home, std::optional<int> row)
{
    const FieldId choice = home ? game.homeChoice : game.guestChoice;
    const auto items = choiceItems(game, home);
    // The loop does not run when row is empty, so a single without players gets "?" in both
    // choices.
    for (size_t i = 0; row && i < items.size(); ++i)
        if (QLatin1String(items[i]) == QLatin1String(kPlayerRows[size_t(*row)].position)) {
            // The index passed is the item's position in choiceItems, not the row number.
            sheet.selectItem(choice, int(i));
            return;
        }
    sheet.setText(choice, QStringLiteral("?"));
}

}  // namespace

void fillSheetFromSingles(Spielbogen& sheet, const MatchRecord& record)
{
    sheet.setText("f_spieltag", record.matchDay);
    sheet.setText("f_datum", record.date);
    sheet.setText("f_liga", record.league);
    sheet.setText("f_Heimteam", record.homeTeam);
    sheet.setText("f_gastteam", record.guestTeam);
    for (size_t i = 0; i < kPlayerRows.size(); ++i)
        sheet.setText(kPlayerRows[i].passNr, record.passNumbers[i]);
    // Without singles, only the header fields and pass numbers are written; choices and sets keep
    // what the sheet already had.
    if (!record.singles)
        return;
    for (size_t i = 0; i < kSingles.size(); ++i) {
        const Game& game = kSingles[i];
        const SingleRecord& single = (*record.singles)[i];
        const auto& players = single.players;
        choose(sheet, game, true, players ? std::optional<int>((*players)[0]) : std::nullopt);
        choose(sheet, game, false, players ? std::optional<int>((*players)[1]) : std::nullopt);
        // Missing sets leave both set fields empty.
        sheet.setText(game.homeSets, single.sets ? QString::number((*single.sets)[0]) : QString());
        sheet.setText(game.guestSets, single.sets ? QString::number((*single.sets)[1]) : QString());
        // Game points are written only after both set fields are filled.
        writeGamePoints(sheet, game);
    }
}

std::optional<ScoredSingles> scoreSingles(const MatchRecord& record)
{
    // Without singles there is nothing to score, so no sheet is built.
    if (!record.singles)
        return std::nullopt;
    Spielbogen sheet;
    fillSheetFromSingles(sheet, record);
    return ScoredSingles{playerPoints(sheet), finalScore(sheet)};
}

}  // namespace klw
