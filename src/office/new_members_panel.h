#pragma once
// "Neue Mitglieder": the new members the result mails brought, waiting for the official,
// one line each with pass number, names, team, league and where it came from;
// "Bestätigen" makes the marked one a member of the season, "Ablehnen" sets it aside.

#include <QGroupBox>
#include <vector>

#include "season/new_members.h"

class QPushButton;
class QTableWidget;

namespace klw::office {

class NewMembersPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit NewMembersPanel(QWidget* parent = nullptr);

    // The season the panel works on; nullptr when none is open.
    void setSeason(season::SeasonFile* season);
    // Reads the waiting members again (after an intake).
    void reload();

signals:
    void seasonChanged();

private:
    void updateButtons();
    void decide(bool confirm);

    season::SeasonFile* season_ = nullptr;
    std::vector<season::WaitingMember> waiting_;
    QTableWidget* list_;
    QPushButton* confirm_;
    QPushButton* reject_;
};

}  // namespace klw::office
