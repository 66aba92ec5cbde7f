// The league office reading a season in, through the command that klw-liga runs for
// "einlesen" on a folder: 1,900 result files of five leagues of twenty teams into a new
// season file, and 90 scanned reports (KLW's PDF rasterised at 150 dpi, turned, blurred,
// saved as JPEG). Both reported in files per second. And a mailbox of 2,000 mails as
// Thunderbird exports a folder, each with one result file attached (seven leagues), in
// mails per second. The seasons are played and written once; each iteration starts from an
// empty season file.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "season/command_line.h"
#include "support/saved_mails.h"
#include "support/season_generator.h"

namespace {

using namespace klw;

struct SeasonFolder {
    test::GeneratedSeason season;
    QTemporaryDir dir;
    QString inbox;  // what einlesen reads: the folder, or only its scans
    int files = 0;
};

SeasonFolder& resultFiles()
{
    static SeasonFolder folder;
    static const bool made = [] {
        test::SeasonShape shape;
        shape.teams = {20, 20, 20, 20, 20};
        shape.scanEvery = 0;
        shape.withIncidents = false;
        folder.season = test::generateSeason(shape);
        folder.inbox = folder.dir.filePath(QStringLiteral("Eingang"));
        QDir().mkpath(folder.inbox);
        test::writeReports(folder.season, folder.inbox);
        folder.files = int(QDir(folder.inbox).entryList(QDir::Files).size());
        return folder.files == 1900;
    }();
    if (!made)
        qFatal("the 1900 result files could not be made");
    return folder;
}

SeasonFolder& scans()
{
    static SeasonFolder folder;
    static const bool made = [] {
        test::SeasonShape shape;
        shape.teams = {10};
        shape.scanEvery = 1;
        shape.withIncidents = false;
        folder.season = test::generateSeason(shape);
        const QString all = folder.dir.filePath(QStringLiteral("Eingang"));
        folder.inbox = folder.dir.filePath(QStringLiteral("Scans"));
        QDir().mkpath(all);
        QDir().mkpath(folder.inbox);
        test::writeReports(folder.season, all);
        for (const QString& name : QDir(all).entryList({QStringLiteral("*.jpg")}, QDir::Files))
            QFile::rename(QDir(all).filePath(name), QDir(folder.inbox).filePath(name));
        folder.files = int(QDir(folder.inbox).entryList(QDir::Files).size());
        return folder.files == 90;
    }();
    if (!made)
        qFatal("the scanned reports could not be made (pdftoppm, convert)");
    return folder;
}

SeasonFolder& mails()
{
    static SeasonFolder folder;
    static const bool made = [] {
        test::SeasonShape shape;
        shape.teams = {20, 20, 20, 20, 20, 10, 4};
        shape.scanEvery = 0;
        shape.withIncidents = false;
        folder.season = test::generateSeason(shape);
        const QString reports = folder.dir.filePath(QStringLiteral("Berichte"));
        QDir().mkpath(reports);
        test::writeReports(folder.season, reports);
        std::vector<QByteArray> box;
        for (const QString& name : QDir(reports).entryList(QDir::Files, QDir::Name)) {
            if (box.size() == 2000)
                break;
            QFile report(QDir(reports).filePath(name));
            if (!report.open(QIODevice::ReadOnly))
                return false;
            box.push_back(test::savedMail(QStringLiteral("Heimteam <heim@meko.invalid>"), name,
                                          {{name, report.readAll(), "text/plain"}}));
        }
        folder.inbox = folder.dir.filePath(QStringLiteral("Posteingang.mbox"));
        folder.files = int(box.size());
        return folder.files == 2000 && test::writeFile(folder.inbox, test::mailbox(box));
    }();
    if (!made)
        qFatal("the mailbox of 2000 mails could not be made");
    return folder;
}

void readIn(benchmark::State& state, SeasonFolder& folder, const char* unit = "Dateien/s")
{
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString file = folder.dir.filePath(QStringLiteral("saison%1.klwliga").arg(run++));
        test::writeSeasonFile(folder.season, file);
        state.ResumeTiming();
        const season::CommandAnswer answer =
            season::runLigaCommand({QStringLiteral("klw-liga"), QStringLiteral("einlesen"), file, folder.inbox});
        state.PauseTiming();
        const int taken = int(answer.out.count("übernommen"));
        if (answer.exitCode != 0 || taken != folder.files)
            state.SkipWithError("not every file was taken");
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(file + suffix);
        state.ResumeTiming();
    }
    state.counters[unit] =
        benchmark::Counter(double(folder.files) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Einlesen_1900Ergebnisdateien(benchmark::State& state)
{
    readIn(state, resultFiles());
}
BENCHMARK(BM_Einlesen_1900Ergebnisdateien)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

void BM_Einlesen_90Scans150dpi(benchmark::State& state)
{
    readIn(state, scans());
}
BENCHMARK(BM_Einlesen_90Scans150dpi)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

void BM_Einlesen_Postfach2000Mails(benchmark::State& state)
{
    readIn(state, mails(), "Mails/s");
}
BENCHMARK(BM_Einlesen_Postfach2000Mails)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace
