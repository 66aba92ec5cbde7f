// The season data file as KLW Liga exports it: KLW.abs's reference rows as the master data
// were taken, with the season's own leagues, teams and members merged in, read and taken
// by KLW; and a season file made before the master data were kept.

#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

#include "output/member_list.h"
#include "season/new_members.h"
#include "season/season_data_export.h"
#include "season/season_file.h"
#include "seasondata/season_data_changes.h"
#include "support/testdatabase.h"

using namespace klw;

class TestSeasonDataExport : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // A new season file of the A1-Liga with the team Dart Club, opened in `s`.
    static void openDartClubSeason(season::SeasonFile& s, const QString& file, const season::SeasonInfo& info)
    {
        season::SeasonFile::create(file, info);
        s.open(file);
        s.addLeague("A1-Liga", false);
        s.addTeam("A1-Liga", "Dart Club");
    }

private slots:
    void proposedName()
    {
        QCOMPARE(season::proposedSeasonDataFileName({"MEKO", "26/27", {}, {}}),
                 QStringLiteral("MEKO Saison 26-27.klwsaison"));
        QCOMPARE(season::proposedSeasonDataFileName({" ", "99/00", {}, {}}), QStringLiteral("Saison 99-00.klwsaison"));
    }

    // A league, team and member added in KLW Liga and a member moved to another team reach
    // KLW as such; everything else is KLW.abs's, every column.
    void exportCarriesTheSeasonsOwnRows()
    {
        test::TestDatabase klw;
        const QString file = dir.path() + "/MEKO 26-27.klwliga";
        season::SeasonFile::create(file, {"MEKO", "26/27", QDate(2026, 8, 1), QDate(2027, 5, 31)});
        season::SeasonFile s;
        s.open(file);
        s.takeMasterData(klw.file());
        s.addLeague("C9-Liga", true);
        s.addTeam("C9-Liga", "DC Neu");
        s.addMember("99001", "Nora  Neu", "C9-Liga", "DC Neu");
        s.db().execute("update mitglied set team_id = (select id from team where name = 'Highlander Herten') "
                       "where passnummer = '10007'");
        const QString out = dir.path() + "/" + season::proposedSeasonDataFileName(s.info());
        QVERIFY(season::exportSeasonData(s, out).startsWith("Saisondaten 26/27 geschrieben: 22 Ligen, 64 Teams, "));
        const seasondata::SeasonData data = seasondata::readSeasonData(out);
        QCOMPARE(data.season, (seasondata::Season{"26/27", "MEKO", QDate(2026, 8, 1), QDate(2027, 5, 31)}));
        QCOMPARE(data.rows.leagues.last(), (seasondata::LeagueRow{"C9-Liga", "", 1, "", "", ""}));
        QCOMPARE(data.rows.teams.last(), (seasondata::TeamRow{"C9-Liga", "DC Neu", "", "", "", "", ""}));
        QCOMPARE(data.rows.members.last(),
                 (seasondata::MemberRow{"99001", "Nora", "Neu", "Nora Neu", "", "DC Neu", "C9-Liga"}));

        db::Connection c;
        c.open(klw.file());
        const seasondata::SeasonDataChanges changes = seasondata::compareSeasonData(c, data);
        QCOMPARE(changes.leaguesAdded, QStringList{"C9-Liga"});
        QCOMPARE(changes.teamsAdded, QStringList{"DC Neu (C9-Liga)"});
        QCOMPARE(changes.membersAdded, QStringList{"99001 Nora Neu DC Neu (C9-Liga)"});
        QCOMPARE(changes.membersMoved, QStringList{"10007 Daniel Szymański: DC Adler Bottrop (Oberliga) → "
                                                   "Highlander Herten (Oberliga)"});
        QCOMPARE(changes.leaguesChanged + changes.leaguesRemoved + changes.officialsAdded + changes.officialsChanged +
                     changes.officialsRemoved + changes.teamsChanged + changes.teamsRemoved + changes.membersChanged +
                     changes.membersKept,
                 QStringList());

        seasondata::applySeasonData(c, data, out);
        QVERIFY(seasondata::compareSeasonData(c, data).changesNothing());
        const auto member = [&](const QString& pass) {
            for (const seasondata::MemberRow& m : seasondata::readReferenceRows(c.handle()).members)
                if (m.passNumber == pass)
                    return m;
            return seasondata::MemberRow{};
        };
        QCOMPARE(member("10007"), (seasondata::MemberRow{"10007", "Daniel", "Szymański", "Daniel Szymański", "Kuddel",
                                                         "Highlander Herten", "Oberliga"}));
    }

    // A season file from before: it opens with the tables of the master data empty, and
    // its export holds the season's own leagues, teams and members.
    void olderSeasonFileOpens()
    {
        const QString file = dir.path() + "/alt.klwliga";
        {
            season::SeasonFile s;
            openDartClubSeason(s, file, {"MEKO", "25/26", QDate(2025, 7, 1), QDate(2026, 6, 30)});
            s.addMember("4711", "Max Muster", "A1-Liga", "Dart Club");
            s.db().execute("drop table stamm_LIGA; drop table stamm_SACHBEARBEITER; drop table stamm_TEAMS; "
                           "drop table stamm_Mitglied");
        }
        season::SeasonFile s;
        s.open(file);
        const QString out = dir.path() + "/alt.klwsaison";
        QCOMPARE(season::exportSeasonData(s, out),
                 QStringLiteral("Saisondaten 25/26 geschrieben: 1 Ligen, 1 Teams, 1 Mitglieder."));
        const seasondata::ReferenceRows rows = seasondata::readSeasonData(out).rows;
        QCOMPARE(rows.leagues, (QList<seasondata::LeagueRow>{{"A1-Liga", "", 0, "", "", ""}}));
        QCOMPARE(rows.officials, QList<seasondata::OfficialRow>());
        QCOMPARE(rows.members,
                 (QList<seasondata::MemberRow>{{"4711", "Max", "Muster", "Max Muster", "", "Dart Club", "A1-Liga"}}));
    }

    // A confirmed new member goes out as the team typed it: a first name of several words
    // and the nickname. One the official renamed afterwards, and one rejected, do not.
    void confirmedMemberKeepsItsNames()
    {
        season::SeasonFile s;
        openDartClubSeason(s, dir.path() + "/neu.klwliga", {"MEKO", "26/27", QDate(2026, 8, 1), QDate(2027, 7, 31)});
        const QByteArray members = membersFileBytes({{"N-1", "Maria de la", "Cruz", "Mia", "Dart Club", "A1-Liga"},
                                                     {"N-2", "Jürgen", "Weiß", "Öli", "Dart Club", "A1-Liga"},
                                                     {"N-3", "Uwe", "Abgelehnt", "Nö", "Dart Club", "A1-Liga"}});
        season::takeMembersFile(s, "A1-Liga_SPT1_DartClub_Mitglieder.txt", members, {});
        const auto waiting = season::waitingMembers(s);
        season::confirmMember(s, waiting[0].id);
        season::confirmMember(s, waiting[1].id);
        season::rejectMember(s, waiting[2].id);
        s.db().execute("update mitglied set name = 'Jürgen Weiss' where passnummer = 'N-2'");

        const QString out = dir.path() + "/neu.klwsaison";
        season::exportSeasonData(s, out);
        QCOMPARE(seasondata::readSeasonData(out).rows.members,
                 (QList<seasondata::MemberRow>{
                     {"N-1", "Maria de la", "Cruz", "Maria de la Cruz", "Mia", "Dart Club", "A1-Liga"},
                     {"N-2", "Jürgen", "Weiss", "Jürgen Weiss", "", "Dart Club", "A1-Liga"}}));
    }
};

QTEST_GUILESS_MAIN(TestSeasonDataExport)
#include "test_season_data_export.moc"
