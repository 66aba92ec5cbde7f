// The search windows in the real main window over a fresh copy of the shipped database:
// opened by their buttons, driven with real clicks and keys, and their pick on the sheet.

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <functional>

#include "data/dm_sys.h"
#include "dbengine/connection.h"
#include "output/dm_dat.h"
#include "support/fakes.h"
#include "support/testdatabase.h"
#include "window/search/search_grid.h"
#include "window/search/tsspieler.h"
#include "window/search/tsteam.h"
#include "window/tfklw.h"

using namespace klw;

namespace {

// Gives the object name of the widget with keyboard focus, or an empty string when no widget has
// it. Tests compare the result against a ControlId's name, so a field counts as focused only by
// its object name.
QString focused()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Runs `inside` on the modal window the next step opens, once it is shown.
template <typename Window> void imFenster(std::function<void(Window*)> inside)
{
    // The body is queued with a zero timeout so that it runs inside the event loop of the modal
    // window the caller opens next. The caller must therefore call imFenster before the click that
    // opens the window, because that click returns only once the window has closed.
    QTimer::singleShot(0, [inside] {
        Window* window = nullptr;
        // Polls for up to 5000 ms until the active modal widget is of the requested type. If a
        // modal window of another type is active, qobject_cast yields null and the polling goes
        // on. If the wait fails, the macro returns from the lambda and `inside` is never run.
        QTRY_VERIFY_WITH_TIMEOUT((window = qobject_cast<Window*>(QApplication::activeModalWidget())) != nullptr, 5000);
        // Waits until the window is exposed, so that later clicks land on laid-out widgets whose
        // geometry is already final.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        inside(window);
    });
}

// Collects the display text of one column, in view order. It reads only the rows the model reports
// at the moment. A model that fetches lazily has to be fetched out first, as the sort test does
// before it counts all members.
QStringList spalte(QTableView* grid, int column)
{
    QStringList werte;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        werte << grid->model()->index(row, column).data().toString();
    return werte;
}

// Clicks the centre of the row's first cell. With `doppelt` set, a double-click follows the single
// click, so the row is both selected and activated.
void klickeZeile(QTableView* grid, int row, bool doppelt = false)
{
    // visualRect is given in viewport coordinates, which is why the clicks below go to the
    // viewport and not to the view itself.
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    if (doppelt)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

// Each test gets its own copy of the database, a fresh ScriptedScreen, fresh data modules and a
// new main window from init(). That way no sheet content, sort order or focus carries over from
// one test to the next.
class SearchWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database;
    // The window shows its message boxes through this scripted screen. Tests check that its
    // `shown` list is empty to prove that no box came up.
    std::unique_ptr<test::ScriptedScreen> dialogs;
    std::unique_ptr<TDM_SYS> dmSys;
    std::unique_ptr<TDM_DAT> dmDat;
    std::unique_ptr<TFKLW> window;

    // Looks up a control of the main window by its ControlId. Tests pass plain string literals
    // here.
    QWidget* w(ControlId name) { return window->control(name); }
    // The desktop gives the main window back its activation when a modal window closes.
    void zurueck()
    {
        // Activates the main window again and waits until it is active. Focus checks made after a
        // modal window closes would otherwise run against a window that is not yet active.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Types without leaving the field. It waits until the application reports this field as
    // focused before the keys go in, and no Tab follows, so any leave handling of the field has
    // not yet run when tippe returns.
    void tippe(ControlId field, const QString& text)
    {
        w(field)->setFocus();
        QTRY_COMPARE(focused(), field.name());
        QTest::keyClicks(w(field), text);
    }

private slots:
    // The league typed last stays in the field, not yet left. The player search picks it up as its
    // league filter, which is why rowButtonPicksAPlayerWithEnter expects Oberliga there.
    void init()
    {
        database = std::make_unique<test::TestDatabase>();
        dialogs = std::make_unique<test::ScriptedScreen>();
        dmSys = std::make_unique<TDM_SYS>();
        dmDat = std::make_unique<TDM_DAT>();
        window = std::make_unique<TFKLW>(*dmSys, *dmDat, dialogs.get(), database->programFolder());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        tippe("f_liga", "Oberliga");
    }
    // The window is destroyed before the database copy, so its connection is gone before the
    // copy's files are removed.
    void cleanup()
    {
        window.reset();
        database.reset();
    }

    // The guest row's button searches the guest team's players of the league; Enter on a
    // row puts its pass number into the row with the focus, and leaving fills the name.
    void rowButtonPicksAPlayerWithEnter()
    {
        // The team is typed in lower case on purpose. The search window's club filter takes it
        // exactly as typed, as the comparison with `verein` shows.
        tippe("f_gastteam", "adler bottrop");
        QStringList geometrie, gefunden, reihenfolge;
        QString titel, verein, liga, label;
        // The callback only stores values in locals, and all comparisons run after the click
        // returns. A failing QCOMPARE inside the lambda would merely leave the lambda, not fail
        // the test where it happens.
        imFenster<TSSPIELER>([&](TSSPIELER* s) {
            titel = s->windowTitle();
            verein = s->f_verein->text();
            liga = s->f_liga->currentText();
            label = s->Label1->text();
            for (QWidget* c :
                 std::initializer_list<QWidget*>{s->bt_nummer, s->f_nr, s->bt_name, s->f_name, s->bt_verein,
                                                 s->f_verein, s->bt_liga, s->f_liga, s->DBGrid1, s->bt_ende}) {
                const QRect g = c->geometry();
                geometrie << QStringLiteral("%1 %2,%3,%4,%5")
                                 .arg(c->objectName())
                                 .arg(g.x())
                                 .arg(g.y())
                                 .arg(g.width())
                                 .arg(g.height());
            }
            // Walks the focus chain from bt_ende and keeps only the widgets that accept Tab focus,
            // until ten names are gathered. The chain is circular, so the loop always stops.
            for (QWidget* c = s->bt_ende; reihenfolge.size() < 10; c = c->nextInFocusChain())
                if (c->focusPolicy() & Qt::TabFocus)
                    reihenfolge << c->objectName();
            for (int i = 0; i < s->SUCHE.columnCount(); ++i)
                gefunden << s->SUCHE.headerData(i, Qt::Horizontal).toString();
            // Adds column 0 (pass numbers) and column 4 (teams) in grid order after the header
            // captions. All seven rows belong to the club that was typed in.
            gefunden << spalte(s->DBGrid1, 0).join(',') << spalte(s->DBGrid1, 4).join(',');
            // Selects the third row (index 2) and presses Enter. In the expected order 10031,
            // 10065, 10075 that row holds pass number 10075, which then has to show up in f_g3pnr.
            klickeZeile(s->DBGrid1, 2);
            QTest::keyClick(s->DBGrid1, Qt::Key_Return);
        });
        // The button opens the modal player search. The click returns only after the queued
        // callback has closed that window with Enter.
        QTest::mouseClick(w("bt_G3"), Qt::LeftButton);

        QCOMPARE(titel, QStringLiteral("Spielerauswahl"));
        QCOMPARE(verein, QStringLiteral("adler bottrop"));
        QCOMPARE(liga, QStringLiteral("Oberliga"));
        QCOMPARE(label, QStringLiteral("Zur Auswahl aller Spieler die Felder Verein und Liga leeren"));
        QCOMPARE(geometrie, (QStringList{"bt_nummer 90,10,75,25", "f_nr 180,15,50,21", "bt_name 330,10,75,25",
                                         "f_name 425,15,125,21", "bt_verein 90,42,75,25", "f_verein 180,47,125,21",
                                         "bt_liga 330,42,75,25", "f_liga 425,44,125,21", "DBGrid1 30,72,575,340",
                                         "bt_ende 272,435,100,25"}));
        QCOMPARE(reihenfolge, (QStringList{"bt_ende", "DBGrid1", "bt_name", "bt_nummer", "bt_verein", "f_name", "f_nr",
                                           "f_verein", "bt_liga", "f_liga"}));
        QCOMPARE(gefunden, (QStringList{"PassNr.", "Vorname", "Nachname", "Rufname", "Team",
                                        "10031,10065,10075,10137,10109,10016,10007",
                                        QStringList(7, "DC Adler Bottrop").join(',')}));
        // The pick has to reach both the sheet's stored text and the visible line edit.
        QCOMPARE(window->sheet().text("f_g3pnr"), QStringLiteral("10075"));
        QCOMPARE(qobject_cast<QLineEdit*>(w("f_g3pnr"))->text(), QStringLiteral("10075"));
        zurueck();
        // After the search closes, focus returns to the row's pass-number field. Leaving it with
        // Tab looks up the pass number and fills the name field.
        QTRY_COMPARE(focused(), QStringLiteral("f_g3pnr"));
        QTest::keyClick(w("f_g3pnr"), Qt::Key_Tab);
        QCOMPARE(qobject_cast<QLineEdit*>(w("f_g3name"))->text(), QStringLiteral("Monika O'Brien"));
        QVERIFY(dialogs->shown.isEmpty());
    }

    // Title clicks re-sort the grid, flipping the direction; emptied filters list everyone;
    // "&ende" then hands nothing back although a row was chosen.
    void titleClicksSortAndEndeHandsNothingBack()
    {
        tippe("f_Heimteam", "Adler Bottrop");
        QStringList rufnamen, teams;
        int alle = 0;
        imFenster<TSSPIELER>([&](TSSPIELER* s) {
            QHeaderView* header = s->DBGrid1->horizontalHeader();
            // Clicks 5 px inside the header section of column 3, at half the header's height. The
            // result is the Rufname order with the empty names first.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
            rufnamen = spalte(s->DBGrid1, 3);
            // Empties the club and league filters. The name button then runs a new search over all
            // members.
            s->f_verein->clear();
            s->f_liga->setEditText(QString());
            QTest::mouseClick(s->bt_name, Qt::LeftButton);
            // SUCHE fetches rows lazily, so it is fetched to the end first. Only then does
            // rowCount give the full 411 members.
            while (s->SUCHE.canFetchMore({}))
                s->SUCHE.fetchMore({});
            alle = s->SUCHE.rowCount();
            // A title click on column 4 after the new search. The first three teams come out in
            // ascending order, as the comment on the expected list states.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(4) + 5, header->height() / 2));
            teams = spalte(s->DBGrid1, 4).mid(0, 3);
            // A row is chosen before "&ende" is clicked, so the empty f_h1pnr at the end shows
            // that closing the window hands back nothing, even with a selection.
            klickeZeile(s->DBGrid1, 1);
            QTest::mouseClick(s->bt_ende, Qt::LeftButton);
        });
        QTest::mouseClick(w("bt_H1"), Qt::LeftButton);
        QCOMPARE(rufnamen, (QStringList{"", "", "Bomber", "Kuddel", "Rakete", "Schorsch", "Tiger"}));
        QCOMPARE(alle, 411);
        QCOMPARE(teams, (QStringList{"Bulls Eye Bottrop", "Bulls Eye Bottrop",
                                     "Bulls Eye Bottrop"}));  // ascending after a new search
        QCOMPARE(window->sheet().text("f_h1pnr"), QString());
    }

    // The team search narrows as the league is typed; a double-click takes the home team
    // and its place with today's date; "&ende" in the guest team's search takes nothing.
    // A league the database brings, with a team, is on the sheet's league list and on both
    // search windows' filters, without a new program; typed in, it finds its official.
    void aLeagueOfTheDatabaseIsOnEveryList()
    {
        // The window is destroyed before the rows are inserted, and a new one is built afterwards
        // in the same process. This shows that the league lists are read when a window is built.
        window.reset();
        {
            // The inserting connection lives only inside this block and is gone before the new
            // window opens the file.
            db::Connection file;
            file.open(database->file());
            file.execute(
                QStringLiteral("insert into LIGA (LIGAX, BEARBEITERX, DOPPELI) values ('D1-Liga', 'SB01', 0)"));
            file.execute(
                QStringLiteral("insert into TEAMS (LIGA, TEAM, ORT) values ('D1-Liga', 'DC Neuling', 'Hagen')"));
        }
        window = std::make_unique<TFKLW>(*dmSys, *dmDat, dialogs.get(), database->programFolder());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* liga = qobject_cast<QComboBox*>(w("f_liga"));
        // 22 entries with D1-Liga at index 21: the one inserted league comes after the 21 others,
        // and Oberliga stays first.
        QCOMPARE(liga->count(), 22);
        QCOMPARE(liga->itemText(0), QStringLiteral("Oberliga"));
        QCOMPARE(liga->itemText(21), QStringLiteral("D1-Liga"));
        // Typing the league and leaving it with Tab looks up the league's official. The label has
        // to show the official's name for the BEARBEITERX inserted above.
        tippe("f_liga", "D1-Liga");
        QTest::keyClick(w("f_liga"), Qt::Key_Tab);
        QVERIFY(window->sheet().text("l_ligabearbeiter").contains(QStringLiteral("Kuhlmann")));

        QStringList teamLigen, teams, spielerLigen;
        // In the team search, column 1 lists only DC Neuling, because the search takes the sheet's
        // league D1-Liga as its filter.
        imFenster<TSTEAM>([&](TSTEAM* t) {
            for (int i = 0; i < t->f_liga->count(); ++i)
                teamLigen << t->f_liga->itemText(i);
            teams = spalte(t->DBGrid1, 1);
            QTest::mouseClick(t->bt_ende, Qt::LeftButton);
        });
        QTest::mouseClick(w("bts_hteam"), Qt::LeftButton);
        zurueck();
        // The player search's league filter has to list the same 22 leagues, in the same order, as
        // the team search's filter.
        imFenster<TSSPIELER>([&](TSSPIELER* s) {
            for (int i = 0; i < s->f_liga->count(); ++i)
                spielerLigen << s->f_liga->itemText(i);
            QTest::mouseClick(s->bt_ende, Qt::LeftButton);
        });
        QTest::mouseClick(w("bt_H1"), Qt::LeftButton);
        QCOMPARE(teamLigen.size(), 22);
        QCOMPARE(teamLigen.last(), QStringLiteral("D1-Liga"));
        QCOMPARE(teams, QStringList{QStringLiteral("DC Neuling")});
        QCOMPARE(spielerLigen, teamLigen);
    }

    void teamSearchPicksByDoubleClick()
    {
        QStringList ligen;
        QString titel;
        imFenster<TSTEAM>([&](TSTEAM* t) {
            titel = t->windowTitle();
            // With the init league Oberliga as filter, the team search starts with 3 rows.
            // Selecting the combo's whole text and typing A1 replaces that filter.
            ligen << QString::number(t->SUCHE.rowCount());
            t->f_liga->lineEdit()->selectAll();
            QTest::keyClicks(t->f_liga, "A1");
            ligen << spalte(t->DBGrid1, 1).join(',');
            // Row index 1 of the A1 list is DC Löwen Bochum. A double-click takes it and closes
            // the window without any button.
            klickeZeile(t->DBGrid1, 1, true);
        });
        QTest::mouseClick(w("bts_hteam"), Qt::LeftButton);
        QCOMPARE(titel, QStringLiteral("Teamauswahl"));
        QCOMPARE(ligen, (QStringList{"3", "DC Glückauf Witten,DC Löwen Bochum,Die Knappen Duisburg"}));
        QCOMPARE(window->sheet().text("f_Heimteam"), QStringLiteral("DC Löwen Bochum"));
        // The place field is built from the team's town, a comma and a space, then today's date as
        // dd.MM.yyyy, e.g. "Bochum, 07.12.2026".
        QCOMPARE(window->sheet().text("f_ort"), "Bochum, " + QDate::currentDate().toString("dd.MM.yyyy"));
        zurueck();
        // After the home team is picked, focus moves on to the guest team field.
        QTRY_COMPARE(focused(), QStringLiteral("f_gastteam"));

        // In the guest team's search, the first row is selected but the window is closed with
        // "&ende", so f_gastteam has to stay empty.
        imFenster<TSTEAM>([&](TSTEAM* t) {
            klickeZeile(t->DBGrid1, 0);
            QTest::mouseClick(t->bt_ende, Qt::LeftButton);
        });
        QTest::mouseClick(w("bts_gteam"), Qt::LeftButton);
        QCOMPARE(window->sheet().text("f_gastteam"), QString());
    }
};

QTEST_MAIN(SearchWindowsTest)
#include "guitest_search_windows.moc"
