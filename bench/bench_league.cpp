// The league office's table and player ranking, computed afresh from the approved results:
// for a season (21 leagues of 10 teams, each playing every other home and away) and for a
// federation (1,000 leagues, 100,000 matches). Half of the records come from the result
// file (points and totals), half from the QR code (line-up and sets of every single).
#include <benchmark/benchmark.h>

#include "league/ranking.h"
#include "league/table.h"
#include "sheet/tables.h"

namespace {

using klw::league::MatchResult;

struct League {
    QStringList teams;
    std::vector<MatchResult> results;
};

MatchResult played(const QString& home, const QString& guest, int homeTeam, int guestTeam, int seed, int leagueNr)
{
    MatchResult r;
    klw::MatchRecord& m = r.record;
    m.homeTeam = home;
    m.guestTeam = guest;
    for (size_t p = 0; p < klw::kPlayerRows.size(); ++p) {
        const int team = klw::kPlayerRows[p].home ? homeTeam : guestTeam;
        if (klw::kPlayerRows[p].number <= 5)
            m.passNumbers[p] = QString::number(leagueNr * 1000 + team * 10 + klw::kPlayerRows[p].number);
    }
    std::array<klw::SingleRecord, 16> singles;
    for (size_t i = 0; i < klw::kSingles.size(); ++i) {
        const klw::Game& game = klw::kSingles[i];
        singles[i].players = std::array<int, 2>{
            int(klw::rowAtPosition(QString::fromLatin1(game.homePosition)) - klw::kPlayerRows.data()),
            int(klw::rowAtPosition(QString::fromLatin1(game.guestPosition)) - klw::kPlayerRows.data())};
        const int outcome = (seed * 7 + int(i) * 13) % 4;
        singles[i].sets = std::array<std::array<int, 2>, 4>{{{2, 0}, {2, 1}, {1, 2}, {0, 2}}}[size_t(outcome)];
    }
    m.singles = singles;
    const auto scored = klw::scoreSingles(m);
    for (size_t p = 0; p < 12; ++p)
        m.points[p] = scored->points[p];
    m.totals = scored->totals;
    if (seed % 2 == 0)
        m.singles.reset();  // as from the result file
    return r;
}

// `teams` teams, each pair met home and away, round after round until `matches` are played.
League league(int leagueNr, int teams, int matches)
{
    League l;
    for (int t = 0; t < teams; ++t)
        l.teams << QStringLiteral("Liga %1 Team %2").arg(leagueNr).arg(t);
    int seed = leagueNr;
    while (int(l.results.size()) < matches)
        for (int h = 0; h < teams && int(l.results.size()) < matches; ++h)
            for (int g = 0; g < teams && int(l.results.size()) < matches; ++g)
                if (h != g)
                    l.results.push_back(played(l.teams[h], l.teams[g], h, g, seed++, leagueNr));
    return l;
}

void tablesAndRankings(benchmark::State& state, int leagues, int teams, int matchesPerLeague)
{
    std::vector<League> all;
    for (int i = 0; i < leagues; ++i)
        all.push_back(league(i, teams, matchesPerLeague));
    klw::league::LeagueRules rules;
    klw::league::Members members;
    for (auto _ : state) {
        for (const League& l : all) {
            benchmark::DoNotOptimize(klw::league::leagueTable(l.results, rules, l.teams));
            benchmark::DoNotOptimize(klw::league::playerRanking(l.results, rules, members));
        }
    }
    state.counters["matches"] = double(leagues * matchesPerLeague);
}

void BM_SeasonTableAndRanking(benchmark::State& state)
{
    tablesAndRankings(state, 21, 10, 90);
}

void BM_FederationTableAndRanking(benchmark::State& state)
{
    tablesAndRankings(state, 1000, 10, 100);
}

}  // namespace

BENCHMARK(BM_SeasonTableAndRanking)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FederationTableAndRanking)->Unit(benchmark::kMillisecond);
