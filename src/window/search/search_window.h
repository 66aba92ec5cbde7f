#pragma once
// What the two search windows share: the query and its grid, the grid taking the focus
// and the first search running when the window is first shown, a double-click or Enter in
// the grid handing the current row back, and "&ende" (or Escape) handing nothing back.

#include <QDialog>

#include "dbengine/dataset.h"
#include "dbengine/dataset_model.h"
#include "window/qt_services.h"

class QPushButton;

namespace klw {

class LinePaste;
class SearchGrid;
class TDM_SYS;

class SearchWindow : public QDialog {
    Q_OBJECT
public:
    // The grid goes before the model and the query it shows.
    ~SearchWindow() override;

    db::Dataset Q_SUCHE;
    db::DatasetModel SUCHE;
    SearchGrid* DBGrid1;
    QPushButton* bt_ende = nullptr;

protected:
    // `dialogs`, when given, stands in for the window's own message boxes.
    SearchWindow(db::Connection& connection, TDM_SYS& dm, const QList<db::DatasetModel::Column>& columns,
                 Dialogs* dialogs, QWidget* parent, Qt::WindowFlags flags = {});

    // The search that runs when the window is first shown.
    virtual void firstSearch() = 0;
    // The button "&ende" at its place.
    void placeEndButton(const QRect& geometry);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

    TDM_SYS& dm_;
    QtDialogs qtDialogs_{this};
    Dialogs& dialogs_;
    LinePaste* paste_;  // the filter fields: pasted line breaks, texts too long

private:
    void bt_endeClick();

    bool shown_ = false;
};

}  // namespace klw
