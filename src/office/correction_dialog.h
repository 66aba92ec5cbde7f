#pragma once
// "Korrigieren…": the new final score of an approved match and the reason, which the log keeps.

#include <QDialog>

#include "scoring/scoring.h"

class QLineEdit;
class QSpinBox;

namespace klw::office {

class CorrectionDialog : public QDialog {
    Q_OBJECT
public:
    CorrectionDialog(const QString& match, const FinalScore& current, QWidget* parent = nullptr);
    FinalScore score() const;
    QString reason() const;

private:
    QSpinBox* gamesHome_;
    QSpinBox* gamesGuest_;
    QSpinBox* setsHome_;
    QSpinBox* setsGuest_;
    QLineEdit* reason_;
};

}  // namespace klw::office
