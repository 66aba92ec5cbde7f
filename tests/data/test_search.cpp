// The statements and operations of the two search windows over a fresh copy of the
// shipped database: filters, both spellings of a name, sorting by a column title, and
// what a window hands back.

#include <QTest>

#include "data/dm_sys.h"
#include "data/queries.h"
#include "data/search.h"
#include "dbengine/connection.h"
#include "sheet/tables.h"
#include "support/testdatabase.h"

// Checks the two search windows against a fresh copy of the shipped database. Each case first
// compares the text that playerStatement or teamStatement builds. It then runs startPlayerSearch
// or startTeamSearch through a Suche fixture and reads whole columns back. The index cases check
// two things: fewSearchCandidates only gives candidates when it finds fewer members than the
// limit, and a statement built with those candidates returns the same rows in the same order as
// one built without. Further cases cover column sorting (sortSearch, resortedStatement), the row
// pickedRow hands back, and the league list from the LIGA table. The metatype declaration lets
// PlayerFilter be a QTest data column.
Q_DECLARE_METATYPE(klw::PlayerFilter)

using namespace klw;

namespace {

// Every instance works on its own fresh database file, so rows inserted, renamed or dropped by one
// case never reach another. Members are built in declaration order, so queries exists before
// Q_SUCHE binds to its connection. The connection is opened only in the constructor body, after
// every member is built.
struct Suche {
    test::TestDatabase database;
    Queries queries;
    TDM_SYS dm;
    db::Dataset Q_SUCHE{queries.ABSDatabase1};

    Suche() { queries.ABSDatabase1.open(database.file()); }

    // Gives one column's values in row order. If the dataset is closed, for example after a failed
    // search, it gives an empty list, so comparisons against it still run.
    QStringList spalte(const char* name)
    {
        QStringList werte;
        if (!Q_SUCHE.isOpen())
            return werte;
        const int column = Q_SUCHE.columnIndex(QString::fromLatin1(name));
        for (int row = 0; row < Q_SUCHE.recordCount(); ++row)
            werte << Q_SUCHE.text(row, column);
        return werte;
    }
};

// Pass numbers of the Adler Bottrop members in the Oberliga, in surname order, as the
// team-and-league row expects.
const QString kAdlerBottrop{"10031,10065,10075,10137,10109,10016,10007"};

}  // namespace

