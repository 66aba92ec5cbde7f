// The player ranking over a season's approved results, as its CSV lines show it.

#include <QTest>

#include "league/csv.h"
#include "league/ranking.h"
#include "sheet/tables.h"

using klw::MatchRecord;
using klw::league::MatchResult;

namespace {

MatchRecord match(const QString& home, const QString& guest, const QStringList& passNumbers)
{
    MatchRecord r;
    r.homeTeam = home;
    r.guestTeam = guest;
    for (qsizetype i = 0; i < passNumbers.size(); ++i)
        r.passNumbers[size_t(i)] = passNumbers[i];
    return r;
}

int rowOf(const char* position)
{
    return int(klw::rowAtPosition(QString::fromLatin1(position)) - klw::kPlayerRows.data());
}

// A season of Dart Club (101..106), Bulls Eye (201..204) and Pfeile (301):
//  1. Dart Club - Bulls Eye from the result file (no line-up): H5 scored 2, G5 sat out.
//  2. Bulls Eye - Dart Club from the QR code: every single 2:1 as scheduled, except that
//     G5 (106) played game 16 for G1 (101): 201..204 score 8 each, 101 3, 102..104 4 each,
//     106 1 in one game.
//  3. Pfeile - Bulls Eye from the result file: substitute 301 scored 13.
//  4. Bulls Eye did not turn up at Höllenhunde ("kampflos"), 5. Höllenhunde withdrew: the
//     points written on those sheets count for nobody.
std::vector<MatchResult> season()
{
    std::vector<MatchResult> s(5);
    s[0].record =
        match("Dart Club", "Bulls Eye", {"101", "102", "103", "104", "105", "", "201", "202", "203", "204", "205", ""});
    const int points1[] = {9, 7, 5, 3, 2, 0, 6, 6, 5, 5, 0, 0};
    for (size_t i = 0; i < 12; ++i)
        s[0].record.points[i] = points1[i];

    s[1].record =
        match("Bulls Eye", "Dart Club", {"201", "202", "203", "204", "", "", "101", "102", "103", "104", "106", ""});
    std::array<klw::SingleRecord, 16> singles;
    for (size_t i = 0; i < klw::kSingles.size(); ++i) {
        singles[i].players =
            std::array<int, 2>{rowOf(klw::kSingles[i].homePosition), rowOf(klw::kSingles[i].guestPosition)};
        singles[i].sets = std::array<int, 2>{2, 1};
    }
    (*singles[15].players)[1] = rowOf("G5");
    s[1].record.singles = singles;

    s[2].record = match("Pfeile", "Bulls Eye", {"", "", "", "", "301"});
    s[2].record.points[4] = 13;

    s[3].record = match("Höllenhunde", "Bulls Eye", {"", "", "", "", "", "", "201"});
    s[3].record.points[6] = 12;
    s[3].noShow = klw::league::NoShow::Guest;

    s[4].record = match("Höllenhunde", "Dart Club", {"", "", "", "", "", "", "101"});
    s[4].record.points[6] = 12;
    return s;
}

klw::league::Members members()
{
    klw::league::Members m;
    const char* const dartClub[] = {"Anton Adler", "Bernd Berger", "Carla Conrad",
                                    "Dieter Dorn", "Emil Eck",     "Frieda Fuchs"};
    for (int i = 0; i < 6; ++i)
        m.insert(QString::number(101 + i), {QString::fromUtf8(dartClub[i]), QStringLiteral("Dart Club")});
    const char* const bullsEye[] = {"Gustav Gans", "Änne Ahrens", "Ingo Igel", "Jana Jung"};
    for (int i = 0; i < 4; ++i)
        m.insert(QString::number(201 + i), {QString::fromUtf8(bullsEye[i]), QStringLiteral("Bulls Eye")});
    return m;
}

}  // namespace

class TestRanking : public QObject {
    Q_OBJECT

private slots:
    void ranking_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QStringList>("lines");
        // Equal points and points per match share a place (Änne before Gustav, Ä as A);
        // 301's 13 in one match go before 13 in two.
        QTest::newRow("no minimum") << 0
                                    << QStringList{
                                           "1;Änne Ahrens;202;Bulls Eye;2;;14;7,00",
                                           "1;Gustav Gans;201;Bulls Eye;2;;14;7,00",
                                           "3;;301;Pfeile;1;;13;13,00",
                                           "4;Ingo Igel;203;Bulls Eye;2;;13;6,50",
                                           "4;Jana Jung;204;Bulls Eye;2;;13;6,50",
                                           "6;Anton Adler;101;Dart Club;2;;12;6,00",
                                           "7;Bernd Berger;102;Dart Club;2;;11;5,50",
                                           "8;Carla Conrad;103;Dart Club;2;;9;4,50",
                                           "9;Dieter Dorn;104;Dart Club;2;;7;3,50",
                                           "10;Emil Eck;105;Dart Club;1;;2;2,00",
                                           "11;Frieda Fuchs;106;Dart Club;1;1;1;1,00",
                                       };
        QTest::newRow("two matches to be ranked") << 2
                                                  << QStringList{
                                                         "1;Änne Ahrens;202;Bulls Eye;2;;14;7,00",
                                                         "1;Gustav Gans;201;Bulls Eye;2;;14;7,00",
                                                         "3;Ingo Igel;203;Bulls Eye;2;;13;6,50",
                                                         "3;Jana Jung;204;Bulls Eye;2;;13;6,50",
                                                         "5;Anton Adler;101;Dart Club;2;;12;6,00",
                                                         "6;Bernd Berger;102;Dart Club;2;;11;5,50",
                                                         "7;Carla Conrad;103;Dart Club;2;;9;4,50",
                                                         "8;Dieter Dorn;104;Dart Club;2;;7;3,50",
                                                         ";;301;Pfeile;1;;13;13,00",
                                                         ";Emil Eck;105;Dart Club;1;;2;2,00",
                                                         ";Frieda Fuchs;106;Dart Club;1;1;1;1,00",
                                                     };
    }
    void ranking()
    {
        QFETCH(int, minimum);
        klw::league::LeagueRules rules;
        rules.minimumMatches = minimum;
        rules.withdrawnTeams << QStringLiteral("Höllenhunde");
        const QByteArray csv = klw::league::rankingCsv(klw::league::playerRanking(season(), rules, members()));
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"
                               "Platz;Name;Passnummer;Mannschaft;Begegnungen;Spiele;Punkte;Punkte je Begegnung\r\n"));
        QStringList lines = QString::fromUtf8(csv).split(QStringLiteral("\r\n"));
        lines.removeFirst();
        QCOMPARE(lines.takeLast(), QString());
        QTEST(lines, "lines");
    }

    // Where every match of a player has its line-up, the ranking counts the singles played.
    void gamesFromTheLineUp()
    {
        const std::vector<MatchResult> onlyCode{season()[1]};
        const auto ranking = klw::league::playerRanking(onlyCode, {}, members());
        QCOMPARE(ranking.size(), size_t(9));
        for (const auto& row : ranking) {
            QVERIFY(row.games);
            QCOMPARE(*row.games, row.passNumber == "101" ? 3 : row.passNumber == "106" ? 1 : 4);
        }
    }
};

QTEST_GUILESS_MAIN(TestRanking)
#include "test_ranking.moc"
