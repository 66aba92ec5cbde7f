/*
 * Holds the behaviour both search windows share. The constructor builds the query, its model and
 * the grid. The first showing moves the focus to the grid and runs the subclass's first search,
 * once only. Enter, Return or a double-click in the grid accept the dialog. "&ende", and Escape
 * through reject(), close the query before rejecting.
 */
#include "window/search/search_window.h"

#include <QKeyEvent>
#include <QPushButton>

#include "window/line_paste.h"
#include "window/search/search_grid.h"

namespace klw {

SearchWindow::SearchWindow(db::Connection& connection, TDM_SYS& dm, const QList<db::DatasetModel::Column>& columns,
                           Dialogs* dialogs, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      Q_SUCHE(connection),
      SUCHE(Q_SUCHE, columns),
      dm_(dm),
      dialogs_(dialogs ? *dialogs : qtDialogs_),
      paste_(new LinePaste(dialogs_, this))
{
    DBGrid1 = new SearchGrid(SUCHE, this);
    DBGrid1->setAccessibleName(QStringLiteral("Suchergebnis"));
    connect(DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    DBGrid1->installEventFilter(this);
}

SearchWindow::~SearchWindow()
{
    // The grid has to go now: QDialog's destructor, which would delete it as a child, runs only
    // after SUCHE and Q_SUCHE are gone.
    delete DBGrid1;
}

void SearchWindow::placeEndButton(const QRect& geometry)
{
    bt_ende = searchButton(QStringLiteral("bt_ende"), QStringLiteral("&ende"), QStringLiteral("Suche beenden"),
                           geometry, this);
    connect(bt_ende, &QPushButton::clicked, this, &SearchWindow::bt_endeClick);
}

void SearchWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A later showing of the same window runs no new search and keeps the focus where it was.
    if (shown_)
        return;
    shown_ = true;
    DBGrid1->setFocus();
    firstSearch();
}

bool SearchWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            // The key is consumed, so the grid does not handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SearchWindow::bt_endeClick()
{
    // Closing the query is what leaves no row to hand back.
    Q_SUCHE.close();
    // Calls QDialog::reject directly, because this class's reject() leads back here and would
    // recurse.
    QDialog::reject();
}

// Escape closes the window as "&ende" does.
void SearchWindow::reject()
{
    bt_endeClick();
}

}  // namespace klw
