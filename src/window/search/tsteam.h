#pragma once
// The team search "Teamauswahl": the teams of the leagues whose name contains the league
// filter, searched again at every change of the filter. A double-click, Enter in the grid
// or the title-bar close box hand the current row back; "&ende" hands nothing back.

#include "data/search.h"
#include "window/search/search_window.h"

class QComboBox;
class QPushButton;

namespace klw {

class TSTEAM : public SearchWindow {
    Q_OBJECT
public:
    TSTEAM(db::Connection& connection, TDM_SYS& dm, const QString& league, Dialogs* dialogs = nullptr,
           QWidget* parent = nullptr);

    void SucheStarten();

    QPushButton* bt_liga;
    QComboBox* f_liga;

protected:
    void firstSearch() override { SucheStarten(); }
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace klw
