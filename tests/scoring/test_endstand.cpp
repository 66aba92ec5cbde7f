// The final score: four totals, the games-total check and the preselected match result.
#include <QtTest>

#include "scoring/scoring.h"
#include "sheet/tables.h"
#include "support/fakes.h"

using klw::test::Harness;
using klw::test::Shown;

namespace {

// Expected message when a sheet without doubles adds up to 17 games, as in the 9:8 row and in the
// leftover doubles point test; it comes as an information box.
const QString kKeine16 = QStringLiteral("Der Enddstand ergibt keine 16 Spiele!");
// Expected message when, with doubles, the games total passes 18; below, 12 home plus 8 guest
// points make 20.
const QString kKeine18 = QStringLiteral("Der Enddstand ergibt keine 18 Spiele!");

// Game points as the evaluation leaves them: the first `heim` games of the table won by the
// home side, the next `gast` by the guest side (game 17 and 18 are the doubles).
void spielpunkteSetzen(klw::Spielbogen& s, int heim, int gast)
{
    // Game number i+1 is kGameTable[i], so points beyond 16 spill into the doubles entries at 16
    // and 17; heim+gast must stay within the table, and games past that sum keep whatever their
    // fields held.
    for (int i = 0; i < heim + gast; ++i) {
        const auto& spiel = klw::kGameTable[size_t(i)];
        // For heim 9 and gast 7, entries 0 to 8 get home "1" and guest "0", entries 9 to 15 the
        // reverse, and the doubles entries stay untouched.
        s.setText(spiel.homePoint, i < heim ? "1" : "0");
        s.setText(spiel.guestPoint, i < heim ? "0" : "1");
    }
}

// Enters the sets of one game, numbered from 1, and then leaves its guest-sets field as a user
// would, so the evaluation decides that game and recomputes the totals and the result.
void auswerten(Harness& h, int spiel, const char* heim, const char* gast)
{
    const auto& s = klw::kGameTable[size_t(spiel - 1)];
    h.sheet.setText(s.homeSets, heim);
    h.sheet.setText(s.guestSets, gast);
    // Passing the game's own guest-sets field as the sender is what selects this game for
    // evaluation.
    klw::Edit56Exit(h.c, s.guestSets);
}

}  // namespace

class EndstandTest : public QObject {
    Q_OBJECT
private slots:
    void resultFromGamesTotals_data();
    void resultFromGamesTotals();
    void nothingWhileATotalIsEmpty_data();
    void nothingWhileATotalIsEmpty();
    void homeTotalIsWrittenFirst();
    void handPickedResultStaysUntilARuleMeets();
    void setsTotalsCountHiddenDoubles();
    void leftoverHiddenDoublesPointGives16GameMessage();
    void moreThan18GamesWithDoubles();
};

