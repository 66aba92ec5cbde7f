#pragma once
// "Eingang": the records that wait for the official (held for assignment, in conflict), then
// the files read in this session, one line per file and record with its outcome and the
// German reason; a held record is assigned to a fixture, a conflict settled here. Below
// them the new members the mails brought, for the official to confirm or reject.

#include <QWidget>
#include <vector>

#include "season/intake_outcome.h"

class QPushButton;
class QTableWidget;

namespace klw::office {

class NewMembersPanel;

class IntakeTab : public QWidget {
    Q_OBJECT
public:
    explicit IntakeTab(QWidget* parent = nullptr);

    // The season the tab works on; nullptr when none is open. Another season starts the
    // list anew with its waiting records.
    void setSeason(season::SeasonFile* season);
    // Reads the files (a folder's matching files in name order) into the season; with more
    // than one file under a progress dialog that can be cancelled.
    void readIn(const QStringList& paths);

signals:
    void seasonChanged();

private:
    struct Line {
        QString file;
        season::RecordOutcome outcome;
    };
    void readFile(const QString& path);
    // Lines of records the season keeps show where they stand now: a later record may have
    // put one in conflict, the official may have assigned or set it aside.
    void updateFromSeason();
    void showLines();
    void updateButtons();
    const Line* currentLine() const;
    void assignCurrent();
    void settleCurrent();

    season::SeasonFile* season_ = nullptr;
    std::vector<Line> lines_;
    QTableWidget* list_;
    QPushButton* assign_;
    QPushButton* settle_;
    NewMembersPanel* newMembers_;
};

}  // namespace klw::office
