// A league's rules as the season file keeps them: the defaults until changed, then exactly
// what the official set, with deductions and withdrawn teams.

#include <QTest>

#include "sample_season.h"
#include "season/league_rules.h"

using klw::league::TieBreak;

class TestLeagueRules : public QObject {
    Q_OBJECT

private slots:
    // Rules are read before anything is saved, giving 16 games per match and the tie breaks of a
    // default-built LeagueRules.
    void changedRulesReadBack()
    {
        klw::test::SampleSeason s;
        const klw::league::LeagueRules defaults = klw::season::leagueRules(s.season, "A1-Liga");
        QCOMPARE(defaults.gamesPerMatch, 16);
        QCOMPARE(defaults.tieBreaks, klw::league::LeagueRules{}.tieBreaks);

        klw::league::LeagueRules rules;
        rules.gamesPerMatch = 18;
        rules.matchPoints = {3, 1, 0};
        rules.tieBreaks = {TieBreak::Points, TieBreak::HeadToHead, TieBreak::SetsWon, TieBreak::SharedPlace};
        // Four forfeit values; the third, 36, is read back below as setsWinner.
        rules.forfeit = {18, 0, 36, 0};
        rules.minimumMatches = 4;
        klw::season::saveLeagueRules(s.season, "A1-Liga", rules);
        // Deductions and withdrawals are stored separately from saveLeagueRules() but come back as
        // part of leagueRules().
        klw::season::addDeduction(s.season, "A1-Liga", {"Bulls Eye", 2, "Spielbericht zu spät"});
        klw::season::withdrawTeam(s.season, "A1-Liga", "Dart Club II", QDate(2027, 1, 10), "aufgelöst");

        const klw::league::LeagueRules read = klw::season::leagueRules(s.season, "A1-Liga");
        QCOMPARE(read.gamesPerMatch, 18);
        QCOMPARE(read.matchPoints.win, 3);
        QCOMPARE(read.tieBreaks, rules.tieBreaks);
        QCOMPARE(read.forfeit.setsWinner, 36);
        QCOMPARE(read.minimumMatches, 4);
        QCOMPARE(read.deductions.size(), size_t(1));
        QCOMPARE(read.deductions[0].team, QStringLiteral("Bulls Eye"));
        QCOMPARE(read.deductions[0].reason, QStringLiteral("Spielbericht zu spät"));
        QCOMPARE(read.withdrawnTeams, QStringList{"Dart Club II"});

        // A reason of only a space is refused.
        QVERIFY_THROWS_EXCEPTION(klw::season::SeasonError,
                                 klw::season::addDeduction(s.season, "A1-Liga", {"Bulls Eye", 1, " "}));
        // "Bulls Ey" is not a team of the league, so the deduction is refused.
        QVERIFY_THROWS_EXCEPTION(klw::season::SeasonError,
                                 klw::season::addDeduction(s.season, "A1-Liga", {"Bulls Ey", 1, "x"}));
    }
};

QTEST_GUILESS_MAIN(TestLeagueRules)
#include "test_league_rules.moc"
