/*
 * Builds the pieces that the two search windows share: the result grid, the search buttons and the
 * league filter. Each piece is created with `parent` as its Qt parent, which deletes it.
 */
#include "window/search/search_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

#include "window/accessible_choice.h"
#include "window/dataset_grid.h"

namespace klw {

SearchGrid::SearchGrid(db::DatasetModel& model, QWidget* parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("DBGrid1"));
    setUpDatasetGrid(*this, model);
    // Tab leaves the grid for the next widget in the window's tab order instead of moving from
    // cell to cell.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // Rows are 4 pixels taller than a line of text, e.g. 19 for a font 15 pixels high.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
}

QPushButton* searchButton(const QString& name, const QString& caption, const QString& spoken, const QRect& geometry,
                          QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(spoken);
    button->setGeometry(geometry);
    // In a QDialog a push button is auto-default unless told otherwise, which would make it take
    // Enter whenever it has the focus.
    button->setAutoDefault(false);
    return button;
}

QComboBox* leagueField(const QStringList& leagues, const QRect& geometry, QWidget* parent)
{
    installAccessibleChoices();
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("f_liga"));
    box->setAccessibleName(QStringLiteral("Liga"));
    box->setGeometry(geometry);
    box->setEditable(true);
    // The editable box has a separate line edit that a screen reader reaches on its own, so it
    // gets the name too.
    box->lineEdit()->setAccessibleName(QStringLiteral("Liga"));
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->addItems(leagues);
    box->setMaxVisibleItems(int(leagues.size()));
    // Adding items to an editable box fills its text with the first league; clearing it is what
    // makes the filter start empty.
    box->setEditText(QString());
    return box;
}

}  // namespace klw