class TestSuche : public QObject {
    Q_OBJECT

private slots:
    void playerStatementAndItsRows_data()
    {
        QTest::addColumn<PlayerFilter>("filter");
        QTest::addColumn<QString>("sortierung");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("passnummern");  // empty: not compared
        // Only the first letter of the name is capitalised, and both spellings are joined with or.
        // The statement keeps its doubled blanks and the blank after the order column verbatim.
        QTest::newRow("surname only")
            << PlayerFilter{"", "meier", "", ""} << "NACHNAME"
            << "select * from Mitglied  where PASSNR <> ''  and ((NACHNAME like '%Meier%') or "
               "      (NACHNAME like '%meier%'))  order by NACHNAME "
            << "";
        // Only the first letter of the two-word team is raised ("Adler bottrop"). The league
        // condition comes before the team condition.
        QTest::newRow("team and league, as a row button opens it")
            << PlayerFilter{"", "", "adler bottrop", "Oberliga"} << "NACHNAME"
            << "select * from Mitglied  where PASSNR <> ''  and LIGA = 'Oberliga'  and ((TEAM like '%Adler bottrop%') "
               "or "
               "      (TEAM like '%adler bottrop%'))  order by NACHNAME "
            << kAdlerBottrop;
        // The league is compared with = and not like, so a cut-off league name is not widened to a
        // pattern.
        QTest::newRow("league is compared exactly") << PlayerFilter{"", "", "adler bottrop", "Oberlig"} << "NACHNAME"
                                                    << "select * from Mitglied  where PASSNR <> ''  and LIGA = "
                                                       "'Oberlig'  and ((TEAM like '%Adler bottrop%') or "
                                                       "      (TEAM like '%adler bottrop%'))  order by NACHNAME "
                                                    << "";
        // Conditions always appear in the order pass number, league, surname, team. Sorted by
        // PASSNR, the three hits are a subset of kAdlerBottrop.
        QTest::newRow("all four filters")
            << PlayerFilter{"01", "Sch", "Adler", "Oberliga"} << "PASSNR"
            << "select * from Mitglied  where PASSNR <> ''  and PASSNR like '%01%'  and LIGA = 'Oberliga' "
               " and ((NACHNAME like '%Sch%') or       (NACHNAME like '%sch%')) "
               " and ((TEAM like '%Adler%') or       (TEAM like '%adler%'))  order by PASSNR "
            << "10016,10109,10137";
        QTest::newRow("pass number anywhere")
            << PlayerFilter{"12", "", "", ""} << "PASSNR"
            << "select * from Mitglied  where PASSNR <> ''  and PASSNR like '%12%'  order by PASSNR "
            << "";
        // The quote is doubled inside the literal. The capital is put on the first letter, giving
        // O''brien.
        QTest::newRow("quote in a name")
            << PlayerFilter{"", "o'brien", "", ""} << "NACHNAME"
            << "select * from Mitglied  where PASSNR <> ''  and ((NACHNAME like '%O''brien%') or "
               "      (NACHNAME like '%o''brien%'))  order by NACHNAME "
            << "10075,11370,12502";
        // Every quote of the input is doubled, so the whole input stays inside one like literal
        // and adds no condition.
        QTest::newRow("quoted condition stays a text")
            << PlayerFilter{"' or '1'='1", "", "", ""} << "NACHNAME"
            << "select * from Mitglied  where PASSNR <> ''  and PASSNR like '%'' or ''1''=''1%'  order by NACHNAME "
            << "";
        // A percent sign is escaped with a backslash, and an escape clause follows that literal.
        QTest::newRow("percent is a percent sign")
            << PlayerFilter{"%", "", "", ""} << "PASSNR"
            << "select * from Mitglied  where PASSNR <> ''  and PASSNR like '%\\%%' escape '\\'  order by PASSNR "
            << "";
        // An underscore has no case, so both spellings come out alike, and each one gets its own
        // escape clause.
        QTest::newRow("underscore is an underscore")
            << PlayerFilter{"", "", "_", ""} << "TEAM"
            << "select * from Mitglied  where PASSNR <> ''  and ((TEAM like '%\\_%' escape '\\') or "
               "      (TEAM like '%\\_%' escape '\\'))  order by TEAM "
            << "";
        // The first character is a blank, so capitalising changes nothing. Both spellings are
        // equal, and the ö stays lower case because it is not first.
        QTest::newRow("umlaut keeps its case; blanks kept")
            << PlayerFilter{"", " ölberg", "", ""} << "NACHNAME"
            << "select * from Mitglied  where PASSNR <> ''  and ((NACHNAME like '% ölberg%') or "
               "      (NACHNAME like '% ölberg%'))  order by NACHNAME "
            << "";
        const QString lang = QString(60, QLatin1Char('x'));
        // 60 characters are cut to 51: one capital X plus 50 lower-case x in the first spelling,
        // and 51 lower-case x in the second.
        QTest::newRow("name cut after 51 characters")
            << PlayerFilter{"", lang, "", ""} << "NACHNAME"
            << "select * from Mitglied  where PASSNR <> ''  and ((NACHNAME like '%X" + QString(50, 'x') +
                   "%') or       (NACHNAME like '%x" + QString(50, 'x') + "%'))  order by NACHNAME "
            << "";
    }
    // The statement text is compared first, built without candidates. The search is then run, and
    // the statement it actually opened must equal the one built with whatever fewSearchCandidates
    // returns on the same connection.
    void playerStatementAndItsRows()
    {
        QFETCH(PlayerFilter, filter);
        QFETCH(QString, sortierung);
        QFETCH(QString, statement);
        QFETCH(QString, passnummern);
        QCOMPARE(playerStatement(filter, sortierung), statement);
        Suche s;
        startPlayerSearch(s.dm, s.Q_SUCHE, filter, sortierung);
        QVERIFY(s.Q_SUCHE.isOpen());
        const auto candidates = fewSearchCandidates(s.queries.ABSDatabase1, filter);
        // An empty optional is passed as nullptr, so the comparison covers both the index form and
        // the plain form.
        QCOMPARE(s.Q_SUCHE.sql(), playerStatement(filter, sortierung, candidates ? &*candidates : nullptr));
        if (!passnummern.isEmpty())
            QCOMPARE(s.spalte("PASSNR").join(','), passnummern);
    }

