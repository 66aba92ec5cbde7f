/*
 * Builds the player search window and wires its filters, buttons and column titles to the player
 * query. A search button collects all four filters through filter() and orders the result by its
 * own column. A click on a column title re-sorts the current result, but only once the grid has
 * the focus. The first showing clicks "Name", so a window prefilled by its caller searches at once
 * in surname order.
 */
#include "window/search/tsspieler.h"
#include "data/search.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "window/contrast.h"
#include "window/line_paste.h"
#include "window/search/search_grid.h"

namespace klw {

namespace {

// Each entry pairs a field name from SearchColumn with the title shown above it and a number; an
// entry's position is its column in the grid.
const QList<db::DatasetModel::Column> kColumns{
    {SearchColumn("PASSNR").name(), QStringLiteral("PassNr."), 60},
    {SearchColumn("VORNAME").name(), QStringLiteral("Vorname"), 100},
    {SearchColumn("NACHNAME").name(), QStringLiteral("Nachname"), 100},
    {SearchColumn("NICKNAMEX").name(), QStringLiteral("Rufname"), 100},
    {SearchColumn("TEAM").name(), QStringLiteral("Team"), 175},
};

// A plain line edit named for lookup and for a screen reader; `parent` owns it.
QLineEdit* filterField(const QString& name, const QString& spoken, const QRect& geometry, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(spoken);
    edit->setGeometry(geometry);
    return edit;
}

}  // namespace

TSSPIELER::TSSPIELER(db::Connection& connection, TDM_SYS& dm, Dialogs* dialogs, QWidget* parent)
    : SearchWindow(connection, dm, kColumns, dialogs, parent,
                   Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("SSPIELER"));
    setWindowTitle(QStringLiteral("Spielerauswahl"));
    setFixedSize(645, 500);
    // Centres the fixed 645 by 500 window: on a 1920 by 1080 screen, (959, 539) minus (322, 249)
    // moves it to (637, 290).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    bt_nummer = searchButton(QStringLiteral("bt_nummer"), QStringLiteral("PassNr."),
                             QStringLiteral("Nach Passnummer suchen"), QRect(90, 10, 75, 25), this);
    f_nr = filterField(QStringLiteral("f_nr"), QStringLiteral("Passnummer"), QRect(180, 15, 50, 21), this);
    bt_name = searchButton(QStringLiteral("bt_name"), QStringLiteral("Name"), QStringLiteral("Nach Name suchen"),
                           QRect(330, 10, 75, 25), this);
    f_name = filterField(QStringLiteral("f_name"), QStringLiteral("Nachname"), QRect(425, 15, 125, 21), this);
    bt_verein = searchButton(QStringLiteral("bt_verein"), QStringLiteral("Verein"),
                             QStringLiteral("Nach Verein suchen"), QRect(90, 42, 75, 25), this);
    f_verein = filterField(QStringLiteral("f_verein"), QStringLiteral("Verein"), QRect(180, 47, 125, 21), this);
    bt_liga = searchButton(QStringLiteral("bt_liga"), QStringLiteral("Liga"), QStringLiteral("Nach Liga suchen"),
                           QRect(330, 42, 75, 25), this);
    f_liga = leagueField(databaseLeagues(connection), QRect(425, 44, 125, 21), this);
    // paste_ watches all four filter fields: the three line edits here and the league box below.
    for (QLineEdit* field : {f_nr, f_name, f_verein})
        paste_->watch(field);
    paste_->watch(f_liga);
    DBGrid1->setGeometry(30, 72, 575, 340);
    Label1 = new QLabel(QStringLiteral("Zur Auswahl aller Spieler die Felder Verein und Liga leeren"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Label1->setGeometry(30, 415, 575, 16);
    placeEndButton(QRect(272, 435, 100, 25));

    // Each consecutive pair becomes one setTabOrder link, so Tab runs from "&ende" to the grid and
    // on through the buttons and fields in this order.
    QWidget* reihenfolge[] = {bt_ende, DBGrid1, bt_name, bt_nummer, bt_verein, f_name, f_nr, f_verein, bt_liga, f_liga};
    for (size_t i = 1; i < std::size(reihenfolge); ++i)
        setTabOrder(reihenfolge[i - 1], reihenfolge[i]);

    // Every search button uses the same four filters; only the order differs.
    connect(bt_nummer, &QPushButton::clicked, this, [this] { SucheStarten(SearchColumn("PASSNR").name()); });
    connect(bt_name, &QPushButton::clicked, this, [this] { SucheStarten(SearchColumn("NACHNAME").name()); });
    // "Liga" orders by surname, as "Name" does.
    connect(bt_liga, &QPushButton::clicked, this, [this] { SucheStarten(SearchColumn("NACHNAME").name()); });
    connect(bt_verein, &QPushButton::clicked, this, [this] { SucheStarten(SearchColumn("TEAM").name()); });
    // A click on a title first takes the focus into the grid, as a click into it does.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this] { DBGrid1->setFocus(Qt::MouseFocusReason); });
    // A mouse click presses a section before it clicks it, so the focus move above has already
    // happened when DBGrid1TitleClick tests for the focus.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TSSPIELER::DBGrid1TitleClick);
}

void TSSPIELER::setColour(const QColor& colour)
{
    QPalette p = palette();
    // An invalid colour falls back to the application's button colour, not to the window colour it
    // already has.
    const QColor background = colour.isValid() ? colour : QGuiApplication::palette().color(QPalette::Button);
    p.setColor(QPalette::Window, background);
    // The caption colour is adjusted to stay readable on the background.
    p.setColor(QPalette::WindowText, readableOn(QGuiApplication::palette().color(QPalette::WindowText), background));
    setPalette(p);
    // Without auto-fill the dialog would not paint the palette's window colour.
    setAutoFillBackground(true);
    update();
}

PlayerFilter TSSPIELER::filter() const
{
    // The league's current text is whatever was typed or picked in the editable box.
    return {f_nr->text(), f_name->text(), f_verein->text(), f_liga->currentText()};
}

void TSSPIELER::SucheStarten(const QString& order)
{
    startPlayerSearch(dm_, Q_SUCHE, filter(), order);
}

void TSSPIELER::DBGrid1TitleClick(int section)
{
    // A title click while another widget has the focus does not sort.
    if (focusWidget() != DBGrid1)
        return;
    // The section is turned into the model's field name, so the sort follows the column under the
    // mouse.
    sortSearch(dm_, Q_SUCHE, SUCHE.fieldName(section));
}

void TSSPIELER::firstSearch()
{
    bt_name->click();
}

}  // namespace klw
