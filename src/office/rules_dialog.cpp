/*
 * Builds the dialog for editing one league's rules: match points, forfeit scores, the order of
 * tie-breaks, point deductions and team withdrawals. The constructor copies the given rules into
 * rules_ and calls one builder per group box, each creating its widgets from rules_ and keeping
 * pointers to them. rules() later reads those widgets back onto a copy of rules_. New deductions
 * and withdrawals are only collected in newDeductions_ and newWithdrawals_ and listed; the caller
 * reads and applies them after the dialog is accepted.
 */
#include "office/rules_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "office/season_action.h"

namespace klw::office {

namespace {

// The full set of tie-breaks; those not already in the league's rules are appended from here as
// unchecked items, in this order.
const league::TieBreak kAllTieBreaks[] = {league::TieBreak::Points,     league::TieBreak::GameDifference,
                                          league::TieBreak::GamesWon,   league::TieBreak::SetDifference,
                                          league::TieBreak::SetsWon,    league::TieBreak::HeadToHead,
                                          league::TieBreak::SharedPlace};

// Sets the same text as object name and accessible name, and returns the widget so it can be used
// inline.
template <typename W> W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    widget->setAccessibleName(name);
    return widget;
}

// The range is set before the value so values up to the maximum survive: with the default 0 to 99
// range, a minimum-matches value of 150 set first would be clamped to 99. Values outside the range
// are clamped by QSpinBox.
QSpinBox* spin(const QString& name, int value, int minimum = 0, int maximum = 99)
{
    auto* s = named(new QSpinBox, name);
    s->setRange(minimum, maximum);
    s->setValue(value);
    return s;
}

// e.g. team "T", 2 points and reason "R" give "T: 2 Punkte (R)".
QString deductionText(const league::PointDeduction& d)
{
    return QStringLiteral("%1: %2 Punkte (%3)").arg(d.team).arg(d.points).arg(d.reason);
}

}  // namespace