    // The trigram index finds the same members in the same order as reading every member
    // does: the statement with the index against the statement without, over members whose
    // names differ in letter case, umlauts, blanks and quotes, one renamed and one removed
    // after the index was made.
    void indexFindsWhatReadingEveryMemberFinds_data()
    {
        QTest::addColumn<PlayerFilter>("filter");
        QTest::addColumn<QString>("sortierung");
        QTest::addColumn<bool>("index");  // whether the statement looks the part up in the index
        QTest::newRow("surname part") << PlayerFilter{"", "meier", "", ""} << "NACHNAME" << true;
        QTest::newRow("surname capitalised") << PlayerFilter{"", "MEIER", "", ""} << "NACHNAME" << true;
        QTest::newRow("inside a surname") << PlayerFilter{"", "eie", "", ""} << "PASSNR" << true;
        QTest::newRow("umlaut first, lower case") << PlayerFilter{"", "ölberg", "", ""} << "NACHNAME" << true;
        QTest::newRow("umlaut first, upper case") << PlayerFilter{"", "Ölberg", "", ""} << "NACHNAME" << true;
        QTest::newRow("umlaut inside, other case") << PlayerFilter{"", "ÖZTÜRK", "", ""} << "NACHNAME" << true;
        QTest::newRow("team alone") << PlayerFilter{"", "", "adler", ""} << "NACHNAME" << true;
        QTest::newRow("team and league") << PlayerFilter{"", "", "Adler Bottrop", "Oberliga"} << "NACHNAME" << true;
        QTest::newRow("team with a blank inside") << PlayerFilter{"", "", "c a", ""} << "TEAM" << true;
        QTest::newRow("pass number part") << PlayerFilter{"100", "", "", ""} << "PASSNR" << true;
        QTest::newRow("all four") << PlayerFilter{"10", "sch", "dc ", "Oberliga"} << "NACHNAME" << true;
        QTest::newRow("quote") << PlayerFilter{"", "o'b", "", ""} << "NACHNAME" << true;
        QTest::newRow("double quote") << PlayerFilter{"", "b\"c", "", ""} << "NACHNAME" << true;
        QTest::newRow("common surname part") << PlayerFilter{"", "mann", "", ""} << "NACHNAME" << true;
        QTest::newRow("common team part, by team") << PlayerFilter{"", "", "DC ", ""} << "TEAM" << true;
        QTest::newRow("rare surname part") << PlayerFilter{"", "chmeier", "", ""} << "NACHNAME" << true;
        QTest::newRow("renamed: old name") << PlayerFilter{"", "altname", "", ""} << "NACHNAME" << true;
        QTest::newRow("renamed: new name") << PlayerFilter{"", "neuname", "", ""} << "NACHNAME" << true;
        QTest::newRow("removed") << PlayerFilter{"", "weggang", "", ""} << "NACHNAME" << true;
        QTest::newRow("cut after 51 characters") << PlayerFilter{"", QString(60, 'y'), "", ""} << "NACHNAME" << true;
        QTest::newRow("nothing found") << PlayerFilter{"", "qqq", "", ""} << "NACHNAME" << true;
        // Parts of two letters, percent and underscore patterns, and an empty filter give no
        // candidates, so these rows expect false.
        QTest::newRow("two letters: every member read") << PlayerFilter{"", "ei", "", ""} << "NACHNAME" << false;
        // A two-letter team part does not stop the index when the surname part is long enough.
        QTest::newRow("two-letter team, long name") << PlayerFilter{"", "meier", "dc", ""} << "TEAM" << true;
        QTest::newRow("percent: every member read") << PlayerFilter{"", "%er", "", ""} << "NACHNAME" << false;
        QTest::newRow("underscore: every member read") << PlayerFilter{"", "", "a_b", ""} << "NACHNAME" << false;
        QTest::newRow("no filter") << PlayerFilter{} << "NICKNAMEX" << false;
    }
    // All fixture rows go in one execute call with statements separated by semicolons. The update
    // and delete come after the inserts, so the index has to follow both a rename and a removal.
    void indexFindsWhatReadingEveryMemberFinds()
    {
        QFETCH(PlayerFilter, filter);
        QFETCH(QString, sortierung);
        QFETCH(bool, index);
        Suche s;
        s.queries.ABSDatabase1.execute(
            "insert into Mitglied (PASSNR, NACHNAME, TEAM, LIGA) values ('95001', 'Ölberg', 'DC Adler Bottrop', "
            "'Oberliga'), ('95002', 'ölberg', 'dc adler bottrop', 'Oberliga'), ('95003', 'MEIER', 'Adler', ''), "
            "('95004', 'Meier-Öztürk', 'DC A_B', 'B1-Liga'), ('95005', 'Meier-öztürk', 'Dc A', 'B1-Liga'), "
            "('95006', 'O''Brien', 'Team O''B', 'Oberliga'), ('95007', 'Y" +
            QString(59, 'y') +
            "', 'A', ''), "
            "('95008', 'Altname', 'X', ''), ('95009', 'Weggang', 'X', ''), ('95010', 'Schmeier', 'DC Schalke', "
            "'Oberliga'), ('95011', NULL, NULL, NULL), ('95012', 'Ab\"Cd', 'X', '');"
            "update Mitglied set NACHNAME = 'Neuname' where PASSNR = '95008';"
            "delete from Mitglied where PASSNR = '95009'");
        // Before anything is compared, the index must exist after those changes.
        QVERIFY(hasSearchIndex(s.queries.ABSDatabase1));
        const auto candidates = fewSearchCandidates(s.queries.ABSDatabase1, filter);
        // The candidates must be present exactly for the rows marked true in the data.
        QCOMPARE(candidates.has_value(), index);
        const QString mitIndex = playerStatement(filter, sortierung, candidates ? &*candidates : nullptr);
        // Reopens the same dataset with each statement and returns its PASSNR column.
        auto passnummern = [&](const QString& sql) {
            s.Q_SUCHE.open(sql);
            return s.spalte("PASSNR");
        };
        // The statement without candidates reads every member. Its rows, in the same order, are
        // the reference for the index form.
        const QStringList alle = passnummern(playerStatement(filter, sortierung));
        QCOMPARE(passnummern(mitIndex), alle);
    }

