/*
 * Collects what a new season needs: association, label, first and last day, the KLW database, an
 * optional fixture plan and the path of the season file. Typing a label that passes
 * seasonLabelFault fills both dates from it. Until the official sets the file name, each change to
 * the association or the label proposes a new one in the documents folder. accept() refuses what
 * the dialog can check itself, and the caller then reads the trimmed values through info(),
 * klwDatabase(), planFile() and seasonFile().
 */
#include "office/new_season_dialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <functional>

#include "office/season_action.h"

namespace klw::office {

namespace {

QLineEdit* namedLine(const QString& name)
{
    auto* line = new QLineEdit;
    line->setObjectName(name);
    line->setAccessibleName(name);
    return line;
}

// Dates show as day.month.year with a calendar popup.
QDateEdit* namedDate(const QString& name)
{
    auto* date = new QDateEdit;
    date->setObjectName(name);
    date->setAccessibleName(name);
    date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    date->setCalendarPopup(true);
    return date;
}

// A line for a file's path with a button that chooses it.
QWidget* withChooser(QLineEdit* line, const QString& buttonName, const std::function<void()>& choose)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(QStringLiteral("Auswählen…"));
    button->setObjectName(buttonName);
    button->setAccessibleName(buttonName);
    // Using row as the context object ends the connection when the row is destroyed. choose runs
    // on each click.
    QObject::connect(button, &QPushButton::clicked, row, choose);
    layout->addWidget(line);
    layout->addWidget(button);
    return row;
}

}  // namespace

NewSeasonDialog::NewSeasonDialog(QWidget* parent)
    : QDialog(parent),
      association_(namedLine(QStringLiteral("Verband"))),
      label_(namedLine(QStringLiteral("Saison"))),
      firstDay_(namedDate(QStringLiteral("Erster Tag"))),
      lastDay_(namedDate(QStringLiteral("Letzter Tag"))),
      database_(namedLine(QStringLiteral("Stammdaten"))),
      plan_(namedLine(QStringLiteral("Spielplan"))),
      file_(namedLine(QStringLiteral("Saisondatei")))
{
    setWindowTitle(QStringLiteral("Neue Saison"));
    setObjectName(QStringLiteral("NeueSaison"));
    label_->setPlaceholderText(QStringLiteral("26/27"));
    database_->setPlaceholderText(QStringLiteral("KLW.abs"));
    plan_->setPlaceholderText(QStringLiteral("ohne: Hin- und Rückrunde nach Berger-Tabellen"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Verband:"), association_);
    form->addRow(QStringLiteral("&Saison:"), label_);
    form->addRow(QStringLiteral("&Erster Tag:"), firstDay_);
    form->addRow(QStringLiteral("&Letzter Tag:"), lastDay_);
    form->addRow(QStringLiteral("Stamm&daten (KLW.abs):"),
                 withChooser(database_, QStringLiteral("Stammdaten auswählen"), [this] {
                     // Cancelling the file dialog returns an empty string, which leaves the field
                     // as it was.
                     const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("KLW-Datenbank"), {},
                                                                    QStringLiteral("KLW-Datenbank (*.abs)"));
                     if (!f.isEmpty())
                         database_->setText(f);
                 }));
    form->addRow(QStringLiteral("S&pielplan (CSV):"), withChooser(plan_, QStringLiteral("Spielplan auswählen"), [this] {
                     const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Spielplan"), {},
                                                                    QStringLiteral("Spielplan (*.csv)"));
                     if (!f.isEmpty())
                         plan_->setText(f);
                 }));
    form->addRow(QStringLiteral("Saison&datei:"), withChooser(file_, QStringLiteral("Saisondatei auswählen"), [this] {
                     // The save dialog opens at the current proposal. Choosing a file marks the
                     // name as the official's own, so later changes to the label or association no
                     // longer overwrite it.
                     const QString f = QFileDialog::getSaveFileName(this, QStringLiteral("Saisondatei"), file_->text(),
                                                                    QStringLiteral("Saisondatei (*.klwliga)"));
                     if (!f.isEmpty()) {
                         fileNameTyped_ = true;
                         file_->setText(f);
                     }
                 }));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Anlegen"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("Anlegen"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // A label change updates both the dates and the file name; an association change updates only
    // the name.
    connect(label_, &QLineEdit::textChanged, this, &NewSeasonDialog::labelChanged);
    connect(association_, &QLineEdit::textChanged, this, &NewSeasonDialog::proposeFileName);
    // textEdited fires only for the user's edits, not for setText, so proposeFileName's own writes
    // never set the flag.
    connect(file_, &QLineEdit::textEdited, this, [this] { fileNameTyped_ = true; });
    // Fills in a proposal even while both fields are still empty.
    proposeFileName();
}

void NewSeasonDialog::labelChanged()
{
    // Only a label that passes the check sets the dates, and it replaces any dates edited by hand.
    // A label that fails leaves the dates as they were.
    if (season::seasonLabelFault(label_->text()).isEmpty()) {
        const auto [first, last] = season::seasonDays(label_->text());
        firstDay_->setDate(first);
        lastDay_->setDate(last);
    }
    proposeFileName();
}

void NewSeasonDialog::proposeFileName()
{
    // Once the name is the official's own, no proposal replaces it.
    if (fileNameTyped_)
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    file_->setText(QDir(folder).filePath(season::proposedFileName(association_->text(), label_->text())));
}

season::SeasonInfo NewSeasonDialog::info() const
{
    // Every text field is returned trimmed.
    return {association_->text().trimmed(), label_->text().trimmed(), firstDay_->date(), lastDay_->date()};
}

QString NewSeasonDialog::klwDatabase() const
{
    return database_->text().trimmed();
}

QString NewSeasonDialog::planFile() const
{
    return plan_->text().trimmed();
}

QString NewSeasonDialog::seasonFile() const
{
    return file_->text().trimmed();
}

// The checks run in order: label, then database, then season file. The first one that fails shows
// its refusal and keeps the dialog open. The plan may stay empty. The label is checked trimmed, as
// info() returns it.
void NewSeasonDialog::accept()
{
    // What the dialog itself can tell; the season refuses the rest when it is made.
    if (const QString fault = season::seasonLabelFault(info().label); !fault.isEmpty())
        return showRefusal(this, fault);
    if (klwDatabase().isEmpty())
        return showRefusal(this, QStringLiteral("Die Stammdaten kommen aus der KLW-Datenbank (KLW.abs): bitte "
                                                "auswählen."));
    if (seasonFile().isEmpty())
        return showRefusal(this, QStringLiteral("Bitte den Namen der Saisondatei angeben."));
    // Only after all checks pass does the dialog close as Accepted.
    QDialog::accept();
}

}  // namespace klw::office
