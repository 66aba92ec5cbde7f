// The fixtures: a CSV plan read in all or nothing, the double round robin by Berger's
// tables, and the plan written out in the form it is read.

#include <QSet>
#include <QTest>

#include "base/text.h"
#include "sample_season.h"
#include "season/fixtures.h"

using klw::season::Fixture;
using klw::test::SampleSeason;

class TestFixtures : public QObject {
    Q_OBJECT

private slots:
    // Each row is one line that brokenLines() puts third in an otherwise valid plan, after the
    // header and one good match, so every expected reason starts with "Zeile 3".
    void brokenLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown league") << QByteArray("B9-Liga;1;01.09.2026;Dart Club;Bulls Eye")
                                        << "Zeile 3: Die Liga „B9-Liga“ gibt es in dieser Saison nicht.";
        QTest::newRow("match day no number") << QByteArray("A1-Liga;erster;01.09.2026;Dart Club;Bulls Eye")
                                             << "Zeile 3: Der Spieltag „erster“ ist keine Zahl ab 1.";
        // The date has the right TT.MM.JJJJ shape, but September has only 30 days, so a
        // well-formed date that does not exist is still refused.
        QTest::newRow("date that does not exist") << QByteArray("A1-Liga;1;31.09.2026;Dart Club;Bulls Eye")
                                                  << "Zeile 3: „31.09.2026“ ist kein Datum der Form TT.MM.JJJJ.";
        QTest::newRow("ISO date") << QByteArray("A1-Liga;1;2026-09-01;Dart Club;Bulls Eye")
                                  << "Zeile 3: „2026-09-01“ ist kein Datum der Form TT.MM.JJJJ.";
        // The team name differs from a known team by one letter, so team names must match exactly.
        QTest::newRow("team of no league") << QByteArray("A1-Liga;1;01.09.2026;Dart Club;Bulls Eyes")
                                           << "Zeile 3: Das Team „Bulls Eyes“ spielt nicht in der Liga „A1-Liga“.";
        QTest::newRow("team against itself") << QByteArray("A1-Liga;1;01.09.2026;Bulls Eye;Bulls Eye")
                                             << "Zeile 3: „Bulls Eye“ kann nicht gegen sich selbst spielen.";
        // The date field is dropped, so the line has four fields and the reason reports the count
        // against the five expected.
        QTest::newRow("field missing") << QByteArray("A1-Liga;1;Dart Club;Bulls Eye")
                                       << "Zeile 3: 4 statt 5 Felder (Liga;Spieltag;Datum;Heimteam;Gastteam).";
        // Same league, match day and pairing as the plan's second line but a week later; the date
        // does not make it a different match, and the reason names the pairing and match day only.
        QTest::newRow("match twice") << QByteArray("A1-Liga;1;08.09.2026;Dart Club;Dart Club II")
                                     << "Zeile 3: Die Begegnung Dart Club – Dart Club II am 1. Spieltag steht schon "
                                        "im Spielplan.";
    }
    // One broken line refuses the whole plan, with its number and reason.
    void brokenLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, reason);
        SampleSeason s;
        // Snapshot before the import, so the final compare shows that nothing was stored, not even
        // the valid lines before and after the broken one.
        const auto before = klw::season::fixtures(s.season);
        const QByteArray plan =
            "Liga;Spieltag;Datum;Heimteam;Gastteam\r\nA1-Liga;1;01.09.2026;Dart Club;Dart Club II\r\n" + line +
            "\r\nA1-Liga;2;08.09.2026;Bulls Eye;Dart Club\r\n";
        // Exactly one reason comes back: the valid lines around the broken one add none, and the
        // broken line stops the import.
        QCOMPARE(klw::season::importFixturesCsv(s.season, plan), QStringList{reason});
        QCOMPARE(klw::season::fixtures(s.season), before);
    }

    void encodings_data()
    {
        QTest::addColumn<QByteArray>("csv");
        // "Bären" is spelled differently in UTF-8 and Windows-1252 bytes, so each row tests how
        // that encoding is read; there is no header line, and the import still takes it.
        const QString line = QStringLiteral("A1-Liga;8;05.05.2027;Dart Club;Bären Bottrop\n");
        QTest::newRow("UTF-8") << line.toUtf8();
        // The UTF-8 byte order mark is put before the line and must not become part of the league
        // name.
        QTest::newRow("UTF-8 with byte order mark") << QByteArray("\xEF\xBB\xBF") + line.toUtf8();
        QTest::newRow("Windows-1252") << klw::toWindows1252(line);
        // Each "\n" becomes "\r\n\r\n", giving a CR LF ending followed by an empty line that must
        // be skipped.
        QTest::newRow("CR LF and a blank line") << QString(line).replace("\n", "\r\n\r\n").toUtf8();
    }
    void encodings()
    {
        QFETCH(QByteArray, csv);
        SampleSeason s;
        // Without this team in A1-Liga the line would fail like the "team of no league" row.
        s.season.addTeam("A1-Liga", QStringLiteral("Bären Bottrop"));
        QCOMPARE(klw::season::importFixturesCsv(s.season, csv), QStringList());
        const auto plan = klw::season::fixtures(s.season);
        // back() is used, so fixtures() is expected to list this match day 8 fixture last.
        QCOMPARE(plan.back().guest, QStringLiteral("Bären Bottrop"));
        QCOMPARE(plan.back().date, QDate(2027, 5, 5));
    }

    // The plan written out is read back the same, into a fresh season.
    void exportReadsBack()
    {
        SampleSeason s;
        const auto plan = klw::season::fixtures(s.season);
        const QByteArray csv = klw::season::fixturesCsv(plan);
        // The written plan starts with a UTF-8 byte order mark and a header, and uses CR LF; its
        // first row is the sample's match day 5.
        QVERIFY(csv.startsWith("\xEF\xBB\xBFLiga;Spieltag;Datum;Heimteam;Gastteam\r\nA1-Liga;5;14.03.2027;Dart Club;"
                               "Bulls Eye\r\n"));
        // Empty plan: the new season has no fixtures, so everything it holds after the import
        // comes from the csv.
        SampleSeason fresh("");
        QCOMPARE(klw::season::importFixturesCsv(fresh.season, csv), QStringList());
        auto again = klw::season::fixtures(fresh.season);
        QCOMPARE(again.size(), plan.size());
        for (size_t i = 0; i < plan.size(); ++i) {
            // Ids are assigned by the season that stores the fixture, so the original id is copied
            // over before the rest of the fixture is compared.
            again[i].id = plan[i].id;
            QCOMPARE(again[i], plan[i]);
        }
    }

    void bergerPlan_data()
    {
        QTest::addColumn<int>("teams");
        // Odd and even counts are mixed; 2 is the smallest plan, with one pairing per round.
        for (int n : {2, 3, 4, 5, 8, 9, 12})
            QTest::addRow("%d teams", n) << n;
    }
    // Every pair twice, once at each home; each team at most once a match day, and with an
    // odd number of teams exactly one team without a match each day.
    void bergerPlan()
    {
        QFETCH(int, teams);
        const auto days = klw::season::bergerPairings(teams);
        // With an odd count one team rests each round, so there are n rounds; with an even count
        // there are n - 1. For example, 5 teams give 5 rounds and 10 days, and 4 teams give 3
        // rounds and 6 days.
        const int rounds = teams % 2 ? teams : teams - 1;
        QCOMPARE(int(days.size()), 2 * rounds);
        // Ordered (home, guest) pairs, so A at B and B at A are different entries and each may
        // occur once.
        QSet<std::pair<int, int>> played;
        for (size_t d = 0; d < days.size(); ++d) {
            QSet<int> today;
            for (const auto& [home, guest] : days[d]) {
                QVERIFY(home != guest);
                QVERIFY(!today.contains(home) && !today.contains(guest));
                today << home << guest;
                QVERIFY(!played.contains({home, guest}));
                played.insert({home, guest});
            }
            // Every team plays except the resting one: 5 teams give 4 playing teams each day, and
            // 4 teams give all 4.
            QCOMPARE(int(today.size()), teams % 2 ? teams - 1 : teams);
            // The second half swaps the first's homes.
            if (d >= size_t(rounds)) {
                // Day d of the second half mirrors day d - rounds. For 4 teams, day 3 mirrors day
                // 0, pair by pair and in the same order.
                QCOMPARE(days[d].size(), days[d - rounds].size());
                for (size_t i = 0; i < days[d].size(); ++i)
                    QCOMPARE(days[d][i], std::make_pair(days[d - rounds][i].second, days[d - rounds][i].first));
            }
        }
        // No ordered pair occurred twice, and n(n - 1) of them occurred, so every pair met once at
        // each home. For 4 teams that is 12.
        QCOMPARE(int(played.size()), teams * (teams - 1));
    }

    // The generated plan is stored one match day a week from the season's first day.
    void generatedPlan()
    {
        // An empty plan, so generateFixtures() writes into a league with no fixtures.
        SampleSeason s("");
        klw::season::generateFixtures(s.season, "A1-Liga");
        const auto plan = klw::season::fixtures(s.season);
        QCOMPARE(plan.size(), size_t(6));
        // Match days are 7 days apart: day 1 is 2026-07-01, and day 6 is 35 days later on
        // 2026-08-05.
        QCOMPARE(plan.front().date, QDate(2026, 7, 1));
        QCOMPARE(plan.back().matchDay, 6);
        QCOMPARE(plan.back().date, QDate(2026, 8, 5));
        // Generating a second time for a league that already has a plan throws instead of adding
        // fixtures.
        QVERIFY_THROWS_EXCEPTION(klw::season::SeasonError, klw::season::generateFixtures(s.season, "A1-Liga"));
    }
};

QTEST_GUILESS_MAIN(TestFixtures)
#include "test_fixtures.moc"
