// A season data file of 100,000 members in 1,000 teams of 100 leagues taken into KLW:
// read and checked, compared with the database, and taken in one transaction. Once into
// the shipped KLW.abs (every member new), and once more into a database that holds them
// already, with 1 % of the members moved to another team.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <benchmark/benchmark.h>

#include "seasondata/season_data_changes.h"

namespace {

using namespace klw::seasondata;

constexpr int kMembers = 100000;
constexpr int kTeams = 1000;
constexpr int kLeagues = 100;

// Builds a season of 100 leagues, 1,000 teams and 100,000 members; the first `moved` members are
// put one team further on. With moved = 1000, member 0 goes to Team 1 instead of Team 0, and
// member 999 goes to Team 0 (1000 % 1000) instead of Team 999.
SeasonData largeSeason(int moved)
{
    SeasonData data{{QStringLiteral("26/27"), QStringLiteral("MEKO"), QDate(2026, 7, 1), QDate(2027, 6, 30)}, {}};
    for (int l = 0; l < kLeagues; ++l) {
        // Each league names official SB<l>, and the matching official row is appended right after
        // it.
        data.rows.leagues.append({QStringLiteral("Liga %1").arg(l),
                                  QStringLiteral("SB%1").arg(l),
                                  l % 2,
                                  QStringLiteral("0201 %1").arg(l),
                                  {},
                                  QStringLiteral("liga%1@meko.example").arg(l)});
        data.rows.officials.append({QStringLiteral("SB%1").arg(l),
                                    QStringLiteral("Vorname %1").arg(l),
                                    QStringLiteral("Nachname %1").arg(l),
                                    {},
                                    {},
                                    {}});
    }
    // Team t lands in league t % 100, so each league gets ten teams; the fourth field is
    // zero-padded to four digits after the 4, so t = 7 gives "40007".
    for (int t = 0; t < kTeams; ++t)
        data.rows.teams.append({QStringLiteral("Liga %1").arg(t % kLeagues),
                                QStringLiteral("Team %1").arg(t),
                                QStringLiteral("Straße %1").arg(t),
                                QStringLiteral("4%1").arg(t, 4, 10, QChar('0')),
                                QStringLiteral("Ort %1").arg(t % 50),
                                {},
                                {}});
    for (int m = 0; m < kMembers; ++m) {
        // A member's league always follows from its team (team % 100), so a moved member may
        // change league as well as team.
        const int team = (m + (m < moved ? 1 : 0)) % kTeams;
        // Pass numbers 500000 to 599999 are unique; first names repeat every 97 members and
        // surnames every 1013.
        data.rows.members.append({QString::number(500000 + m), QStringLiteral("Vorname%1").arg(m % 97),
                                  QStringLiteral("Nachname%1").arg(m % 1013),
                                  QStringLiteral("Vorname%1 Nachname%2").arg(m % 97).arg(m % 1013),
                                  QStringLiteral("Ruf%1").arg(m % 13), QStringLiteral("Team %1").arg(team),
                                  QStringLiteral("Liga %1").arg(team % kLeagues)});
    }
    return data;
}

// A copy of the shipped database beside the benchmark.
QString klwDatabase(const QTemporaryDir& dir)
{
    // /proc/self/exe resolves to the running benchmark, so the shipped database is looked for in
    // Datenbank beside it.
    const QString shipped =
        QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/Datenbank/KLW.abs");
    const QString file = dir.path() + QStringLiteral("/KLW.abs");
    // QFile::copy does not overwrite an existing file, and the previous iteration's database, with
    // its -wal and -shm files, is still here.
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    if (!QFile::copy(shipped, file)) {
        std::fprintf(stderr, "%s is missing; build the klw_database target\n", qPrintable(shipped));
        std::exit(1);
    }
    // The copy gets owner read and write, so it can be written even if the shipped file is
    // read-only.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    return file;
}

void takeSeasonData(const QString& seasonFile, const QString& klw, benchmark::State& state)
{
    const SeasonData data = readSeasonData(seasonFile);
    klw::db::Connection c;
    c.open(klw);
    // Compared before it is applied, so the counts describe the database as it was before this
    // take; each iteration overwrites the counters.
    const SeasonDataChanges changes = compareSeasonData(c, data);
    applySeasonData(c, data, seasonFile);
    state.counters["added"] = double(changes.membersAdded.size());
    state.counters["moved"] = double(changes.membersMoved.size());
}

// Reading and checking the file alone.
void readOnly(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString seasonFile = dir.path() + QStringLiteral("/MEKO Saison 26-27.klwsaison");
    // The file is written once, outside the loop, so only reading is timed.
    writeSeasonData(seasonFile, largeSeason(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(readSeasonData(seasonFile));
}
BENCHMARK(readOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

void intoTheShippedDatabase(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString seasonFile = dir.path() + QStringLiteral("/MEKO Saison 26-27.klwsaison");
    writeSeasonData(seasonFile, largeSeason(0));
    for (auto _ : state) {
        // A fresh copy is made untimed each iteration, so every timed take starts from a database
        // with no members.
        state.PauseTiming();
        const QString klw = klwDatabase(dir);
        state.ResumeTiming();
        takeSeasonData(seasonFile, klw, state);
    }
    state.counters["file MB"] = double(QFileInfo(seasonFile).size()) / (1024 * 1024);
}
BENCHMARK(intoTheShippedDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

void againWithMovedMembers(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString first = dir.path() + QStringLiteral("/erste.klwsaison");
    const QString second = dir.path() + QStringLiteral("/MEKO Saison 26-27.klwsaison");
    writeSeasonData(first, largeSeason(0));
    // kMembers / 100 = 1,000 members, 1 % of them, sit one team further on than in the first file.
    writeSeasonData(second, largeSeason(kMembers / 100));
    for (auto _ : state) {
        state.PauseTiming();
        const QString klw = klwDatabase(dir);
        {
            klw::db::Connection c;
            c.open(klw);
            applySeasonData(c, readSeasonData(first), first);
        }
        state.ResumeTiming();
        takeSeasonData(second, klw, state);
    }
}
BENCHMARK(againWithMovedMembers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
