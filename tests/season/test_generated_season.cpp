// A season played on the home teams' sheets and read back by klw-liga as the official
// does: the folder of result files and scans read in, everything approved, then a forfeit,
// a withdrawn team and a protest decided. The table and the ranking must be what a plain
// count over the generator's own list of games gives (support/season_expectation.h).

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "season/approval.h"
#include "season/fixtures.h"
#include "season/league_rules.h"
#include "season/season_file.h"
#include "support/klw_liga_run.h"
#include "support/season_expectation.h"
#include "support/season_generator.h"

using namespace klw;
using test::Delivery;
using test::GeneratedMatch;

namespace {

using Run = klw::test::LigaRun;

// Runs the command-line program with the test process's environment unless another is given.
Run klwLiga(const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    return klw::test::runKlwLiga(arguments, environment);
}

QStringList csvLines(const QString& out)
{
    QStringList lines = QString(out).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.mid(1);
}

}  // namespace

// QtTest runs the slots in the order they are declared, and each slot builds on the season file
// left by the one before. The table check only holds after the read-in and the decisions.
class TestGeneratedSeason : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Filled once in initTestCase(); it is both the input written to disk and the source of the
    // expected table and ranking.
    test::GeneratedSeason generated;
    QString seasonFile;
    QString inbox;

    // Searches the league's fixtures by match day, home and guest. It gives nullopt if no fixture
    // matches, and the callers check for that before using the id.
    std::optional<qint64> fixtureId(season::SeasonFile& season, const GeneratedMatch& m)
    {
        for (const season::Fixture& f : season::fixtures(season, m.league))
            if (f.matchDay == m.matchDay && f.home == m.home && f.guest == m.guest)
                return f.id;
        return std::nullopt;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        generated = test::generateSeason();
        seasonFile = dir.filePath(QStringLiteral("MEKO 26-27.klwliga"));
        inbox = dir.filePath(QStringLiteral("Eingang"));
        QVERIFY(QDir().mkpath(inbox));
        test::writeSeasonFile(generated, seasonFile);
        // The count covers singles played by the pass numbers at positions 4 and 10, which the
        // message calls H5 and G5. More than two are required so the season actually uses those
        // players.
        int substitutes = 0;
        for (const GeneratedMatch& m : generated.matches)
            for (const test::PlayedSingle& s : m.singles)
                substitutes += (s.homePass == m.passNumbers[4]) + (s.guestPass == m.passNumbers[10]);
        QVERIFY2(substitutes > 2, "H5 and G5 play no single in this season");
        // writeReports() returns how many scans carry a shortened team name, and at least one is
        // needed so the read-in has to resolve a cut name.
        QVERIFY2(test::writeReports(generated, inbox) > 0, "no scan carries a team name cut short");
    }

    // Every report is taken, the scans with the long name cut short included, and the
    // matches with a result are approved.
    void readInAndApprove()
    {
        const Run read = klwLiga({"einlesen", seasonFile, inbox});
        QCOMPARE(read.err, QString());
        // One line of output per file read; empty lines are skipped.
        QStringList lines = read.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        int played = 0, files = 0;
        for (const GeneratedMatch& m : generated.matches) {
            played += m.played ? 1 : 0;
            // A match not played sends no file, Delivery::Both sends two (result file and scan),
            // and any other delivery sends one.
            files += !m.played ? 0 : m.delivery == Delivery::Both ? 2 : 1;
        }
        QCOMPARE(lines.size(), files);
        for (const QString& line : lines)
            QVERIFY2(line.endsWith(QStringLiteral(": übernommen")), qPrintable(line));
        QCOMPARE(read.exitCode, 0);
        // "--alle" approves every match that has a result, so the count must equal the number of
        // played matches.
        QCOMPARE(klwLiga({"freigeben", seasonFile, "--alle"}).out,
                 QStringLiteral("%1 Begegnungen freigegeben.\n").arg(played));
    }

    // The official's decisions after the approval, through the season's operations.
    void decideForfeitWithdrawalAndProtest()
    {
        season::SeasonFile season;
        season.open(seasonFile);
        const GeneratedMatch& forfeit = generated.matches[size_t(generated.forfeit)];
        const auto forfeitId = fixtureId(season, forfeit);
        QVERIFY(forfeitId);
        // The no-show is set before approveMatch() so that the approval covers the forfeit.
        season::setNoShow(season, *forfeitId, league::NoShow::Guest);
        season::approveMatch(season, *forfeitId);
        season::withdrawTeam(season, generated.withdrawnLeague, generated.withdrawnTeam, QDate(2026, 11, 20),
                             QStringLiteral("Spielbetrieb eingestellt"));
        const GeneratedMatch& protest = generated.matches[size_t(generated.protest)];
        const auto protestId = fixtureId(season, protest);
        QVERIFY(protestId);
        season::correctFinalScore(season, *protestId, *protest.correctedScore,
                                  QStringLiteral("Protest stattgegeben: ein Spiel für den Gast gewertet"));
        // Only the protest's score correction is recorded as a correction; the forfeit and the
        // withdrawal add none.
        QCOMPARE(season::corrections(season).size(), size_t(1));
    }

    void tableAndRanking_data()
    {
        QTest::addColumn<QString>("league");
        // One data row per league, each named after its league.
        for (const QString& league : generated.leagues)
            QTest::newRow(qPrintable(league)) << league;
    }
    void tableAndRanking()
    {
        QFETCH(QString, league);
        const Run table = klwLiga({"tabelle", seasonFile, league, "--csv"});
        QCOMPARE(table.exitCode, 0);
        QCOMPARE(csvLines(table.out), test::expectedTable(generated, league));
        const Run ranking = klwLiga({"rangliste", seasonFile, league, "--csv"});
        QCOMPARE(ranking.exitCode, 0);
        QCOMPARE(csvLines(ranking.out), test::expectedRanking(generated, league));
    }
};

QTEST_MAIN(TestGeneratedSeason)
#include "test_generated_season.moc"