    // The search looks its parts up in the index only when the index finds fewer members
    // than the limit; otherwise it reads the members in the order asked for.
    void indexCountsTheMembersItFindsUpToTheLimit_data()
    {
        QTest::addColumn<PlayerFilter>("filter");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("few");
        // 102 sample members have "mann" in their surname, 104 "DC " in their team, 25 both.
        QTest::newRow("common part") << PlayerFilter{"", "mann", "", ""} << 50 << false;
        QTest::newRow("as many as the limit") << PlayerFilter{"", "Mann", "", ""} << 102 << false;
        QTest::newRow("one fewer than the limit") << PlayerFilter{"", "MANN", "", ""} << 103 << true;
        QTest::newRow("team part") << PlayerFilter{"", "", "dc ", ""} << 104 << false;
        // Only the 25 members matching both parts count, and 25 is below the limit of 26.
        QTest::newRow("two parts together") << PlayerFilter{"", "mann", "DC ", ""} << 26 << true;
        // Zero hits are below a limit of 1, so a part found nowhere still gives a candidate list.
        QTest::newRow("part found nowhere") << PlayerFilter{"", "qqq", "", ""} << 1 << true;
        // The index cannot look up a two-letter part, and the league is not looked up in it, so
        // even a limit of 1000 gives nothing.
        QTest::newRow("no part the index can look up") << PlayerFilter{"", "ma", "", "Oberliga"} << 1000 << false;
    }
    void indexCountsTheMembersItFindsUpToTheLimit()
    {
        QFETCH(PlayerFilter, filter);
        QFETCH(int, limit);
        QFETCH(bool, few);
        Suche s;
        QCOMPARE(fewSearchCandidates(s.queries.ABSDatabase1, filter, limit).has_value(), few);
    }

