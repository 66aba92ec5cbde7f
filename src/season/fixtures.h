#pragma once
// The fixtures ("Spielplan") of a season: read from a CSV file, made as a double round
// robin, written as a CSV file.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "season/season_file.h"

namespace klw::season {

struct Fixture {
    qint64 id = 0;  // the row in the season file; 0 for one not stored
    QString league;
    int matchDay = 0;
    QDate date;  // invalid when not yet set
    QString home;
    QString guest;
    bool operator==(const Fixture&) const = default;
};

// The pairings of a double round robin by Berger's tables, as indexes into the teams:
// one list per match day. The second half repeats the first with home and guest swapped.
// With an odd number of teams each match day one team has no match.
std::vector<std::vector<std::pair<int, int>>> bergerPairings(int teams);

// The fixtures of a CSV file, one a line: league;match day;date;home team;guest team. A
// first line that names the columns is skipped. UTF-8 with or without its byte order mark,
// or Windows-1252. Either every line is taken or none: the refused lines come back as
// "Zeile <n>: <reason>", and the season stays as it was.
QStringList importFixturesCsv(SeasonFile& season, const QByteArray& csv);
// Adds the double round robin of the league's teams, one match day a week from the first
// day of the season. Refused for a league that already has fixtures or fewer than two teams.
void generateFixtures(SeasonFile& season, const QString& league);
// The season's fixtures, by league, match day and home team; all leagues when empty.
std::vector<Fixture> fixtures(SeasonFile& season, const QString& league = {});
// UTF-8 with its byte order mark, ';' between the fields, CR LF after each line, with the
// column names first; the same form the import reads.
QByteArray fixturesCsv(const std::vector<Fixture>& fixtures);

}  // namespace klw::season
