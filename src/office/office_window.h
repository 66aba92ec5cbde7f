#pragma once
// The main window of KLW Liga: the season file open in it, the league chosen in the tool
// bar, and the tabs Eingang, Begegnungen, Tabelle, Rangliste and Protokoll. Every action
// calls the season's operations; the table and the ranking are computed each time shown.

#include <QMainWindow>
#include <memory>

#include "season/season_file.h"

class QActionGroup;
class QComboBox;
class QMenu;
class QTabWidget;
class QTableWidget;

namespace klw::office {

class IntakeTab;
class MatchesTab;

class OfficeWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit OfficeWindow(QWidget* parent = nullptr);
    ~OfficeWindow() override;

    // Opens the season file; a refusal appears as a message box and leaves the window as it was.
    bool openSeason(const QString& fileName);
    // Reads result files and folders into the open season (also what a drop does).
    void readIn(const QStringList& paths);
    QString league() const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class Listing { Table, Ranking, Log };
    enum class Form { Csv, Html, Pdf, Print };

    void buildMenus();
    void newSeason();
    void chooseSeason();
    void chooseFiles();
    void chooseFolder();
    void importPlan();
    void exportPlan();
    // The season data file for KLW, named "<Verband> Saison <YY-YY>.klwsaison" beside the season file.
    void exportSeasonData();
    void editRules();
    void output(Listing listing, Form form);
    QString listingTitle(Listing listing);
    void showLeagues();
    void refresh();
    season::SeasonFile* needSeason();

    std::unique_ptr<season::SeasonFile> season_;
    QString fileName_;
    QComboBox* league_;
    QMenu* leagueMenu_;
    QActionGroup* leagueActions_;
    QTabWidget* tabs_;
    IntakeTab* intake_;
    MatchesTab* matches_;
    QTableWidget* table_;
    QTableWidget* ranking_;
    QTableWidget* log_;
};

}  // namespace klw::office
