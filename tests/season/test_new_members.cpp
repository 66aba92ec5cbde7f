// New members from the teams' members files: taken as waiting, each line once; confirmed
// they become members of the season and the result held for them counts; rejected they
// stay out; a refused file stores nothing; an older season file gets the table on open.

#include <QFile>
#include <QTest>

#include "sample_season.h"
#include "season/intake_outcome.h"
#include "season/new_members.h"
#include "season/query.h"

using namespace klw;
using season::Outcome;

namespace {

const NewMember kWeiss{"N-1", "Jürgen", "Weiß", "Öli", "Dart Club", "A1-Liga"};
const NewMember kCruz{"N-2", "Maria de la", "Cruz", "", "Bulls Eye", "A1-Liga"};

// The filled sheet with H1 played by the new member N-1.
test::FilledSheet withNewMember()
{
    return test::FilledSheet([](Spielbogen& s) { s.setText(kPlayerRows[0].passNr, "N-1"); });
}

QList<Outcome> outcomesOf(const std::vector<season::RecordOutcome>& outcomes)
{
    QList<Outcome> list;
    for (const auto& o : outcomes)
        list << o.outcome;
    return list;
}

}  // namespace

class TestNewMembers : public QObject {
    Q_OBJECT

private slots:
    // The result names a pass number the season does not know: held. The members file
    // brings it; confirmed, it is a member with its name and team, and the result counts.
    void confirmedMemberLetsTheResultCount()
    {
        test::SampleSeason s;
        const auto result = season::takeIncoming(s.season, withNewMember().resultFile());
        QCOMPARE(result.front().outcome, Outcome::Refused);
        QVERIFY2(result.front().reason.contains("Die Passnummer N-1 (H1) ist kein Mitglied"),
                 qPrintable(result.front().reason));

        const auto taken = season::takeMembersFile(s.season, "A1-Liga_SPT5_DartClub_Mitglieder.txt",
                                                   membersFileBytes({kWeiss, kCruz}), "Mail von dc@example.org");
        QCOMPARE(outcomesOf(taken), (QList<Outcome>{Outcome::Taken, Outcome::Taken}));
        QCOMPARE(taken.front().reason,
                 QStringLiteral("Neues Mitglied N-1 Jürgen Weiß (Dart Club, A1-Liga) wartet auf Bestätigung."));
        const auto waiting = season::waitingMembers(s.season);
        QCOMPARE(waiting.size(), size_t(2));
        QCOMPARE(waiting[0].member, kWeiss);
        QCOMPARE(waiting[0].source, QStringLiteral("Mail von dc@example.org"));
        QVERIFY(!s.season.members().contains("N-1"));

        season::confirmMember(s.season, waiting[0].id);
        const league::Members members = s.season.members();
        QCOMPARE(members.value("N-1").name, QStringLiteral("Jürgen Weiß"));
        QCOMPARE(members.value("N-1").team, QStringLiteral("Dart Club"));
        QCOMPARE(season::receivedOutcome(s.season, result.front().receivedId)->outcome, Outcome::Taken);
        QCOMPARE(season::waitingMembers(s.season).size(), size_t(1));

        // Rejected: not a member; a decided member cannot be decided again.
        season::rejectMember(s.season, waiting[1].id);
        QVERIFY(!s.season.members().contains("N-2"));
        QVERIFY(season::waitingMembers(s.season).empty());
        QVERIFY_THROWS_EXCEPTION(season::SeasonError, season::confirmMember(s.season, waiting[1].id));
        QVERIFY(!s.season.members().contains("N-2"));
    }

    // The same line again, and a member the season has by name, change nothing.
    void sameMemberTwice()
    {
        test::SampleSeason s;
        const QByteArray bytes = membersFileBytes({kWeiss});
        season::takeMembersFile(s.season, "a_Mitglieder.txt", bytes, {});
        const NewMember known{test::kPassNummern[1], "Anders", "Benannt", "", "Dart Club", "A1-Liga"};
        const auto again = season::takeMembersFile(s.season, "b_Mitglieder.txt", membersFileBytes({kWeiss, known}), {});
        QCOMPARE(outcomesOf(again), (QList<Outcome>{Outcome::AlreadyThere, Outcome::AlreadyThere}));
        QCOMPARE(again[1].reason, QStringLiteral("Die Passnummer %1 gehört schon dem Mitglied %2.")
                                      .arg(test::kPassNummern[1], QString::fromUtf8(test::kNamen[1])));
        QCOMPARE(season::waitingMembers(s.season).size(), size_t(1));
        QCOMPARE(season::waitingMembers(s.season).front().source, QStringLiteral("a_Mitglieder.txt"));
    }

    // A file the reader refuses stores nothing, not even its good lines.
    void refusedFileStoresNothing()
    {
        test::SampleSeason s;
        QByteArray bytes = membersFileBytes({kWeiss});
        bytes += "N-2\tohne\tFelder\r\n";
        const auto outcomes = season::takeMembersFile(s.season, "a_Mitglieder.txt", bytes, {});
        QCOMPARE(outcomes.size(), size_t(1));
        QCOMPARE(outcomes.front().outcome, Outcome::Refused);
        QCOMPARE(outcomes.front().reason, QStringLiteral("Zeile 2 hat 3 statt 6 Felder (Passnummer, Vorname, "
                                                         "Nachname, Rufname, Team, Liga)."));
        QVERIFY(season::waitingMembers(s.season).empty());
    }

    // A file is told by its name: "_Mitglieder.txt" is a members file, any other .txt a
    // result file.
    void fileByItsName()
    {
        test::SampleSeason s;
        const QString path = s.dir.filePath("A1-Liga_SPT5_DartClub_Mitglieder.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(membersFileBytes({kWeiss}));
        f.close();
        const std::vector<season::IntakeLine> lines = season::takeIncomingPath(s.season, path);
        QCOMPARE(lines.size(), size_t(1));
        QCOMPARE(lines[0].name, QStringLiteral("A1-Liga_SPT5_DartClub_Mitglieder.txt"));
        QCOMPARE(lines[0].outcome.outcome, Outcome::Taken);
        QCOMPARE(season::waitingMembers(s.season).front().source, path);

        // One byte over the size a members file may have: refused, nothing waits.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(kMembersFileMaxBytes + 1, 'x'));
        f.close();
        const std::vector<season::IntakeLine> large = season::takeIncomingPath(s.season, path);
        QCOMPARE(large[0].outcome.outcome, Outcome::Refused);
        QVERIFY2(large[0].outcome.reason.startsWith("Die Mitgliederdatei ist mit 65537 Bytes zu groß"),
                 qPrintable(large[0].outcome.reason));
        QCOMPARE(season::waitingMembers(s.season).size(), size_t(1));
    }

    // A season file made before new members were kept gets their table when opened.
    void olderSeasonFileGetsTheTable()
    {
        test::SampleSeason s;
        const QString file = s.file();
        s.season.db().close();
        {
            db::Connection alt;
            alt.open(file);
            alt.execute("drop table neues_mitglied");
        }
        season::SeasonFile reopened;
        reopened.open(file);
        season::takeMembersFile(reopened, "a_Mitglieder.txt", membersFileBytes({kWeiss}), {});
        QCOMPARE(season::waitingMembers(reopened).size(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestNewMembers)
#include "test_new_members.moc"
