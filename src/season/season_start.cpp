/*
 * Starts a season in one call. startSeason checks that KLW's database is there, creates the file,
 * and then opens it and fills it through filled: master data, then either the imported CSV plan or
 * generated fixtures, then a summary line. If anything fails after the file was created, the file
 * and its SQLite -wal and -shm companions are deleted, and the failure is thrown again as a
 * SeasonError.
 */
#include "season/season_start.h"

#include <QFile>

#include "season/fixtures.h"
#include "sheet/database_failure.h"

namespace klw::season {

namespace {

// Counts are taken after all writing is done, so the summary shows what the file holds, including
// leagues, teams and members that existed before. Example: two leagues with 6 and 4 teams give "12
// Ligen"-style output with 10 teams.
QString filled(SeasonFile& season, const QString& klwDatabase, const QString& planName, const QByteArray& plan)
{
    season.takeMasterData(klwDatabase);
    if (!planName.isEmpty()) {
        const QStringList refused = importFixturesCsv(season, plan);
        if (!refused.isEmpty())
            throw SeasonError(QStringLiteral("Der Spielplan „%1“ wurde nicht übernommen:\n").arg(planName) +
                              refused.join(QLatin1Char('\n')));
    } else {
        // Without a plan, only leagues with at least two teams get fixtures. A league with one
        // team or none is left without any.
        for (const QString& league : season.leagues()) {
            if (season.teams(league).size() >= 2)
                generateFixtures(season, league);
        }
    }
    int teams = 0;
    for (const QString& league : season.leagues())
        teams += int(season.teams(league).size());
    return QStringLiteral("Saison %1 angelegt: %2 Ligen, %3 Teams, %4 Mitglieder, %5 Begegnungen.")
        .arg(season.info().label)
        .arg(season.leagues().size())
        .arg(teams)
        .arg(season.members().size())
        .arg(fixtures(season).size());
}

}  // namespace

QString startSeason(const QString& fileName, const SeasonInfo& info, const QString& klwDatabase,
                    const QString& planName, const QByteArray& plan)
{
    // Checked before create, so a missing KLW database leaves no file behind to clean up.
    if (!QFile::exists(klwDatabase))
        throw SeasonError(QStringLiteral("Die KLW-Datenbank „%1“ gibt es nicht.").arg(klwDatabase));
    SeasonFile::create(fileName, info);
    // From here a failure takes the half-made season file away again.
    QString failure;
    {
        // The inner block ends season's lifetime before the files are deleted below. Other
        // exceptions are caught too, so every failure leads to the cleanup.
        SeasonFile season;
        try {
            season.open(fileName);
            return filled(season, klwDatabase, planName, plan);
        } catch (const SeasonError& e) {
            failure = e.message();
        } catch (const std::exception& e) {
            failure = failureText(e);
        }
    }
    // The empty suffix deletes the file itself. The other two are SQLite's write-ahead log files.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(fileName + suffix);
    throw SeasonError(failure);
}

}  // namespace klw::season
