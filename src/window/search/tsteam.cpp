/*
 * Builds the team search window, whose only filter is the league box; the team query runs again on
 * every change of its text. The first showing runs the same search once. The close box accepts
 * instead of rejecting, so the query stays open and the current row is handed back.
 */
#include "window/search/tsteam.h"
#include "data/search.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

#include "window/line_paste.h"
#include "window/search/search_grid.h"

namespace klw {

namespace {

// The PLZ column has an empty title.
const QList<db::DatasetModel::Column> kColumns{
    {SearchColumn("LIGA").name(), QStringLiteral("Liga"), 85},
    {SearchColumn("TEAM").name(), QStringLiteral("Mannschaft"), 135},
    {SearchColumn("STRASSE").name(), QStringLiteral("Strasse"), 100},
    {SearchColumn("PLZ").name(), QString(), 50},
    {SearchColumn("ORT").name(), QStringLiteral("Ort"), 100},
    {SearchColumn("CLUBTELEFON").name(), QStringLiteral("Clubtelefon"), 115},
    {SearchColumn("TELEFON2").name(), QStringLiteral("Telefon 2"), 115},
};

}  // namespace

TSTEAM::TSTEAM(db::Connection& connection, TDM_SYS& dm, const QString& league, Dialogs* dialogs, QWidget* parent)
    : SearchWindow(connection, dm, kColumns, dialogs, parent)
{
    setObjectName(QStringLiteral("STEAM"));
    setWindowTitle(QStringLiteral("Teamauswahl"));
    resize(770, 400);
    // Always opens at the same screen position, not centred.
    move(452, 246);

    bt_liga = searchButton(QStringLiteral("bt_liga"), QStringLiteral("Liga"), QStringLiteral("Nach Liga suchen"),
                           QRect(272, 18, 75, 25), this);
    f_liga = leagueField(databaseLeagues(connection), QRect(363, 20, 125, 21), this);
    // Set before editTextChanged is connected below, so the preset league does not start a search;
    // the first one comes from firstSearch.
    f_liga->setEditText(league);
    paste_->watch(f_liga);
    DBGrid1->setGeometry(10, 60, 740, 250);
    placeEndButton(QRect(344, 331, 100, 25));

    setTabOrder(bt_ende, DBGrid1);
    setTabOrder(DBGrid1, bt_liga);
    setTabOrder(bt_liga, f_liga);

    connect(bt_liga, &QPushButton::clicked, this, &TSTEAM::SucheStarten);
    // Every keystroke or pick in the league box runs a new search.
    connect(f_liga, &QComboBox::editTextChanged, this, &TSTEAM::SucheStarten);
}

void TSTEAM::SucheStarten()
{
    startTeamSearch(dm_, Q_SUCHE, f_liga->currentText());
}

// The close box keeps the query open: the current row is handed back.
void TSTEAM::closeEvent(QCloseEvent* event)
{
    event->accept();
    // QDialog's own close handling would call reject(), which here closes the query;
    // done(Accepted) ends exec() with the query still open.
    done(QDialog::Accepted);
}

}  // namespace klw