    // Runs the filters against real rows: a pair of members differing only in % versus x and _
    // versus x shows the wildcards are taken literally.
    void filtersFindWhatTheySay()
    {
        Suche s;
        s.queries.ABSDatabase1.execute("insert into Mitglied (PASSNR, NACHNAME, TEAM) values ('99%1', 'Pro%zent', "
                                       "'A_B'), ('99x1', 'Proxzent', 'AxB')");
        startPlayerSearch(s.dm, s.Q_SUCHE, {"%", "", "", ""}, "PASSNR");
        QCOMPARE(s.spalte("PASSNR"), QStringList{"99%1"});
        startPlayerSearch(s.dm, s.Q_SUCHE, {"", "pro%", "a_", ""}, "PASSNR");
        QCOMPARE(s.spalte("PASSNR"), QStringList{"99%1"});
        // The quoted text is searched as a pass number, so the dataset opens but holds no rows.
        startPlayerSearch(s.dm, s.Q_SUCHE, {"' or '1'='1", "", "", ""}, "PASSNR");
        QVERIFY(s.Q_SUCHE.isOpen() && s.Q_SUCHE.isEmpty());

        startPlayerSearch(s.dm, s.Q_SUCHE, {"12", "", "", ""}, "PASSNR");
        const QStringList zwoelf = s.spalte("PASSNR");
        // 58 members hold "12" somewhere in their pass number. Each one is checked, so a match in
        // any position counts.
        QCOMPARE(zwoelf.size(), 58);
        for (const QString& p : zwoelf)
            QVERIFY2(p.contains("12"), qPrintable(p));

        // Emptying team and league lists every member that has a pass number.
        s.queries.ABSDatabase1.execute("insert into Mitglied (PASSNR, NACHNAME) values ('', 'Ohne')");
        // A default filter lists every member with a non-empty pass number: 413 rows, and the
        // inserted member without one is left out.
        startPlayerSearch(s.dm, s.Q_SUCHE, {}, "NACHNAME");
        QCOMPARE(s.Q_SUCHE.recordCount(), 413);
        QVERIFY(!s.spalte("NACHNAME").contains("Ohne"));
    }

    void teamStatementAndItsRows_data()
    {
        QTest::addColumn<QString>("liga");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("teams");
        // The league is trimmed before use, so " A1 " becomes '%A1%', and it is matched with like.
        // The teams come back ordered by league, then by team.
        QTest::newRow("league part") << " A1 "
                                     << "select * from TEAMS where LIGA like '%A1%' order by LIGA, TEAM"
                                     << "DC Glückauf Witten,DC Löwen Bochum,Die Knappen Duisburg";
        // A league that is all blanks drops the where clause entirely.
        QTest::newRow("no league: one blank before order") << "  "
                                                           << "select * from TEAMS order by LIGA, TEAM"
                                                           << "";
        QTest::newRow("quote") << "O'Liga"
                               << "select * from TEAMS where LIGA like '%O''Liga%' order by LIGA, TEAM"
                               << "";
    }
    void teamStatementAndItsRows()
    {
        QFETCH(QString, liga);
        QFETCH(QString, statement);
        QFETCH(QString, teams);
        // The statement text is compared first, then the search is run. Its team column is checked
        // only where the row gives an expected list.
        QCOMPARE(teamStatement(liga), statement);
        Suche s;
        startTeamSearch(s.dm, s.Q_SUCHE, liga);
        if (!teams.isEmpty())
            QCOMPARE(s.spalte("TEAM").join(','), teams);
    }

