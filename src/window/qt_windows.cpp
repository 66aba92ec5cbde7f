/*
 * Runs the windows that the screen logic asks for, each as a local object shown with exec() over
 * the main window and destroyed when the method returns. A window's fields are filled before
 * exec(), because a search window runs its first search when it is first shown, which happens
 * inside exec(). The picked row is read from the window's query while the window still exists. The
 * remaining methods change the main window itself.
 */
#include "window/qt_windows.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QWidget>

#include "data/queries.h"
#include "data/search.h"
#include "output/dm_dat.h"
#include "window/contrast.h"
#include "window/impressum.h"
#include "window/mail/fo_mail.h"
#include "window/print/preview.h"
#include "window/search/tsspieler.h"
#include "window/search/tsteam.h"
#include "window/season_data_dialog.h"
#include "window/taskbar_title.h"

namespace klw {

SearchResult QtWindows::playerSearch(const QString& team, const QString& league, const QColor& colour)
{
    // The team and league are set before exec(), so the first search, which runs at showing,
    // already filters by them.
    TSSPIELER fenster(queries_.ABSDatabase1, dm_, dialogs_, &main_);
    fenster.f_verein->setText(team);
    fenster.f_liga->setEditText(league);
    fenster.setColour(colour);
    fenster.exec();
    // Reads the picked row before `fenster` and its query are destroyed at the end of the method.
    return pickedRow(fenster.Q_SUCHE);
}

SearchResult QtWindows::teamSearch(const QString& league)
{
    // The league goes in through the constructor; TSTEAM sets it before it starts reacting to
    // changes of its league field, so setting it starts no search.
    TSTEAM fenster(queries_.ABSDatabase1, dm_, league, dialogs_, &main_);
    fenster.exec();
    return pickedRow(fenster.Q_SUCHE);
}

void QtWindows::mail(const MailDraft& draft)
{
    TFO_FMAIL fenster(&main_, dmDat_, dialogs_);
    fenster.prefill(draft);
    fenster.exec();
}

void QtWindows::preview(reportengine::Report& report)
{
    showPreview(&main_, report);
}

void QtWindows::imprint()
{
    TFIMPRESSUM fenster(&main_);
    fenster.exec();
}

QString QtWindows::chooseSeasonDataFile()
{
    // An empty string when the dialog is cancelled.
    return QFileDialog::getOpenFileName(&main_, QStringLiteral("Saisondaten einlesen"), QString(),
                                        QStringLiteral("Saisondaten (*.klwsaison)"));
}

bool QtWindows::takeSeasonData(const ChangePreview& preview)
{
    SeasonDataDialog dialog(preview, &main_);
    // Only "Übernehmen" counts as taking the data; the cancel button and Escape both give false.
    return dialog.exec() == QDialog::Accepted;
}

void QtWindows::setBackground(const QColor& colour)
{
    QPalette p = main_.palette();
    p.setColor(QPalette::Window, colour);
    // The captions stay readable on the chosen colour.
    p.setColor(QPalette::WindowText, readableOn(QGuiApplication::palette().color(QPalette::WindowText), colour));
    main_.setPalette(p);
    // The canvas gets the palette too, with auto-fill on so that it paints the colour itself;
    // without a child named "canvas", only the main window changes.
    if (auto* canvas = main_.findChild<QWidget*>(QStringLiteral("canvas"))) {
        canvas->setAutoFillBackground(true);
        canvas->setPalette(p);
    }
    main_.update();
}

void QtWindows::setApplicationTitle(const QString& title)
{
    // On X11 the task-bar entry shows the window's icon name; the caption stays as it is.
    setTaskbarTitle(&main_, title);
}

void QtWindows::quit()
{
    main_.close();
}

}  // namespace klw
