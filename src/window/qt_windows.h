#pragma once
// The Qt side of the window service: the search, mail, preview and imprint windows, each
// made for one showing, shown modally over the main window and destroyed again; and the
// main window's background, task-bar title and closing.

class QWidget;

#include "sheet/services.h"

namespace klw {

class TDM_SYS;
class TDM_DAT;
struct Queries;

class QtWindows : public Windows {
public:
    // The search windows run their statements through `dm` on the main window's connection;
    // the mail window sends with `dmDat`. `dialogs`, when given, stands in for the
    // message boxes of the search and mail windows.
    QtWindows(QWidget& main, TDM_SYS& dm, Queries& queries, TDM_DAT& dmDat, Dialogs* dialogs)
        : main_(main), dm_(dm), queries_(queries), dmDat_(dmDat), dialogs_(dialogs)
    {}

    SearchResult playerSearch(const QString& team, const QString& league, const QColor& colour) override;
    SearchResult teamSearch(const QString& league) override;
    void mail(const MailDraft& draft) override;
    void preview(reportengine::Report& report) override;
    void imprint() override;
    QString chooseSeasonDataFile() override;
    bool takeSeasonData(const ChangePreview& preview) override;
    void setBackground(const QColor& colour) override;
    void setApplicationTitle(const QString& title) override;
    void quit() override;

private:
    QWidget& main_;
    TDM_SYS& dm_;
    Queries& queries_;
    TDM_DAT& dmDat_;
    Dialogs* dialogs_;
};

}  // namespace klw
