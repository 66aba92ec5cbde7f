// A season played on the home teams' sheets and read back by klw-liga as the official
// does: the folder of result files and scans read in, everything approved, then a forfeit,
// a withdrawn team and a protest decided. The table and the ranking must be what a plain
// count over the generator's own list of games gives under the default rules: 2 points a
// win, 1 a draw; then game difference, games won, set difference, sets won; 3/2/1/0 points
// for a player's 2:0/2:1/1:2/0:2.

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "season/approval.h"
#include "season/fixtures.h"
#include "season/league_rules.h"
#include "season/season_file.h"
#include "support/season_generator.h"

using namespace klw;
using test::Delivery;
using test::GeneratedMatch;

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run klwLiga(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral(KLW_BIN_DIR "/klw-liga"), arguments);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QStringList csvLines(const QString& out)
{
    QStringList lines = QString(out).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.mid(1);
}

QString ratio(int a, int b)
{
    return QStringLiteral("%1:%2").arg(a).arg(b);
}

QString difference(int d)
{
    return d > 0 ? QStringLiteral("+%1").arg(d) : QString::number(d);
}

// A single's points for home and guest player.
std::pair<int, int> singlePoints(const test::PlayedSingle& s)
{
    if (s.homeSets == 2)
        return {s.guestSets == 0 ? 3 : 2, s.guestSets};
    return {s.homeSets, s.homeSets == 0 ? 3 : 2};
}

struct TeamLine {
    QString team;
    int matches = 0, won = 0, drawn = 0, lost = 0, gamesWon = 0, gamesLost = 0, setsWon = 0, setsLost = 0;
    int points = 0, pointsAgainst = 0;

    std::array<int, 5> key() const { return {points, gamesWon - gamesLost, gamesWon, setsWon - setsLost, setsWon}; }
    QString csv(int place) const
    {
        return QStringList{QString::number(place),      team,
                           QString::number(matches),    QString::number(won),
                           QString::number(drawn),      QString::number(lost),
                           ratio(gamesWon, gamesLost),  difference(gamesWon - gamesLost),
                           ratio(setsWon, setsLost),    difference(setsWon - setsLost),
                           ratio(points, pointsAgainst)}
            .join(QLatin1Char(';'));
    }
};

void countMatch(TeamLine& line, int games, int gamesAgainst, int sets, int setsAgainst)
{
    ++line.matches;
    line.gamesWon += games;
    line.gamesLost += gamesAgainst;
    line.setsWon += sets;
    line.setsLost += setsAgainst;
    const int points = games > gamesAgainst ? 2 : games == gamesAgainst ? 1 : 0;
    line.points += points;
    line.pointsAgainst += 2 - points;
    (points == 2 ? line.won : points == 1 ? line.drawn : line.lost) += 1;
}

}  // namespace

