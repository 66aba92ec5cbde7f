/*
 * Lists the season's waiting new members and lets the official confirm or reject the selected one.
 * waiting_ mirrors the table: reload() refills it from the season and redraws, and row r stands
 * for waiting_[r]. A decision acts on the stored id of that row, reloads, and emits seasonChanged
 * only when the season action succeeded.
 */
#include "office/new_members_panel.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "office/named_button.h"
#include "office/season_action.h"
#include "office/text_rows.h"

namespace klw::office {

NewMembersPanel::NewMembersPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("Neue Mitglieder"), parent),
      list_(newTextTable(QStringLiteral("Neue Mitglieder"))),
      confirm_(namedButton(QStringLiteral("&Bestätigen"), QStringLiteral("Bestätigen"))),
      reject_(namedButton(QStringLiteral("&Ablehnen"), QStringLiteral("Ablehnen")))
{
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirm_);
    buttons->addWidget(reject_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    connect(list_, &QTableWidget::itemSelectionChanged, this, &NewMembersPanel::updateButtons);
    connect(confirm_, &QPushButton::clicked, this, [this] { decide(true); });
    connect(reject_, &QPushButton::clicked, this, [this] { decide(false); });
    // With no season yet, this shows only the header and disables both buttons.
    reload();
}

void NewMembersPanel::setSeason(season::SeasonFile* season)
{
    season_ = season;
    reload();
}

void NewMembersPanel::reload()
{
    // Cleared first, so having no season or a failed read shows an empty list rather than members
    // from before.
    waiting_.clear();
    if (season_)
        runSeasonAction(this, [&] { waiting_ = season::waitingMembers(*season_); });
    QList<QStringList> rows{{QStringLiteral("Passnummer"), QStringLiteral("Vorname"), QStringLiteral("Nachname"),
                             QStringLiteral("Rufname"), QStringLiteral("Team"), QStringLiteral("Liga"),
                             QStringLiteral("Datei")}};
    for (const season::WaitingMember& w : waiting_) {
        const NewMember& m = w.member;
        rows << QStringList{
            m.passNumber, m.firstName, m.lastName, m.nickname, m.team, m.league, QFileInfo(w.source).fileName()};
    }
    showRows(list_, rows);
    updateButtons();
}

void NewMembersPanel::updateButtons()
{
    const int row = list_->currentRow();
    // Both buttons need a row inside waiting_ and a non-empty selection.
    const bool marked = row >= 0 && row < int(waiting_.size()) && !list_->selectedItems().isEmpty();
    confirm_->setEnabled(marked);
    reject_->setEnabled(marked);
}

void NewMembersPanel::decide(bool confirm)
{
    const int row = list_->currentRow();
    // This guards against a missing season or a row that no longer fits waiting_.
    if (!season_ || row < 0 || row >= int(waiting_.size()))
        return;
    // The id is taken before the action, because reload() replaces waiting_.
    const qint64 id = waiting_[size_t(row)].id;
    const bool done = runSeasonAction(this, [&] {
        if (confirm)
            season::confirmMember(*season_, id);
        else
            season::rejectMember(*season_, id);
    });
    // The list is reloaded even when the action failed, so it shows the season as it now stands.
    reload();
    if (done)
        emit seasonChanged();
}

}  // namespace klw::office
