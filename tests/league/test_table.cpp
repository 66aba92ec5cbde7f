// The league table from the approved results under a league's rules, read as the official
// gets it: the CSV lines and the note beside each row.

#include <QTest>

#include "league/csv.h"
#include "league/results.h"
#include "league/table.h"

using klw::league::LeagueRules;
using klw::league::TieBreak;

Q_DECLARE_METATYPE(klw::league::LeagueRules)

namespace {

// Four teams, one round. Dart Club, Bulls Eye and Höllenhunde beat each other in a circle
// and all beat Pfeile, so the three are level on points (4:2), and on games (25:23 each:
// 10:6 + 6:10 + 9:7). By hand:
//   Dart Club    sets 22:14 + 13:22 + 20:17 = 55:53, +2
//   Bulls Eye    sets 14:22 + 21:15 + 20:16 = 55:53, +2
//   Höllenhunde  sets 15:21 + 22:13 + 19:16 = 56:50, +6
//   Pfeile       games 7:9 three times = 21:27, sets 17:20 + 16:20 + 16:19 = 49:59
// The set difference puts Höllenhunde first; Dart Club and Bulls Eye are level on every
// figure, and Dart Club won their match 10:6.
const QStringList kCircle{
    "Dart Club - Bulls Eye 10:6 22:14", "Bulls Eye - Höllenhunde 10:6 21:15", "Höllenhunde - Dart Club 10:6 22:13",
    "Dart Club - Pfeile 9:7 20:17",     "Bulls Eye - Pfeile 9:7 20:16",       "Höllenhunde - Pfeile 9:7 19:16",
};
const QStringList kTeams{"Dart Club", "Bulls Eye", "Höllenhunde", "Pfeile"};

LeagueRules withTieBreaks(std::vector<TieBreak> tieBreaks)
{
    LeagueRules r;
    r.tieBreaks = std::move(tieBreaks);
    return r;
}

LeagueRules threeOneNothing()
{
    LeagueRules r;
    r.matchPoints = {3, 1, 0};
    return r;
}

LeagueRules deducting(const QString& team, int points)
{
    LeagueRules r;
    r.deductions.push_back({team, points, QStringLiteral("Spielbericht zu spät")});
    return r;
}

LeagueRules withdrawing(const QString& team)
{
    LeagueRules r;
    r.withdrawnTeams << team;
    return r;
}

// One row of the table as CSV line, then its note.
QStringList shown(const std::vector<klw::league::TableRow>& table)
{
    const QStringList lines = QString::fromUtf8(klw::league::tableCsv(table)).split(QStringLiteral("\r\n"));
    QStringList out;
    for (size_t i = 0; i < table.size(); ++i)
        out << lines[qsizetype(i) + 1] + QStringLiteral(" | ") + klw::league::tieNote(table[i]);
    return out;
}

}  // namespace