// withDoubles sets MitDoppel, heim and gast are the game points written, vorher is the result
// index picked beforehand (-1 for none) and nachher the index expected after; 0 is a home win, 1 a
// draw, 2 a guest win.
void EndstandTest::resultFromGamesTotals_data()
{
    QTest::addColumn<bool>("withDoubles");
    QTest::addColumn<int>("heim");
    QTest::addColumn<int>("gast");
    QTest::addColumn<int>("vorher");
    QTest::addColumn<int>("nachher");
    QTest::addColumn<QStringList>("meldungen");

    const QStringList keine;
    // Without doubles, 9 games decide for either side and 8:8 is a draw, each overriding any pick;
    // 8:7 meets no rule and leaves the pick as it stands.
    QTest::newRow("16: 9:7") << false << 9 << 7 << -1 << 0 << keine;
    QTest::newRow("16: 8:8") << false << 8 << 8 << -1 << 1 << keine;
    QTest::newRow("16: 7:9") << false << 7 << 9 << -1 << 2 << keine;
    QTest::newRow("16: 8:7 keeps none") << false << 8 << 7 << -1 << -1 << keine;
    QTest::newRow("16: 8:7 keeps a pick") << false << 8 << 7 << 2 << 2 << keine;
    // Nine games decide even before all 16 are played, and 0:9 replaces a pick of 1 with 2.
    QTest::newRow("16: 9:0 before the end") << false << 9 << 0 << -1 << 0 << keine;
    QTest::newRow("16: 0:9 before the end") << false << 0 << 9 << 1 << 2 << keine;
    QTest::newRow("16: 16:0") << false << 16 << 0 << -1 << 0 << keine;
    // The 17th point lands on the first doubles entry although MitDoppel is off, so 17 games are
    // counted and the 16-game message is shown.
    QTest::newRow("16: 9:8 with a doubles point") << false << 9 << 8 << -1 << -1 << QStringList{kKeine16};
    // With doubles, 10:8, 8:10 and 9:9 meet no rule and keep the pick, while 11:7 and 7:11 decide.
    QTest::newRow("18: 10:8 keeps none") << true << 10 << 8 << -1 << -1 << keine;
    QTest::newRow("18: 8:10 keeps a pick") << true << 8 << 10 << 0 << 0 << keine;
    QTest::newRow("18: 9:9 keeps a pick") << true << 9 << 9 << 0 << 0 << keine;
    QTest::newRow("18: 11:7") << true << 11 << 7 << -1 << 0 << keine;
    QTest::newRow("18: 7:11") << true << 7 << 11 << -1 << 2 << keine;
    // Even with both doubles still open, 8:8 gives the draw and replaces a pick of 2.
    QTest::newRow("18: 8:8 two open") << true << 8 << 8 << 2 << 1 << keine;
    QTest::newRow("18: 9:8 no message") << true << 9 << 8 << -1 << -1 << keine;
}

void EndstandTest::resultFromGamesTotals()
{
    QFETCH(bool, withDoubles);
    QFETCH(int, heim);
    QFETCH(int, gast);
    QFETCH(int, vorher);
    Harness h;
    h.sheet.MitDoppel = withDoubles;
    h.sheet.setItemIndex("rg_ergebnis", vorher);
    spielpunkteSetzen(h.sheet, heim, gast);

    // Sums the game points into both games totals, sets the result where a rule meets and checks
    // the games count.
    klw::EnddstandErrechnen(h.c);

    QCOMPARE(h.sheet.text("Edit49"), QString::number(heim));
    QCOMPARE(h.sheet.text("Edit84"), QString::number(gast));
    QTEST(h.sheet.itemIndex("rg_ergebnis"), "nachher");
    QTEST(h.dialogs.texts(), "meldungen");
    for (const Shown& s : h.dialogs.shown)
        QCOMPARE(s.kind, Shown::Information);
}

void EndstandTest::nothingWhileATotalIsEmpty_data()
{
    QTest::addColumn<QString>("feld");
    QTest::newRow("home total alone") << "Edit49";
    QTest::newRow("guest total alone") << "Edit84";
}

void EndstandTest::nothingWhileATotalIsEmpty()
{
    QFETCH(QString, feld);
    Harness h;
    // With the other total empty no rule is tried, so even 9 games picks nothing.
    h.sheet.setText(klw::test::fieldNamed(feld), "9");
    QCOMPARE(h.sheet.itemIndex("rg_ergebnis"), -1);
}

// A restored sheet can move both totals at once, from 7:7 to 9:8. Written home first, the
// change handler sees 9:7 (a home win) and then 9:8 (no rule), so "2 : 0" stays selected.
void EndstandTest::homeTotalIsWrittenFirst()
{
    Harness h;
    h.sheet.MitDoppel = true;
    spielpunkteSetzen(h.sheet, 7, 7);
    klw::EnddstandErrechnen(h.c);
    QCOMPARE(h.sheet.itemIndex("rg_ergebnis"), -1);

    spielpunkteSetzen(h.sheet, 9, 8);
    klw::EnddstandErrechnen(h.c);
    QCOMPARE(h.sheet.itemIndex("rg_ergebnis"), 0);
}