class TestGeneratedSeason : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    test::GeneratedSeason generated;
    QString seasonFile;
    QString inbox;

    bool annulled(const GeneratedMatch& m) const
    {
        return m.league == generated.withdrawnLeague &&
               (m.home == generated.withdrawnTeam || m.guest == generated.withdrawnTeam);
    }
    bool forfeited(const GeneratedMatch& m) const
    {
        return generated.forfeit >= 0 && &m == &generated.matches[size_t(generated.forfeit)];
    }

    // The table from the generator's list: each team's line, ordered by the rules, the
    // withdrawn team last with nothing counted.
    QStringList expectedTable(const QString& league) const
    {
        QHash<QString, TeamLine> lines;
        QList<TeamLine> withdrawn;
        for (const auto* team : generated.teamsOf(league)) {
            if (league == generated.withdrawnLeague && team->name == generated.withdrawnTeam)
                withdrawn << TeamLine{team->name};
            else
                lines[team->name].team = team->name;
        }
        for (const GeneratedMatch& m : generated.matches) {
            if (m.league != league || annulled(m))
                continue;
            int gamesHome = 0, gamesGuest = 0, setsHome = 0, setsGuest = 0;
            if (forfeited(m)) {
                gamesHome = 16;
                setsHome = 32;
            } else if (!m.played) {
                continue;
            } else if (m.correctedScore) {
                gamesHome = m.correctedScore->gamesHome;
                gamesGuest = m.correctedScore->gamesGuest;
                setsHome = m.correctedScore->setsHome;
                setsGuest = m.correctedScore->setsGuest;
            } else {
                for (const test::PlayedSingle& s : m.singles) {
                    setsHome += s.homeSets;
                    setsGuest += s.guestSets;
                    (s.homeSets > s.guestSets ? gamesHome : gamesGuest) += 1;
                }
            }
            countMatch(lines[m.home], gamesHome, gamesGuest, setsHome, setsGuest);
            countMatch(lines[m.guest], gamesGuest, gamesHome, setsGuest, setsHome);
        }
        QList<TeamLine> ordered = lines.values();
        std::sort(ordered.begin(), ordered.end(),
                  [](const TeamLine& a, const TeamLine& b) { return a.key() > b.key(); });
        QStringList rows;
        for (qsizetype i = 0; i < ordered.size(); ++i) {
            // A tie on every figure would need the head-to-head; this season has none.
            if (i > 0 && ordered[i].key() == ordered[i - 1].key())
                qWarning("tie between %s and %s", qPrintable(ordered[i - 1].team), qPrintable(ordered[i].team));
            rows << ordered[i].csv(int(i) + 1);
        }
        for (const TeamLine& w : withdrawn)
            rows << w.csv(int(rows.size()) + 1);
        return rows;
    }

    // The ranking from the generator's list. A player counts a match he played a single
    // in; where only the result file came (no games), H1-H4 count, and H5/H6 with points.
    QStringList expectedRanking(const QString& league) const
    {
        struct Player {
            QString name, pass, team;
            int matches = 0, points = 0;
            int games = 0;
            bool gamesKnown = true;
            double perMatch() const { return double(points) / matches; }
        };
        QHash<QString, Player> players;
        for (const auto* team : generated.teamsOf(league))
            for (size_t i = 0; i < 6; ++i)
                players[team->passNumbers[i]] = Player{team->names[i], team->passNumbers[i], team->name};
        QHash<QString, int> counted;  // players who count, by pass number
        for (const GeneratedMatch& m : generated.matches) {
            if (m.league != league || !m.played || annulled(m))
                continue;
            QHash<QString, int> points, games;
            for (const test::PlayedSingle& s : m.singles) {
                const auto [home, guest] = singlePoints(s);
                points[s.homePass] += home;
                points[s.guestPass] += guest;
                ++games[s.homePass];
                ++games[s.guestPass];
            }
            for (size_t row = 0; row < 12; ++row) {
                const QString& pass = m.passNumbers[row];
                Player& p = players[pass];
                if (m.delivery == Delivery::ResultFile) {
                    if (row % 6 >= 4 && points.value(pass) == 0)
                        continue;
                    p.gamesKnown = false;
                } else if (!games.contains(pass)) {
                    continue;
                }
                ++p.matches;
                p.points += points.value(pass);
                p.games += games.value(pass);
                counted[pass] = 1;
            }
        }
        QList<Player> ranked;
        for (const QString& pass : counted.keys())
            ranked << players[pass];
        std::sort(ranked.begin(), ranked.end(), [](const Player& a, const Player& b) {
            if (a.points != b.points)
                return a.points > b.points;
            if (a.perMatch() != b.perMatch())
                return a.perMatch() > b.perMatch();
            return a.name < b.name;
        });
        QStringList rows;
        int place = 0;
        for (qsizetype i = 0; i < ranked.size(); ++i) {
            const Player& p = ranked[i];
            if (i == 0 || p.points != ranked[i - 1].points || p.perMatch() != ranked[i - 1].perMatch())
                place = int(i) + 1;
            rows << QStringList{QString::number(place),
                                p.name,
                                p.pass,
                                p.team,
                                QString::number(p.matches),
                                p.gamesKnown ? QString::number(p.games) : QString(),
                                QString::number(p.points),
                                QString::number(p.perMatch(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))}
                        .join(QLatin1Char(';'));
        }
        return rows;
    }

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
        int substitutes = 0;
        for (const GeneratedMatch& m : generated.matches)
            for (const test::PlayedSingle& s : m.singles)
                substitutes += (s.homePass == m.passNumbers[4]) + (s.guestPass == m.passNumbers[10]);
        QVERIFY2(substitutes > 2, "H5 and G5 play no single in this season");
        QVERIFY2(test::writeReports(generated, inbox) > 0, "no scan carries a team name cut short");
    }

    // Every report is taken, the scans with the long name cut short included, and the
    // matches with a result are approved.
    void readInAndApprove()
    {
        const Run read = klwLiga({"einlesen", seasonFile, inbox});
        QCOMPARE(read.err, QString());
        QStringList lines = read.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        int played = 0, files = 0;
        for (const GeneratedMatch& m : generated.matches) {
            played += m.played ? 1 : 0;
            files += !m.played ? 0 : m.delivery == Delivery::Both ? 2 : 1;
        }
        QCOMPARE(lines.size(), files);
        for (const QString& line : lines)
            QVERIFY2(line.endsWith(QStringLiteral(": übernommen")), qPrintable(line));
        QCOMPARE(read.exitCode, 0);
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
        season::setNoShow(season, *forfeitId, league::NoShow::Guest);
        season::approveMatch(season, *forfeitId);
        season::withdrawTeam(season, generated.withdrawnLeague, generated.withdrawnTeam, QDate(2026, 11, 20),
                             QStringLiteral("Spielbetrieb eingestellt"));
        const GeneratedMatch& protest = generated.matches[size_t(generated.protest)];
        const auto protestId = fixtureId(season, protest);
        QVERIFY(protestId);
        season::correctFinalScore(season, *protestId, *protest.correctedScore,
                                  QStringLiteral("Protest stattgegeben: ein Spiel für den Gast gewertet"));
        QCOMPARE(season::corrections(season).size(), size_t(1));
    }

    void tableAndRanking_data()
    {
        QTest::addColumn<QString>("league");
        for (const QString& league : generated.leagues)
            QTest::newRow(qPrintable(league)) << league;
    }
    void tableAndRanking()
    {
        QFETCH(QString, league);
        const Run table = klwLiga({"tabelle", seasonFile, league, "--csv"});
        QCOMPARE(table.exitCode, 0);
        QCOMPARE(csvLines(table.out), expectedTable(league));
        const Run ranking = klwLiga({"rangliste", seasonFile, league, "--csv"});
        QCOMPARE(ranking.exitCode, 0);
        QCOMPARE(csvLines(ranking.out), expectedRanking(league));
    }
};

QTEST_MAIN(TestGeneratedSeason)
#include "test_generated_season.moc"