    void allTeamsAreOrderedByLeagueAndTeam()
    {
        Suche s;
        startTeamSearch(s.dm, s.Q_SUCHE, QString());
        // With an empty league all 63 teams are listed. The loop requires strictly rising (league,
        // team) pairs, so no two teams may share both.
        QCOMPARE(s.Q_SUCHE.recordCount(), 63);
        const QStringList ligen = s.spalte("LIGA");
        const QStringList teams = s.spalte("TEAM");
        for (int i = 1; i < ligen.size(); ++i)
            QVERIFY(ligen[i - 1] < ligen[i] || (ligen[i - 1] == ligen[i] && teams[i - 1] < teams[i]));
    }

    // Each title click takes the clicked column and flips the direction.
    void titleClicksSortAndFlipTheDirection()
    {
        Suche s;
        startPlayerSearch(s.dm, s.Q_SUCHE, {"", "", "Adler Bottrop", "Oberliga"}, "NACHNAME");
        // chopped(18) removes "order by NACHNAME " (5+1+2+1+8+1 = 18 characters), leaving the
        // statement just before its order clause.
        const QString basis = s.Q_SUCHE.sql().chopped(18);

        // The first click gives ASC even on a new column.
        sortSearch(s.dm, s.Q_SUCHE, "NICKNAMEX");
        QCOMPARE(s.Q_SUCHE.sql(), basis + " Order By NICKNAMEX ASC");
        // Empty nicknames sort before the filled ones.
        QCOMPARE(s.spalte("NICKNAMEX").join(','), QStringLiteral(",,Bomber,Kuddel,Rakete,Schorsch,Tiger"));
        // The second click gives DESC although the column changed: the direction flips on every
        // click, whatever the column.
        sortSearch(s.dm, s.Q_SUCHE, "TEAM");
        // The blank before the old clause stays each time, so the blanks add up.
        QCOMPARE(s.Q_SUCHE.sql(), basis + "  Order By TEAM DESC");
        sortSearch(s.dm, s.Q_SUCHE, "PASSNR");
        QCOMPARE(s.Q_SUCHE.sql(), basis + "   Order By PASSNR ASC");
        QCOMPARE(s.spalte("PASSNR").join(','), QStringLiteral("10007,10016,10031,10065,10075,10109,10137"));
        // Clicking PASSNR again reverses the same seven rows.
        sortSearch(s.dm, s.Q_SUCHE, "PASSNR");
        QCOMPARE(s.spalte("PASSNR").join(','), QStringLiteral("10137,10109,10075,10065,10031,10016,10007"));
    }

