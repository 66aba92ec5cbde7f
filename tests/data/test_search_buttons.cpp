// The main window's search buttons with scripted search windows: the filters each opens
// with, and what a pick writes into the sheet and where the focus goes.

#include <QTest>

#include "data/search_buttons.h"
#include "sheet/tables.h"
#include "support/fakes.h"

using namespace klw;

namespace {

// Drives the main window's search buttons through a scripted harness. The constructor fixes
// today's date and fills league and team fields, some with stray blanks. klick runs the button's
// handler as a click would. Each test queues picks into the fake dialogs before clicking, so the
// dialog hands back that row, or nothing when SearchResult is default. The tests then check the
// filters each window was opened with, the sheet fields a pick writes, and the fields focus moves
// to.
struct Knoepfe : test::Harness {
    Knoepfe()
    {
        c.today = [] { return QDate(2009, 3, 3); };
        sheet.setText("f_liga", "Oberliga ");
        sheet.setText("f_Heimteam", "Adler");
        sheet.setText("f_gastteam", " Falken");
        sheet.setText("f_ort", "vorher");
    }
    void klick(ControlId button) { clickHandler(button)(c, button); }
};

// Builds a handed-back row from field and value pairs. If a field name repeats, QHash::insert
// keeps the last value.
SearchResult zeile(std::initializer_list<std::pair<QString, QString>> werte)
{
    QHash<QString, QString> row;
    for (const auto& [k, v] : werte)
        row.insert(k, v);
    return row;
}

}  // namespace

class TestSearchButtons : public QObject {
    Q_OBJECT

private slots:
    // Each row button searches with its team and the league, and puts the pick into its row.
    void rowButtonsPickIntoTheirRow()
    {
        // Each row button gets a fresh harness, so picks and focus moves from one button never
        // carry into the next.
        for (const PlayerRow& z : kPlayerRows) {
            Knoepfe h;
            h.dialogs.picks.enqueue(zeile({{"PASSNR", "10016"}, {"NACHNAME", "Schwarz"}}));
            h.klick(z.button);
            QCOMPARE(h.dialogs.opened.size(), 1);
            QCOMPARE(h.dialogs.opened[0].window, QStringLiteral("Spielerauswahl"));
            // Team and league reach the window untrimmed, exactly as the fields hold them.
            QCOMPARE(h.dialogs.opened[0].team, z.home ? QStringLiteral("Adler") : QStringLiteral(" Falken"));
            QCOMPARE(h.dialogs.opened[0].league, QStringLiteral("Oberliga "));
            // With no colour chosen, the window gets an invalid QColor.
            QVERIFY(!h.dialogs.opened[0].colour.isValid());
            // Only the clicked row's pass number field is written; every other row stays empty.
            for (const PlayerRow& andere : kPlayerRows)
                QCOMPARE(h.sheet.text(andere.passNr), &andere == &z ? QStringLiteral("10016") : QString());
            QCOMPARE(h.sheet.text(z.name), QString());  // the name comes when the field is left
            // Focus moves only to that row's pass number field.
            QCOMPARE(h.focus.moves, QStringList{z.passNr.name()});
        }
    }

    void playerSearchTakesTheChosenColour()
    {
        Knoepfe h;
        h.sheet.FarbeGewaehlt = true;
        h.sheet.Hintergrundfarbe = QColor(Qt::darkCyan);
        h.klick("bt_H4");
        QCOMPARE(h.dialogs.opened[0].colour, QColor(Qt::darkCyan));
    }

    void nothingHandedBackChangesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<SearchResult>("pick");
        // A default SearchResult stands for closing the window without a pick.
        QTest::newRow("player: ende") << "bt_G2" << SearchResult();
        // A pick with an empty pass number or team counts as nothing handed back, just like
        // closing the window.
        QTest::newRow("player: empty pass number") << "bt_G2" << zeile({{"PASSNR", ""}, {"NACHNAME", "Ohne"}});
        QTest::newRow("home team: ende") << "bts_hteam" << SearchResult();
        QTest::newRow("home team: empty team") << "bts_hteam" << zeile({{"TEAM", ""}, {"ORT", "Essen"}});
        QTest::newRow("guest team: ende") << "bts_gteam" << SearchResult();
    }
    void nothingHandedBackChangesNothing()
    {
        QFETCH(QString, button);
        QFETCH(SearchResult, pick);
        Knoepfe h;
        h.sheet.setText("f_g2pnr", "alt");
        h.dialogs.picks.enqueue(pick);
        // The data table holds button names, which are turned into controls here.
        h.klick(klw::test::controlNamed(button));
        QCOMPARE(h.dialogs.opened.size(), 1);
        QCOMPARE(h.sheet.text("f_g2pnr"), QStringLiteral("alt"));
        QCOMPARE(h.sheet.text("f_Heimteam"), QStringLiteral("Adler"));
        QCOMPARE(h.sheet.text("f_gastteam"), QStringLiteral(" Falken"));
        QCOMPARE(h.sheet.text("f_ort"), QStringLiteral("vorher"));
        QVERIFY(h.focus.moves.isEmpty());
    }

    void homeTeamPickFillsTeamPlaceAndDate()
    {
        Knoepfe h;
        h.dialogs.picks.enqueue(zeile({{"LIGA", "Oberliga"}, {"TEAM", "DC Adler Bottrop"}, {"ORT", "Musterstadt"}}));
        h.klick("bts_hteam");
        QCOMPARE(h.dialogs.opened[0].window, QStringLiteral("Teamauswahl"));
        QCOMPARE(h.dialogs.opened[0].league, QStringLiteral("Oberliga "));
        QCOMPARE(h.sheet.text("f_Heimteam"), QStringLiteral("DC Adler Bottrop"));
        // The place is followed by a comma and today's fixed date, with day and month as two
        // digits.
        QCOMPARE(h.sheet.text("f_ort"), QStringLiteral("Musterstadt, 03.03.2009"));
        QCOMPARE(h.sheet.text("f_gastteam"), QStringLiteral(" Falken"));
        QCOMPARE(h.focus.moves, QStringList{"f_gastteam"});
    }

    void guestTeamPickFillsOnlyTheGuestTeam()
    {
        Knoepfe h;
        h.dialogs.picks.enqueue(zeile({{"TEAM", "Highlander Herten"}, {"ORT", "Herten"}}));
        h.klick("bts_gteam");
        QCOMPARE(h.sheet.text("f_gastteam"), QStringLiteral("Highlander Herten"));
        QCOMPARE(h.sheet.text("f_Heimteam"), QStringLiteral("Adler"));
        QCOMPARE(h.sheet.text("f_ort"), QStringLiteral("vorher"));
        // After the guest team is picked, focus moves to the first home pass number field.
        QCOMPARE(h.focus.moves, QStringList{"f_h1pnr"});
    }
};

QTEST_MAIN(TestSearchButtons)
#include "test_search_buttons.moc"
