#pragma once
// A match's result as a record brings it back: from the result file or from the QR code of
// the printed report. Each holds part of the sheet; what a record lacks stays unknown here
// (the result file has no games, the QR code no points and no remark).

#include <QString>
#include <array>
#include <optional>

#include "scoring/scoring.h"

namespace klw {

class Spielbogen;

// Who played a single and how it ended; each part known or not.
struct SingleRecord {
    // The rows (index into kPlayerRows) of the home and the guest player; unknown when a
    // choice held a text that is none of its three items.
    std::optional<std::array<int, 2>> players;
    // Sets won by home and guest, 0..2 each; unknown when missing or not 0..2.
    std::optional<std::array<int, 2>> sets;
    bool operator==(const SingleRecord&) const = default;
};

struct MatchRecord {
    QString matchDay;  // as on the sheet ("5"); empty when the record does not know it
    QString date;  // DD.MM.YYYY as on the sheet; empty when unknown
    QString league;
    QString homeTeam;
    QString guestTeam;
    // A name that the QR code may carry cut short (its symbol has a fixed size).
    bool leagueMaybeShortened = false;
    bool homeTeamMaybeShortened = false;
    bool guestTeamMaybeShortened = false;
    std::array<QString, 12> passNumbers;  // in the order of kPlayerRows: H1..H6, G1..G6
    std::array<std::optional<int>, 12> points;  // where the record has them
    std::optional<std::array<SingleRecord, 16>> singles;  // in game order, where the record has them
    std::optional<FinalScore> totals;  // sets and game points of all games
    QString remark;  // line breaks as '\n'
    bool operator==(const MatchRecord&) const = default;
};

// A record read back, or the reason in German why the input is no such record.
struct RecordRead {
    std::optional<MatchRecord> record;
    QString refusal;
};

// The sheet of the match's singles as the record holds them: header, pass numbers, the
// choices and the sets, each game's points written by the scoring. Unknown line-ups credit
// nobody, unknown sets decide nothing.
void fillSheetFromSingles(Spielbogen& sheet, const MatchRecord& record);

// What the program's own scoring makes of the record's singles: the players' points and the
// totals. Nothing when the record has no singles.
struct ScoredSingles {
    std::array<int, 12> points{};
    FinalScore totals;
};
std::optional<ScoredSingles> scoreSingles(const MatchRecord& record);

}  // namespace klw
