#pragma once
// The league official's decisions on the matches: approval ("freigeben"), matches not
// played ("kampflos"), corrections of approved matches with their log, and the results
// that the table and the ranking are computed from.

#include <QDate>
#include <QDateTime>
#include <vector>

#include "league/match_result.h"
#include "league/rules.h"
#include "season/fixtures.h"
#include "season/season_file.h"

namespace klw::season {

bool isApproved(SeasonFile& season, qint64 fixtureId);

// Where a match stands for the official.
enum class MatchState {
    Missing,  // "Ergebnis fehlt": no record for it, no team missing
    ReadIn,  // "eingelesen": a record came but cannot count yet (a conflict, a failed check)
    Checked,  // "geprüft": its result passed the checks; it can be approved
    Approved,  // "freigegeben"
};
QString matchStateName(MatchState state);
MatchState matchState(SeasonFile& season, qint64 fixtureId);
// Approves one match that has a result: a record taken for it, or a team that did not turn
// up. Refused for a match without one, in conflict, or approved already.
void approveMatch(SeasonFile& season, qint64 fixtureId, const QDateTime& now = QDateTime::currentDateTime());
// Approves every match whose result passed its checks and is in no conflict; the number.
int approveAll(SeasonFile& season, const QDateTime& now = QDateTime::currentDateTime());

// Records that a team did not turn up (NoShow::None takes that back). On an approved match
// it is a correction: it needs a reason and is logged.
void setNoShow(SeasonFile& season, qint64 fixtureId, league::NoShow noShow, const QString& reason = {},
               const QDateTime& now = QDateTime::currentDateTime());
// Corrects the final score of an approved match; needs a reason and is logged.
void correctFinalScore(SeasonFile& season, qint64 fixtureId, const FinalScore& score, const QString& reason,
                       const QDateTime& now = QDateTime::currentDateTime());

struct Correction {
    QDateTime when;
    qint64 fixtureId = 0;
    QString match;  // "Oberliga, 3. Spieltag: A – B"
    QString field;  // "Endstand", "kampflos"
    QString reason;
    QString oldValue;
    QString newValue;
};
std::vector<Correction> corrections(SeasonFile& season);

// The league's approved results, as the records and the official's corrections make them;
// the teams' names are the fixture's.
std::vector<league::MatchResult> approvedResults(SeasonFile& season, const QString& league);
// The matches without a result ("Ergebnis fehlt") whose day is before `today`.
std::vector<Fixture> openMatches(SeasonFile& season, const QDate& today);

}  // namespace klw::season
