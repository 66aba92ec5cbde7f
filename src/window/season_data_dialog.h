#pragma once
// "Saisondaten einlesen": what a season data file would change in the database, by kind
// with the rows it names, and the choice to take it ("Übernehmen") or leave it.

#include <QDialog>

#include "sheet/services.h"

class QTreeWidget;
class QPushButton;

namespace klw {

class SeasonDataDialog : public QDialog {
    Q_OBJECT
public:
    SeasonDataDialog(const ChangePreview& preview, QWidget* parent);

    QTreeWidget* changes() const { return changes_; }
    QPushButton* takeButton() const { return take_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QTreeWidget* changes_;
    QPushButton* take_;
    QPushButton* cancel_;
};

}  // namespace klw
