#pragma once
// "Neue Saison…": association, season label, first and last day, KLW's database for the
// master data, an optional plan, and the season file's name, proposed from the first two.

#include <QDialog>

#include "season/season_file.h"

class QDateEdit;
class QLineEdit;

namespace klw::office {

class NewSeasonDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewSeasonDialog(QWidget* parent = nullptr);

    season::SeasonInfo info() const;
    QString klwDatabase() const;
    QString planFile() const;  // empty: no plan
    QString seasonFile() const;

    void accept() override;

private:
    void labelChanged();
    void proposeFileName();

    QLineEdit* association_;
    QLineEdit* label_;
    QDateEdit* firstDay_;
    QDateEdit* lastDay_;
    QLineEdit* database_;
    QLineEdit* plan_;
    QLineEdit* file_;
    bool fileNameTyped_ = false;
};

}  // namespace klw::office