RulesDialog::RulesDialog(const QString& league, const league::LeagueRules& rules, const QStringList& teams,
                         QWidget* parent)
    : QDialog(parent), rules_(rules)
{
    setWindowTitle(QStringLiteral("Regeln – %1").arg(league));
    setObjectName(QStringLiteral("Regeln"));
    auto* grid = new QGridLayout;
    grid->addWidget(pointsBox(), 0, 0);
    grid->addWidget(forfeitBox(), 1, 0);
    // The tie-break list spans rows 0 and 1 of the second column, beside the points and forfeit
    // boxes.
    grid->addWidget(tieBreakBox(), 0, 1, 2, 1);
    grid->addWidget(deductionBox(teams), 2, 0);
    grid->addWidget(withdrawalBox(teams), 2, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Speichern"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("Speichern"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

QWidget* RulesDialog::pointsBox()
{
    auto* box = new QGroupBox(QStringLiteral("Punkte je Begegnung"));
    auto* form = new QFormLayout(box);
    win_ = spin(QStringLiteral("Punkte für einen Sieg"), rules_.matchPoints.win);
    draw_ = spin(QStringLiteral("Punkte für ein Unentschieden"), rules_.matchPoints.draw);
    loss_ = spin(QStringLiteral("Punkte für eine Niederlage"), rules_.matchPoints.loss);
    minimumMatches_ = spin(QStringLiteral("Mindestzahl Begegnungen für die Rangliste"), rules_.minimumMatches, 0, 999);
    form->addRow(QStringLiteral("&Sieg:"), win_);
    form->addRow(QStringLiteral("&Unentschieden:"), draw_);
    form->addRow(QStringLiteral("&Niederlage:"), loss_);
    form->addRow(QStringLiteral("&Rangliste ab Begegnungen:"), minimumMatches_);
    return box;
}

QWidget* RulesDialog::forfeitBox()
{
    auto* box = new QGroupBox(QStringLiteral("Wertung kampflos"));
    auto* form = new QFormLayout(box);
    forfeitGamesWinner_ = spin(QStringLiteral("Kampflos Spiele Sieger"), rules_.forfeit.gamesWinner);
    forfeitGamesLoser_ = spin(QStringLiteral("Kampflos Spiele Verlierer"), rules_.forfeit.gamesLoser);
    forfeitSetsWinner_ = spin(QStringLiteral("Kampflos Sätze Sieger"), rules_.forfeit.setsWinner);
    forfeitSetsLoser_ = spin(QStringLiteral("Kampflos Sätze Verlierer"), rules_.forfeit.setsLoser);
    form->addRow(QStringLiteral("Spiele Sieger:"), forfeitGamesWinner_);
    form->addRow(QStringLiteral("Spiele Verlierer:"), forfeitGamesLoser_);
    form->addRow(QStringLiteral("Sätze Sieger:"), forfeitSetsWinner_);
    form->addRow(QStringLiteral("Sätze Verlierer:"), forfeitSetsLoser_);
    return box;
}

QWidget* RulesDialog::tieBreakBox()
{
    auto* box = new QGroupBox(QStringLiteral("Reihenfolge bei Gleichstand (angehakt: gilt)"));
    tieBreaks_ = named(new QListWidget, QStringLiteral("Reihenfolge bei Gleichstand"));
    // Each item stores its tie-break as an int in Qt::UserRole so rules() can read it back
    // independent of the displayed name.
    auto add = [this](league::TieBreak rule, bool on) {
        auto* item = new QListWidgetItem(league::tieBreakName(rule), tieBreaks_);
        item->setData(Qt::UserRole, int(rule));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    };
    // Tie-breaks in force come first, checked and in their stored order; the rest follow
    // unchecked, so each tie-break in kAllTieBreaks appears once.
    for (league::TieBreak rule : rules_.tieBreaks)
        add(rule, true);
    for (league::TieBreak rule : kAllTieBreaks) {
        if (std::find(rules_.tieBreaks.begin(), rules_.tieBreaks.end(), rule) == rules_.tieBreaks.end())
            add(rule, false);
    }
    auto* up = named(new QPushButton(QStringLiteral("Nach &oben")), QStringLiteral("Nach oben"));
    auto* down = named(new QPushButton(QStringLiteral("Nach u&nten")), QStringLiteral("Nach unten"));
    connect(up, &QPushButton::clicked, this, [this] { moveTieBreak(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveTieBreak(1); });
    auto* moves = new QHBoxLayout;
    moves->addWidget(up);
    moves->addWidget(down);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(tieBreaks_);
    layout->addLayout(moves);
    return box;
}

// Moves the selected item by one row. With no selection currentRow is -1 and nothing happens;
// moving row 0 up gives -1 and is ignored too. Taking and reinserting the item keeps its check
// state and stored tie-break.
void RulesDialog::moveTieBreak(int by)
{
    const int row = tieBreaks_->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= tieBreaks_->count())
        return;
    QListWidgetItem* item = tieBreaks_->takeItem(row);
    tieBreaks_->insertItem(to, item);
    tieBreaks_->setCurrentRow(to);
}

QWidget* RulesDialog::deductionBox(const QStringList& teams)
{
    auto* box = new QGroupBox(QStringLiteral("Punktabzüge"));
    deductions_ = named(new QListWidget, QStringLiteral("Punktabzüge"));
    for (const league::PointDeduction& d : rules_.deductions)
        deductions_->addItem(deductionText(d));
    auto* team = named(new QComboBox, QStringLiteral("Team des Abzugs"));
    team->addItems(teams);
    // The points range starts at 1, so a deduction of zero points cannot be entered.
    auto* points = spin(QStringLiteral("Abgezogene Punkte"), 1, 1, 99);
    auto* reason = named(new QLineEdit, QStringLiteral("Grund des Abzugs"));
    auto* add = named(new QPushButton(QStringLiteral("Abzug &hinzufügen")), QStringLiteral("Abzug hinzufügen"));
    // A deduction needs a team and a non-blank reason. The reason is cleared after adding, while
    // team and points keep their values for the next entry.
    connect(add, &QPushButton::clicked, this, [this, team, points, reason] {
        if (team->currentText().isEmpty() || reason->text().trimmed().isEmpty())
            return showRefusal(this, QStringLiteral("Ein Punktabzug braucht ein Team und einen Grund."));
        newDeductions_.push_back({team->currentText(), points->value(), reason->text().trimmed()});
        deductions_->addItem(deductionText(newDeductions_.back()));
        reason->clear();
    });
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Team:"), team);
    form->addRow(QStringLiteral("Punkte:"), points);
    form->addRow(QStringLiteral("Grund:"), reason);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(deductions_);
    layout->addLayout(form);
    layout->addWidget(add);
    return box;
}

QWidget* RulesDialog::withdrawalBox(const QStringList& teams)
{
    auto* box = new QGroupBox(QStringLiteral("Zurückgezogene Teams"));
    withdrawals_ = named(new QListWidget, QStringLiteral("Zurückgezogene Teams"));
    withdrawals_->addItems(rules_.withdrawnTeams);
    auto* team = named(new QComboBox, QStringLiteral("Team, das sich zurückzieht"));
    team->addItems(teams);
    auto* date = named(new QDateEdit(QDate::currentDate()), QStringLiteral("Datum des Rückzugs"));
    date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    auto* reason = named(new QLineEdit, QStringLiteral("Grund des Rückzugs"));
    auto* add = named(new QPushButton(QStringLiteral("&Zurückziehen")), QStringLiteral("Team zurückziehen"));
    // Unlike a deduction, a withdrawal needs only a team; the reason may be empty. The list shows
    // the existing withdrawn teams followed by the ones added here.
    connect(add, &QPushButton::clicked, this, [this, team, date, reason] {
        if (team->currentText().isEmpty())
            return;
        newWithdrawals_.push_back({team->currentText(), date->date(), reason->text().trimmed()});
        withdrawals_->addItem(team->currentText());
        reason->clear();
    });
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Team:"), team);
    form->addRow(QStringLiteral("Datum:"), date);
    form->addRow(QStringLiteral("Grund:"), reason);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(withdrawals_);
    layout->addLayout(form);
    layout->addWidget(add);
    return box;
}

// Starts from the copy of the original rules, so fields not edited in this dialog keep their
// values. Tie-breaks are rebuilt from the checked items in list order: [Punkte checked, Sätze
// unchecked, direkter Vergleich checked] yields {Points, HeadToHead}. The forfeit values follow
// the order games winner, games loser, sets winner, sets loser, as read in forfeitBox.
league::LeagueRules RulesDialog::rules() const
{
    league::LeagueRules rules = rules_;
    rules.matchPoints = {win_->value(), draw_->value(), loss_->value()};
    rules.tieBreaks.clear();
    for (int i = 0; i < tieBreaks_->count(); ++i) {
        if (tieBreaks_->item(i)->checkState() == Qt::Checked)
            rules.tieBreaks.push_back(league::TieBreak(tieBreaks_->item(i)->data(Qt::UserRole).toInt()));
    }
    rules.forfeit = {forfeitGamesWinner_->value(), forfeitGamesLoser_->value(), forfeitSetsWinner_->value(),
                     forfeitSetsLoser_->value()};
    rules.minimumMatches = minimumMatches_->value();
    return rules;
}

}  // namespace klw::office