void EndstandTest::handPickedResultStaysUntilARuleMeets()
{
    Harness h;
    for (int spiel = 1; spiel <= 7; ++spiel)
        auswerten(h, spiel, "2", "0");
    for (int spiel = 8; spiel <= 14; ++spiel)
        auswerten(h, spiel, "0", "2");
    // After 14 games the totals stand 7:7, which meets no rule.
    QCOMPARE(h.sheet.text("Edit49"), QString("7"));
    QCOMPARE(h.sheet.text("Edit84"), QString("7"));
    QCOMPARE(h.sheet.itemIndex("rg_ergebnis"), -1);

    h.sheet.setItemIndex("rg_ergebnis", 2);  // the user picks "0 : 2"
    // Game 15 at 2:1 goes home; 8:7 meets no rule, so the user's pick stays.
    auswerten(h, 15, "2", "1");
    QCOMPARE(h.sheet.itemIndex("rg_ergebnis"), 2);
    // Game 16 at 1:2 gives 8:8, a draw, which replaces the user's pick.
    auswerten(h, 16, "1", "2");
    QCOMPARE(h.sheet.itemIndex("rg_ergebnis"), 1);
    QVERIFY(h.dialogs.shown.isEmpty());
}

void EndstandTest::setsTotalsCountHiddenDoubles()
{
    Harness h;
    // Edit50 and Edit85 add the entered sets: 2+0+2 is 4 at home, 1+2+2 is 5 for the guests; game
    // 3 at 2:2 still counts as a home point.
    auswerten(h, 1, "2", "1");
    auswerten(h, 2, "0", "2");
    auswerten(h, 3, "2", "2");
    QCOMPARE(h.sheet.text("Edit50"), QString("4"));
    QCOMPARE(h.sheet.text("Edit85"), QString("5"));

    // Game 18, the second doubles, is hidden since MitDoppel stays off, yet its 1:2 raises the
    // sets totals to 5 and 7 and gives the guests a game point, so games stand 2:2.
    auswerten(h, 18, "1", "2");
    QCOMPARE(h.sheet.text("Edit50"), QString("5"));
    QCOMPARE(h.sheet.text("Edit85"), QString("7"));
    QCOMPARE(h.sheet.text("Edit49"), QString("2"));
    QCOMPARE(h.sheet.text("Edit84"), QString("2"));
}

// The league had doubles, the doubles game was entered, then a league without doubles was
// chosen: the hidden point still counts, and the last single makes 17 games.
void EndstandTest::leftoverHiddenDoublesPointGives16GameMessage()
{
    Harness h;
    // The doubles at 2:0 give home a point; games 1 to 15 alternate 2:1 and 1:2, eight home and
    // seven guest wins, so 9:7 make 16 games and no message.
    auswerten(h, 17, "2", "0");
    for (int spiel = 1; spiel <= 15; ++spiel)
        auswerten(h, spiel, spiel % 2 ? "2" : "1", spiel % 2 ? "1" : "2");
    QVERIFY(h.dialogs.shown.isEmpty());

    // Game 16 for the guests gives 9:8, 17 games, and the 16-game message.
    auswerten(h, 16, "0", "2");

    QCOMPARE(h.dialogs.texts(), QStringList{kKeine16});
    QCOMPARE(h.dialogs.shown.first().kind, Shown::Information);
    QCOMPARE(h.sheet.text("Edit49"), QString("9"));
    QCOMPARE(h.sheet.text("Edit84"), QString("8"));
}

// Only a game point above 1, as a restored snapshot may hold before its doubles are
// evaluated again, takes the games total past 18.
void EndstandTest::moreThan18GamesWithDoubles()
{
    Harness h;
    h.sheet.MitDoppel = true;
    // Entries 16 and 17, the doubles, fall to the guests, so "0" is written into l_hdoppelspiele1
    // before it is overwritten.
    spielpunkteSetzen(h.sheet, 10, 8);
    // Ten singles plus this point of 2 give home 12; with 8 guest points the total is 20.
    h.sheet.setText("l_hdoppelspiele1", "2");

    klw::EnddstandErrechnen(h.c);

    QCOMPARE(h.sheet.text("Edit49"), QString("12"));
    QCOMPARE(h.dialogs.texts(), QStringList{kKeine18});
    QCOMPARE(h.dialogs.shown.first().kind, Shown::Information);
}

QTEST_GUILESS_MAIN(EndstandTest)
#include "test_endstand.moc"
