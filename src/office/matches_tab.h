#pragma once
// "Begegnungen": the league's fixtures with where each stands, and the official's
// decisions on them: approve one or all checked, a team that did not turn up, a correction.

#include <QDate>
#include <QWidget>
#include <vector>

#include "season/fixtures.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace klw::office {

class MatchesTab : public QWidget {
    Q_OBJECT
public:
    explicit MatchesTab(QWidget* parent = nullptr);

    // Shows the league's fixtures; `today` decides which open matches are overdue.
    void show(season::SeasonFile* season, const QString& league, const QDate& today = QDate::currentDate());

signals:
    void seasonChanged();

private:
    const season::Fixture* currentFixture() const;
    void approveCurrent();
    void approveAllChecked();
    void noShowCurrent();
    void correctCurrent();
    void changed();

    season::SeasonFile* season_ = nullptr;
    QString league_;
    QDate today_;
    std::vector<season::Fixture> fixtures_;
    QLabel* overdue_;
    QTableWidget* list_;
    QPushButton* approve_;
    QPushButton* approveAll_;
    QPushButton* noShow_;
    QPushButton* correct_;
};

}  // namespace klw::office