class TestTable : public QObject {
    Q_OBJECT

private slots:
    void table_data()
    {
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<LeagueRules>("rules");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("teams");  // the league's teams besides those of the results

        QTest::newRow("three-way tie by the default rules")
            << kCircle << LeagueRules()
            << QStringList{
                   "1;Höllenhunde;3;2;0;1;25:23;+2;56:50;+6;4:2 | Gleichstand entschieden durch Satzdifferenz",
                   "2;Dart Club;3;2;0;1;25:23;+2;55:53;+2;4:2 | Gleichstand entschieden durch direkter Vergleich",
                   "3;Bulls Eye;3;2;0;1;25:23;+2;55:53;+2;4:2 | Gleichstand entschieden durch direkter Vergleich",
                   "4;Pfeile;3;0;0;3;21:27;-6;49:59;-10;0:6 | ",
               } << kTeams;
        // Among the three alone each won one and lost one (2:2 points, 16:16 games); their
        // own sets decide: Höllenhunde 37:34, Dart Club 35:36, Bulls Eye 35:37.
        QTest::newRow("head-to-head is a table of its own")
            << kCircle << withTieBreaks({TieBreak::Points, TieBreak::HeadToHead, TieBreak::SharedPlace})
            << QStringList{
                   "1;Höllenhunde;3;2;0;1;25:23;+2;56:50;+6;4:2 | Gleichstand entschieden durch direkter Vergleich",
                   "2;Dart Club;3;2;0;1;25:23;+2;55:53;+2;4:2 | Gleichstand entschieden durch direkter Vergleich",
                   "3;Bulls Eye;3;2;0;1;25:23;+2;55:53;+2;4:2 | Gleichstand entschieden durch direkter Vergleich",
                   "4;Pfeile;3;0;0;3;21:27;-6;49:59;-10;0:6 | ",
               } << kTeams;
        QTest::newRow("shared place")
            << kCircle << withTieBreaks({TieBreak::Points, TieBreak::GameDifference, TieBreak::SharedPlace})
            << QStringList{
                   "1;Bulls Eye;3;2;0;1;25:23;+2;55:53;+2;4:2 | geteilter Platz",
                   "1;Dart Club;3;2;0;1;25:23;+2;55:53;+2;4:2 | geteilter Platz",
                   "1;Höllenhunde;3;2;0;1;25:23;+2;56:50;+6;4:2 | geteilter Platz",
                   "4;Pfeile;3;0;0;3;21:27;-6;49:59;-10;0:6 | ",
               } << kTeams;
        QTest::newRow("level after every rule, no shared place in the rules")
            << kCircle << withTieBreaks({TieBreak::Points, TieBreak::GamesWon})
            << QStringList{
                   "1;Bulls Eye;3;2;0;1;25:23;+2;55:53;+2;4:2 | Gleichstand, nicht entschieden",
                   "1;Dart Club;3;2;0;1;25:23;+2;55:53;+2;4:2 | Gleichstand, nicht entschieden",
                   "1;Höllenhunde;3;2;0;1;25:23;+2;56:50;+6;4:2 | Gleichstand, nicht entschieden",
                   "4;Pfeile;3;0;0;3;21:27;-6;49:59;-10;0:6 | ",
               } << kTeams;

        // Two draws against one win and one loss: level at 2:2 points by 2/1/0, where the
        // games decide; by 3/1/0 the win is worth more than two draws.
        const QStringList drawsOrWins{"Adler - Eulen 8:8 17:17", "Adler - Falken 8:8 16:16", "Bären - Eulen 9:7 19:15",
                                      "Falken - Bären 10:6 21:13"};
        QTest::newRow("2/1/0: two draws before a win and a loss")
            << drawsOrWins << LeagueRules()
            << QStringList{
                   "1;Falken;2;1;1;0;18:14;+4;37:29;+8;3:1 | ",
                   "2;Adler;2;0;2;0;16:16;0;33:33;0;2:2 | Gleichstand entschieden durch Spieldifferenz",
                   "3;Bären;2;1;0;1;15:17;-2;32:36;-4;2:2 | Gleichstand entschieden durch Spieldifferenz",
                   "4;Eulen;2;0;1;1;15:17;-2;32:36;-4;1:3 | ",
               } << QStringList();
        QTest::newRow("3/1/0: a win before two draws")
            << drawsOrWins << threeOneNothing()
            << QStringList{
                   "1;Falken;2;1;1;0;18:14;+4;37:29;+8;4:1 | ",
                   "2;Bären;2;1;0;1;15:17;-2;32:36;-4;3:3 | ",
                   "3;Adler;2;0;2;0;16:16;0;33:33;0;2:2 | ",
                   "4;Eulen;2;0;1;1;15:17;-2;32:36;-4;1:4 | ",
               } << QStringList();

        // Eulen did not turn up at Adler: 16:0 games and 32:0 sets for Adler.
        QTest::newRow("a match not played")
            << QStringList{"Adler - Eulen kampflos Gast", "Eulen - Bären 9:7 19:15"} << LeagueRules()
            << QStringList{
                   "1;Adler;1;1;0;0;16:0;+16;32:0;+32;2:0 | Gleichstand entschieden durch Spieldifferenz",
                   "2;Eulen;2;1;0;1;9:23;-14;19:47;-28;2:2 | Gleichstand entschieden durch Spieldifferenz",
                   "3;Bären;1;0;0;1;7:9;-2;15:19;-4;0:2 | ",
               } << QStringList();
        QTest::newRow("a home team not turning up, 3/1/0")
            << QStringList{"Adler - Eulen kampflos Heim"} << threeOneNothing()
            << QStringList{
                   "1;Eulen;1;1;0;0;16:0;+16;32:0;+32;3:0 | ",
                   "2;Adler;1;0;0;1;0:16;-16;0:32;-32;0:3 | ",
               } << QStringList();

        // Two points off Höllenhunde put them behind the two level with them before; the
        // points are credited to nobody.
        QTest::newRow("points deducted") << kCircle << deducting("Höllenhunde", 2)
                                         << QStringList{
                                                "1;Dart Club;3;2;0;1;25:23;+2;55:53;+2;4:2 | Gleichstand "
                                                "entschieden durch direkter Vergleich",
                                                "2;Bulls Eye;3;2;0;1;25:23;+2;55:53;+2;4:2 | Gleichstand "
                                                "entschieden durch direkter Vergleich",
                                                "3;Höllenhunde;3;2;0;1;25:23;+2;56:50;+6;2:2 | 2 Punkte abgezogen",
                                                "4;Pfeile;3;0;0;3;21:27;-6;49:59;-10;0:6 | ",
                                            } << kTeams;
        // Without Höllenhunde's results Bulls Eye lost its win, Dart Club its defeat.
        QTest::newRow("a withdrawn team") << kCircle << withdrawing("Höllenhunde")
                                          << QStringList{
                                                 "1;Dart Club;2;2;0;0;19:13;+6;42:31;+11;4:0 | ",
                                                 "2;Bulls Eye;2;1;0;1;15:17;-2;34:38;-4;2:2 | ",
                                                 "3;Pfeile;2;0;0;2;14:18;-4;33:40;-7;0:4 | ",
                                                 "4;Höllenhunde;0;0;0;0;0:0;0;0:0;0;0:0 | zurückgezogen, Ergebnisse "
                                                 "annulliert",
                                             } << kTeams;
        QTest::newRow("a team without a match yet")
            << QStringList{"Dart Club - Pfeile 9:7 20:17"} << LeagueRules()
            << QStringList{
                   "1;Dart Club;1;1;0;0;9:7;+2;20:17;+3;2:0 | ",
                   "2;Bulls Eye;0;0;0;0;0:0;0;0:0;0;0:0 | geteilter Platz",
                   "2;Höllenhunde;0;0;0;0;0:0;0;0:0;0;0:0 | geteilter Platz",
                   "4;Pfeile;1;0;0;1;7:9;-2;17:20;-3;0:2 | Gleichstand entschieden durch Spieldifferenz",
               } << kTeams;
        // Four teams level on points; their own table puts two pairs apart, and then the
        // one match within each pair decides.
        QTest::newRow("head-to-head again among fewer")
            << QStringList{"A - B 9:7 18:14", "A - C 9:7 18:14", "D - A 9:7 18:14", "B - C 9:7 18:14",
                           "B - D 9:7 18:14", "C - D 9:7 18:14", "C - E 9:7 18:14", "D - E 9:7 18:14"}
            << withTieBreaks({TieBreak::Points, TieBreak::HeadToHead, TieBreak::SharedPlace})
            << QStringList{
                   "1;A;3;2;0;1;25:23;+2;50:46;+4;4:2 | Gleichstand entschieden durch direkter Vergleich",
                   "2;B;3;2;0;1;25:23;+2;50:46;+4;4:2 | Gleichstand entschieden durch direkter Vergleich",
                   "3;C;4;2;0;2;32:32;0;64:64;0;4:4 | Gleichstand entschieden durch direkter Vergleich",
                   "4;D;4;2;0;2;32:32;0;64:64;0;4:4 | Gleichstand entschieden durch direkter Vergleich",
                   "5;E;2;0;0;2;14:18;-4;28:36;-8;0:4 | ",
               } << QStringList();
    }
    void table()
    {
        QFETCH(QStringList, results);
        QFETCH(LeagueRules, rules);
        QFETCH(QStringList, teams);
        const auto table = klw::league::leagueTable(klw::test::resultLines(results), rules, teams);
        QTEST(shown(table), "rows");
    }

    void csvBytes()
    {
        const auto table =
            klw::league::leagueTable(klw::test::resultLines({"Dart Club - \"Pfeile; 1\" 9:7 20:17"}), {}, {});
        const QByteArray csv = klw::league::tableCsv(table);
        QVERIFY(csv.startsWith("\xEF\xBB\xBFPlatz;Mannschaft;Begegnungen;Siege;Unentschieden;Niederlagen;Spiele;"
                               "Spieldifferenz;S\xC3\xA4tze;Satzdifferenz;Punkte\r\n"));
        QVERIFY(csv.endsWith("2;\"\"\"Pfeile; 1\"\"\";1;0;0;1;7:9;-2;17:20;-3;0:2\r\n"));
        const auto formula = klw::league::leagueTable(klw::test::resultLines({"=HYPERLINK(1) - X 9:7 20:17"}), {}, {});
        QVERIFY(klw::league::tableCsv(formula).contains("\r\n1;'=HYPERLINK(1);"));
    }
};

QTEST_GUILESS_MAIN(TestTable)
#include "test_table.moc"
