/*
 * Builds the correction form for an approved match: a label with the match, a free-text reason and
 * four spin boxes seeded from the current final score. The caller runs the dialog and, once it is
 * accepted, reads score() and reason(). Both read the widgets live, so they return whatever the
 * official left in them.
 */
#include "office/correction_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace klw::office {

namespace {

// The object name and the accessible name are both the German label, so tests and screen readers
// find each box by it. The range 0 to 99 makes QSpinBox clamp any value outside it; a current
// score of 120 would show as 99.
QSpinBox* namedSpin(const QString& name, int value)
{
    auto* spin = new QSpinBox;
    spin->setObjectName(name);
    spin->setAccessibleName(name);
    spin->setRange(0, 99);
    spin->setValue(value);
    return spin;
}

}  // namespace

CorrectionDialog::CorrectionDialog(const QString& match, const FinalScore& current, QWidget* parent)
    : QDialog(parent),
      gamesHome_(namedSpin(QStringLiteral("Spiele Heim"), current.gamesHome)),
      gamesGuest_(namedSpin(QStringLiteral("Spiele Gast"), current.gamesGuest)),
      setsHome_(namedSpin(QStringLiteral("Sätze Heim"), current.setsHome)),
      setsGuest_(namedSpin(QStringLiteral("Sätze Gast"), current.setsGuest)),
      reason_(new QLineEdit)
{
    setWindowTitle(QStringLiteral("Endstand korrigieren"));
    setObjectName(QStringLiteral("Korrigieren"));
    reason_->setObjectName(QStringLiteral("Grund"));
    reason_->setAccessibleName(QStringLiteral("Grund"));
    auto* form = new QFormLayout;
    // The reason is the first row, so the tab order starts there, matching the focus requested at
    // the end. The ampersands give Alt mnemonics, so each letter has to stay unique within the
    // dialog.
    form->addRow(QStringLiteral("&Grund:"), reason_);
    form->addRow(QStringLiteral("Spiele &Heim:"), gamesHome_);
    form->addRow(QStringLiteral("Spiele G&ast:"), gamesGuest_);
    form->addRow(QStringLiteral("&Sätze Heim:"), setsHome_);
    form->addRow(QStringLiteral("Sä&tze Gast:"), setsGuest_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Korrigieren"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("Korrigieren"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(match));
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Focus goes to the reason so the official can start typing it at once.
    reason_->setFocus();
}

FinalScore CorrectionDialog::score() const
{
    // The initializer lists sets before games, although the form lists games first. Brace
    // initialization fills FinalScore's members by position, so this order must follow
    // FinalScore's declaration, not the order of the rows.
    return {setsHome_->value(), setsGuest_->value(), gamesHome_->value(), gamesGuest_->value()};
}

QString CorrectionDialog::reason() const
{
    // The text is returned as typed, untrimmed, and an empty reason is not refused here.
    return reason_->text();
}

}  // namespace klw::office
