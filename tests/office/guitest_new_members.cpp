// New members in KLW Liga's window, as the official meets them: a team's result names a
// player the season does not know and its mail brings the members file; the intake tab
// lists the new member, "Bestätigen" makes it a member, the held result counts, and the
// ranking shows the player by name. "Ablehnen" sets one aside.

#include <QDialog>
#include <QFile>
#include <QTabWidget>

#include "office_fixture.h"
#include "output/member_list.h"

using namespace klw;
using test::column;
using test::named;

class NewMembersWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::OfficeFixture> f;

    // Match day 1 with H1 played by N-1, and the members file its mail carries, naming
    // N-1 and N-2 (who did not play).
    void writeMatchWithNewMembers()
    {
        const char* const loewen[6] = {"N-1", "11294", "11326", "11341", "11407", "11409"};
        test::writeResultFile(f->inbox(), 1, test::kLoewenName, loewen, test::kGlueckaufName, test::kGlueckauf);
        QFile members(f->inbox() + "/A1-Liga_SPT1_DCLöwenBochum_Mitglieder.txt");
        QVERIFY(members.open(QIODevice::WriteOnly));
        members.write(membersFileBytes({{"N-1", "Jürgen", "Weiß", "Öli", test::kLoewenName, "A1-Liga"},
                                        {"N-2", "Maria", "Cruz", "", test::kLoewenName, "A1-Liga"}}));
    }

private slots:
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
    void init()
    {
        f = std::make_unique<test::OfficeFixture>();
        QVERIFY(f->makeSeason());
    }
    void cleanup() { f.reset(); }

    void confirmedMemberIsRankedByName()
    {
        writeMatchWithNewMembers();
        f->window.readIn({f->inbox()});
        QTableWidget* intake = f->table("Eingang");
        QCOMPARE(column(intake, "Datei"),
                 (QStringList{"A1-Liga_SPT1_DCLöwenBochum.txt", "A1-Liga_SPT1_DCLöwenBochum_Mitglieder.txt (1)",
                              "A1-Liga_SPT1_DCLöwenBochum_Mitglieder.txt (2)"}));
        QCOMPARE(column(intake, "Ergebnis"), (QStringList{"abgelehnt", "übernommen", "übernommen"}));
        QVERIFY2(column(intake, "Grund")[0].contains("Die Passnummer N-1 (H1) ist kein Mitglied"),
                 qPrintable(column(intake, "Grund")[0]));
        QCOMPARE(column(intake, "Grund")[1],
                 QStringLiteral("Neues Mitglied N-1 Jürgen Weiß (DC Löwen Bochum, A1-Liga) wartet auf Bestätigung."));

        QTableWidget* waiting = f->table("Neue Mitglieder");
        QCOMPARE(column(waiting, "Passnummer"), (QStringList{"N-1", "N-2"}));
        QCOMPARE(column(waiting, "Nachname"), (QStringList{"Weiß", "Cruz"}));
        QCOMPARE(column(waiting, "Datei"), QStringList(2, "A1-Liga_SPT1_DCLöwenBochum_Mitglieder.txt"));
        auto* confirm = named<QPushButton>(&f->window, "Bestätigen");
        QVERIFY(!confirm->isEnabled());

        QVERIFY(test::clickRow(waiting, {"N-2"}));
        test::click(&f->window, "Ablehnen");
        QCOMPARE(column(waiting, "Passnummer"), QStringList{"N-1"});
        QVERIFY(test::clickRow(waiting, {"N-1"}));
        QVERIFY(confirm->isEnabled());
        test::click(&f->window, "Bestätigen");
        QCOMPARE(waiting->rowCount(), 0);
        // The result held for N-1 is taken now.
        QCOMPARE(column(intake, "Ergebnis")[0], QStringLiteral("übernommen"));

        f->showTab("Begegnungen");
        QVERIFY(test::clickRow(f->table("Begegnungen"), {"1"}));
        test::click(&f->window, "Freigeben");
        f->showTab("Rangliste");
        QTableWidget* ranking = f->table("Rangliste");
        const QStringList passes = column(ranking, "Passnummer");
        QVERIFY2(passes.contains("N-1"), qPrintable(passes.join(", ")));
        QCOMPARE(column(ranking, "Name")[passes.indexOf("N-1")], QStringLiteral("Jürgen Weiß"));
        QVERIFY(!passes.contains("N-2"));

        // Opened again, the season has nothing waiting.
        const QString file = f->seasonFile();
        QVERIFY(f->window.openSeason(file));
        QCOMPARE(f->table("Neue Mitglieder")->rowCount(), 0);
    }
};

QTEST_MAIN(NewMembersWindowTest)
#include "guitest_new_members.moc"
