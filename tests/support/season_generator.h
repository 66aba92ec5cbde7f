#pragma once
// A small season made up and played for the league office's tests: leagues, teams with
// their members, a double round robin, and matches played on the home team's sheet, scored
// by the sheet's own scoring and handed in as result files and as scanned reports. The
// generator keeps its own list of every single played, so that a test can work out the
// table and the ranking without the league's code.

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "scoring/scoring.h"

namespace klw::test {

struct GeneratedTeam {
    QString league;
    QString name;
    std::array<QString, 6> passNumbers;  // H1..H6 as the sheet lists them
    std::array<QString, 6> names;
};

// How the home team handed the report in.
enum class Delivery { ResultFile, Scan, Both };

struct PlayedSingle {
    QString homePass;
    QString guestPass;
    int homeSets = 0;
    int guestSets = 0;
};

struct GeneratedMatch {
    QString league;
    int matchDay = 0;
    QDate date;
    QString home;
    QString guest;
    // Nothing handed in: a match not played, or played and not reported yet.
    bool played = false;
    Delivery delivery = Delivery::ResultFile;
    std::vector<PlayedSingle> singles;  // the sixteen, in game order
    std::array<QString, 12> passNumbers;  // H1..H6, G1..G6 as on the sheet
    // Set by the official after approval: the final score a protest gave the match.
    std::optional<FinalScore> correctedScore;
};

struct GeneratedSeason {
    QString association = QStringLiteral("MEKO");
    QString label = QStringLiteral("26/27");
    QStringList leagues;
    std::vector<GeneratedTeam> teams;
    std::vector<GeneratedMatch> matches;  // every fixture, played or not
    // What the official decides after the intake, as indexes into `matches` (-1: none).
    int forfeit = -1;  // the guest team did not turn up
    QString withdrawnLeague;
    QString withdrawnTeam;
    int protest = -1;  // has correctedScore
    int missing = -1;  // its day has passed without a result: "Ergebnis fehlt"

    std::vector<const GeneratedTeam*> teamsOf(const QString& league) const;
    QString missingLeague() const { return missing < 0 ? QString() : matches[size_t(missing)].league; }
};

struct SeasonShape {
    // The teams of each league; an odd number gives a bye each match day.
    std::vector<int> teams{4, 5};
    // Every n-th match played is handed in as a scan as well (0: none); the matches of the
    // team with the long name only as a scan.
    int scanEvery = 4;
    bool withIncidents = true;  // forfeit, withdrawal, protest, a missing result
    quint32 seed = 1;
};

// The season as the generator plays it; nothing is written yet.
GeneratedSeason generateSeason(const SeasonShape& shape = {});

// The season file with the leagues, teams, members and fixtures, no results.
void writeSeasonFile(const GeneratedSeason& season, const QString& fileName);

// The reports of the played matches into `folder`: KLW's result files, and for scans the
// report PDF rasterised at 150 dpi, turned, blurred and saved as JPEG. Gives the number of
// scans whose code carries a team name cut short. Throws when a tool fails.
int writeReports(const GeneratedSeason& season, const QString& folder);

}  // namespace klw::test