    void sortingStatements_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("sortiert");
        // Without an order clause, one blank and the new clause are appended, starting ascending.
        QTest::newRow("no order clause") << "select * from TEAMS"
                                         << "select * from TEAMS Order By ORT ASC";
        // "x_order" is not an order clause because no "by" follows it.
        QTest::newRow("order without by") << "select * from TEAMS x_order"
                                          << "select * from TEAMS x_order Order By ORT ASC";
        QTest::newRow("descending becomes ascending") << "select * from TEAMS Order By TEAM DESC"
                                                      << "select * from TEAMS  Order By ORT ASC";
        // Only the first line is kept, so the where on the next line is dropped, and asc becomes
        // DESC.
        QTest::newRow("only the first line") << "select * from TEAMS order by TEAM asc\nwhere 1 = 2"
                                             << "select * from TEAMS  Order By ORT DESC";
        // A filter text that holds the word must not be taken for the order clause.
        QTest::newRow("filter text Border")
            << "select * from Mitglied  where PASSNR <> ''  and ((NACHNAME like '%Border by%') or  order by NACHNAME "
            << "select * from Mitglied  where PASSNR <> ''  and ((NACHNAME like '%Border by%') or   Order By ORT ASC";
    }
    void sortingStatements()
    {
        QFETCH(QString, statement);
        QFETCH(QString, sortiert);
        // resortedStatement is called with the column ORT for every row.
        QCOMPARE(resortedStatement(statement, "ORT"), sortiert);
    }

    // Sorting does nothing unless the dataset is open and has rows.
    void sortingNeedsAnOpenResultWithRows()
    {
        Suche s;
        // The pass number part "nix" finds no members, so the statement must stay as it was.
        startPlayerSearch(s.dm, s.Q_SUCHE, {"nix", "", "", ""}, "NACHNAME");
        const QString sql = s.Q_SUCHE.sql();
        sortSearch(s.dm, s.Q_SUCHE, "TEAM");
        QCOMPARE(s.Q_SUCHE.sql(), sql);
        // Closing the dataset and clicking again must not reopen it.
        s.Q_SUCHE.close();
        sortSearch(s.dm, s.Q_SUCHE, "TEAM");
        QVERIFY(!s.Q_SUCHE.isOpen());
    }

    // A search whose statement fails leaves nothing to show and nothing to hand back.
    void failingSearchesLeaveTheGridEmpty_data()
    {
        // Each fixture renames a column that the built statement names, so that statement fails.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("teamsuche");
        QTest::newRow("renamed surname column") << "alter table Mitglied rename column NACHNAME to NN" << false;
        QTest::newRow("renamed league column") << "alter table TEAMS rename column LIGA to L" << true;
    }
    void failingSearchesLeaveTheGridEmpty()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, teamsuche);
        Suche s;
        // A good search runs first, so there is a row to hand back before the failing search.
        startPlayerSearch(s.dm, s.Q_SUCHE, {}, "NACHNAME");
        QVERIFY(pickedRow(s.Q_SUCHE).has_value());
        s.queries.ABSDatabase1.execute(fixture);
        if (teamsuche)
            startTeamSearch(s.dm, s.Q_SUCHE, "Oberliga");
        else
            startPlayerSearch(s.dm, s.Q_SUCHE, {}, "NACHNAME");
        // The failed search leaves the dataset closed and pickedRow empty, rather than keeping the
        // old rows.
        QVERIFY(!s.Q_SUCHE.isOpen());
        QVERIFY(!pickedRow(s.Q_SUCHE).has_value());
    }

    void handedBackIsTheCurrentRow()
    {
        Suche s;
        startTeamSearch(s.dm, s.Q_SUCHE, "A1");
        // Record numbers start at 0: 1 is the second A1 team, DC Löwen Bochum, following the order
        // in the league-part row.
        s.Q_SUCHE.setRecNo(1);
        const SearchResult row = pickedRow(s.Q_SUCHE);
        QVERIFY(row.has_value());
        QCOMPARE(row->value("TEAM"), QStringLiteral("DC Löwen Bochum"));
        QCOMPARE(row->value("ORT"), QStringLiteral("Bochum"));
        // A league with no teams opens an empty result, and pickedRow then gives nothing.
        startTeamSearch(s.dm, s.Q_SUCHE, "Z9");
        QVERIFY(!pickedRow(s.Q_SUCHE).has_value());
    }

    // The league lists are the database's LIGA rows in their order: the shipped file gives
    // the sheet's 21 leagues, a league added later comes last, one taken out goes, and a file
    // without the table gives none.
    void leagueListsComeFromTheDatabase()
    {
        Suche s;
        QStringList shipped;
        // The expected list is the sheet's kLeagues, in their order.
        for (const char* league : kLeagues)
            shipped << QString::fromLatin1(league);
        QCOMPARE(databaseLeagues(s.queries.ABSDatabase1), shipped);

        s.queries.ABSDatabase1.execute(QStringLiteral("insert into LIGA (LIGAX, DOPPELI) values ('D1-Liga', 0)"));
        s.queries.ABSDatabase1.execute(QStringLiteral("delete from LIGA where LIGAX = 'B6-Liga'"));
        shipped.removeOne(QStringLiteral("B6-Liga"));
        // The removed league goes, and the added one comes last.
        QCOMPARE(databaseLeagues(s.queries.ABSDatabase1), shipped << QStringLiteral("D1-Liga"));

        s.queries.ABSDatabase1.execute(QStringLiteral("drop table LIGA"));
        QCOMPARE(databaseLeagues(s.queries.ABSDatabase1), QStringList());
        // Both a database without the LIGA table and a default-constructed connection give an
        // empty list.
        QCOMPARE(databaseLeagues(db::Connection()), QStringList());
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestSuche)
#include "test_search.moc"
