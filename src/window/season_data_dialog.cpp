/*
 * Builds the dialog in which the user takes or leaves a season data file. It shows the heading, a
 * tree of the changes grouped by kind and a fixed note. The dialog ends as accepted only through
 * "Übernehmen".
 */
#include "window/season_data_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace klw {

SeasonDataDialog::SeasonDataDialog(const ChangePreview& preview, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SAISONDATEN"));
    setWindowTitle(QStringLiteral("Saisondaten einlesen"));
    auto* heading = new QLabel(preview.heading, this);
    heading->setWordWrap(true);
    heading->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    // One line a kind with its count; opened, it lists the rows.
    changes_ = new QTreeWidget(this);
    changes_->setObjectName(QStringLiteral("changes"));
    changes_->setAccessibleName(QStringLiteral("Änderungen"));
    changes_->setHeaderHidden(true);
    changes_->setColumnCount(1);
    for (const ChangePreview::Part& part : preview.parts) {
        // A kind's line reads title and count, e.g. "Teams: 3", with its three rows as children.
        auto* kind = new QTreeWidgetItem(changes_, {QStringLiteral("%1: %2").arg(part.title).arg(part.entries.size())});
        for (const QString& entry : part.entries)
            new QTreeWidgetItem(kind, {entry});
        // A kind with no rows still shows its count of 0, but greyed out.
        kind->setDisabled(part.entries.isEmpty());
    }
    // The first kind is current, so the keyboard starts inside the list.
    changes_->setCurrentItem(changes_->topLevelItem(0));

    auto* note =
        new QLabel(QStringLiteral("Die Sicherungen und die hier eingegebenen Mitglieder bleiben unverändert."), this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    take_ = buttons->addButton(QStringLiteral("&Übernehmen"), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    // Enter takes the data unless the focus is on "Abbrechen".
    take_->setDefault(true);
    // These connections are what give exec() its Accepted or Rejected result.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    // The stretch of 1 gives all extra height to the list of changes.
    layout->addWidget(changes_, 1);
    layout->addWidget(note);
    layout->addWidget(buttons);
    resize(560, 420);
}

}  // namespace klw
