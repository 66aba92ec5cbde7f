#pragma once
// "Regeln…" of a league: match points, the order of the tie-breaks, the score of a match
// not played, the ranking's minimum, and new point deductions and withdrawn teams.

#include <QDate>
#include <QDialog>
#include <vector>

#include "league/rules.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace klw::office {

struct Withdrawal {
    QString team;
    QDate date;
    QString reason;
};

class RulesDialog : public QDialog {
    Q_OBJECT
public:
    RulesDialog(const QString& league, const league::LeagueRules& rules, const QStringList& teams,
                QWidget* parent = nullptr);

    // The rules as the dialog shows them, without the deductions and withdrawals, which
    // are added one by one.
    league::LeagueRules rules() const;
    const std::vector<league::PointDeduction>& newDeductions() const { return newDeductions_; }
    const std::vector<Withdrawal>& newWithdrawals() const { return newWithdrawals_; }

private:
    QWidget* pointsBox();
    QWidget* tieBreakBox();
    QWidget* forfeitBox();
    QWidget* deductionBox(const QStringList& teams);
    QWidget* withdrawalBox(const QStringList& teams);
    void moveTieBreak(int by);

    league::LeagueRules rules_;
    QSpinBox* win_;
    QSpinBox* draw_;
    QSpinBox* loss_;
    QListWidget* tieBreaks_;
    QSpinBox* forfeitGamesWinner_;
    QSpinBox* forfeitGamesLoser_;
    QSpinBox* forfeitSetsWinner_;
    QSpinBox* forfeitSetsLoser_;
    QSpinBox* minimumMatches_;
    QListWidget* deductions_;
    QListWidget* withdrawals_;
    std::vector<league::PointDeduction> newDeductions_;
    std::vector<Withdrawal> newWithdrawals_;
};

}  // namespace klw::office
