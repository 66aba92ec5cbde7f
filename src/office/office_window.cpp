/*
 * Runs the league office's main window: it holds the open season file, fills the league chooser
 * and the league menu from it, and redraws the tabs whenever the season or the chosen league
 * changes. Each menu action first checks for an open season with needSeason, then calls the season
 * operations inside runSeasonAction and stops when that reports failure. refresh rebuilds the log,
 * table and ranking from approved results and the league's rules every time, so nothing computed
 * is cached between calls. output reuses the same computations for CSV, HTML, PDF and printing,
 * with file names proposed beside the season file.
 */
#include "office/office_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QSaveFile>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>

#include "intake/incoming.h"
#include "league/columns.h"
#include "league/csv.h"
#include "league/html.h"
#include "league/ranking.h"
#include "league/table.h"
#include "office/intake_tab.h"
#include "office/league_print.h"
#include "office/matches_tab.h"
#include "office/new_season_dialog.h"
#include "office/rules_dialog.h"
#include "office/season_action.h"
#include "office/text_rows.h"
#include "season/approval.h"
#include "season/fixtures.h"
#include "season/league_rules.h"
#include "season/season_data_export.h"
#include "season/season_start.h"

namespace klw::office {

namespace {

const QString kTitle = QStringLiteral("KLW Liga – Staffelleitung");

// Turns the correction log into display rows: the first row is always the German header, so an
// empty log still yields one header row. Each entry gives date, time as HH:mm, match, field,
// reason, old and new value, in header order.
QList<QStringList> correctionRows(const std::vector<season::Correction>& log)
{
    QList<QStringList> rows{{QStringLiteral("Datum"), QStringLiteral("Uhrzeit"), QStringLiteral("Begegnung"),
                             QStringLiteral("Feld"), QStringLiteral("Grund"), QStringLiteral("alt"),
                             QStringLiteral("neu")}};
    for (const season::Correction& c : log)
        rows << QStringList{season::germanDateText(c.when.date()),
                            c.when.time().toString(QStringLiteral("HH:mm")),
                            c.match,
                            c.field,
                            c.reason,
                            c.oldValue,
                            c.newValue};
    return rows;
}

// Writes through QSaveFile, so the target is replaced only when commit succeeds and a failed write
// leaves any existing file unchanged. Open, a short write and commit are checked in that order;
// the first failure stops the rest and is reported with the file's error text.
void writeFile(QWidget* parent, const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        showRefusal(parent, QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: %2")
                                .arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

}  // namespace

OfficeWindow::OfficeWindow(QWidget* parent)
    : QMainWindow(parent),
      league_(new QComboBox),
      leagueMenu_(nullptr),
      leagueActions_(new QActionGroup(this)),
      tabs_(new QTabWidget),
      intake_(new IntakeTab),
      matches_(new MatchesTab),
      table_(newTextTable(QStringLiteral("Tabelle"))),
      ranking_(newTextTable(QStringLiteral("Rangliste"))),
      log_(newTextTable(QStringLiteral("Protokoll")))
{
    // The object names and accessible names set here and below give widgets stable names
    // independent of their visible, mnemonic-marked text.
    setObjectName(QStringLiteral("KLWLiga"));
    setWindowTitle(kTitle);
    setAcceptDrops(true);
    league_->setObjectName(QStringLiteral("Liga"));
    league_->setAccessibleName(QStringLiteral("Liga"));
    league_->setMinimumContentsLength(20);
    tabs_->setObjectName(QStringLiteral("Bereiche"));
    tabs_->setAccessibleName(QStringLiteral("Bereiche"));
    // The tab order Eingang, Begegnungen, Tabelle, Rangliste, Protokoll is the order the user
    // sees; readIn switches to the intake tab by widget, not by index.
    tabs_->addTab(intake_, QStringLiteral("&Eingang"));
    tabs_->addTab(matches_, QStringLiteral("&Begegnungen"));
    tabs_->addTab(table_, QStringLiteral("&Tabelle"));
    tabs_->addTab(ranking_, QStringLiteral("&Rangliste"));
    tabs_->addTab(log_, QStringLiteral("&Protokoll"));
    setCentralWidget(tabs_);

    auto* bar = addToolBar(QStringLiteral("Liga"));
    bar->setObjectName(QStringLiteral("Ligaleiste"));
    auto* label = new QLabel(QStringLiteral("&Liga: "));
    label->setBuddy(league_);
    bar->addWidget(label);
    bar->addWidget(league_);
    buildMenus();

    // Choosing a league in the combo box moves the check mark in the league menu to the action
    // with the same text and redraws every tab for that league.
    connect(league_, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        for (QAction* a : leagueActions_->actions())
            a->setChecked(a->text() == name);
        refresh();
    });
    // Both tabs signal after changing the season, so the table, ranking and log are recomputed
    // from the new state.
    connect(intake_, &IntakeTab::seasonChanged, this, &OfficeWindow::refresh);
    connect(matches_, &MatchesTab::seasonChanged, this, &OfficeWindow::refresh);
    resize(1000, 650);
}

OfficeWindow::~OfficeWindow() = default;

void OfficeWindow::buildMenus()
{
    // Adds a menu action and derives its object name from the text by dropping mnemonic ampersands
    // and the ellipsis, e.g. "&Neue Saison…" becomes "Neue Saison". slot is generic so both member
    // pointers and lambdas fit.
    auto add = [this](QMenu* menu, const QString& text, auto slot, const QKeySequence& key = {}) {
        QAction* action = menu->addAction(text, this, slot);
        action->setShortcut(key);
        action->setObjectName(QString(text).remove(QLatin1Char('&')).remove(QStringLiteral("…")));
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    add(file, QStringLiteral("&Neue Saison…"), &OfficeWindow::newSeason, QKeySequence::New);
    add(file, QStringLiteral("Saison ö&ffnen…"), &OfficeWindow::chooseSeason, QKeySequence::Open);
    file->addSeparator();
    add(file, QStringLiteral("Dateien &einlesen…"), &OfficeWindow::chooseFiles);
    add(file, QStringLiteral("&Ordner einlesen…"), &OfficeWindow::chooseFolder);
    file->addSeparator();
    add(file, QStringLiteral("Spielplan &importieren…"), &OfficeWindow::importPlan);
    add(file, QStringLiteral("Spielplan e&xportieren…"), &OfficeWindow::exportPlan);
    file->addSeparator();
    add(file, QStringLiteral("&Beenden"), &QWidget::close, QKeySequence::Quit);

    QMenu* seasonMenu = menuBar()->addMenu(QStringLiteral("&Saison"));
    add(seasonMenu, QStringLiteral("Saisondaten e&xportieren…"), &OfficeWindow::exportSeasonData);

    // The league menu keeps only Regeln and a separator here; showLeagues appends one checkable
    // action per league below the separator.
    leagueMenu_ = menuBar()->addMenu(QStringLiteral("&Liga"));
    add(leagueMenu_, QStringLiteral("&Regeln…"), &OfficeWindow::editRules);
    leagueMenu_->addSeparator();

    QMenu* out = menuBar()->addMenu(QStringLiteral("&Ausgabe"));
    const std::pair<Listing, QString> listings[] = {{Listing::Table, QStringLiteral("Tabelle")},
                                                    {Listing::Ranking, QStringLiteral("Rangliste")}};
    for (const auto& [listing, name] : listings) {
        // The structured binding is copied into a plain variable because a structured binding
        // cannot be captured by a lambda before C++20.
        const Listing l = listing;
        add(out, name + QStringLiteral(" als &CSV…"), [this, l] { output(l, Form::Csv); });
        add(out, name + QStringLiteral(" als &HTML…"), [this, l] { output(l, Form::Html); });
        add(out, name + QStringLiteral(" als &PDF…"), [this, l] { output(l, Form::Pdf); });
        add(out, name + QStringLiteral(" &drucken…"), [this, l] { output(l, Form::Print); });
        out->addSeparator();
    }
    // The log has no CSV or HTML entry; output therefore never writes the still-empty CSV buffer
    // for Listing::Log.
    add(out, QStringLiteral("Protokoll als PDF…"), [this] { output(Listing::Log, Form::Pdf); });
    add(out, QStringLiteral("Protokoll drucken…"), [this] { output(Listing::Log, Form::Print); });
}

// Returns the open season or, after a refusal, null; every caller returns at once on null, so
// nothing below it needs a season check.
season::SeasonFile* OfficeWindow::needSeason()
{
    if (!season_)
        showRefusal(this, QStringLiteral("Erst eine Saison öffnen oder anlegen (Datei → Neue Saison…)."));
    return season_.get();
}

QString OfficeWindow::league() const
{
    return league_->currentText();
}

// The season is opened into a temporary first, so a failed open leaves season_, fileName_ and the
// title untouched. On success the intake tab gets the new season before the league lists and tabs
// are rebuilt from it.
bool OfficeWindow::openSeason(const QString& fileName)
{
    auto season = std::make_unique<season::SeasonFile>();
    if (!runSeasonAction(this, [&] { season->open(fileName); }))
        return false;
    season_ = std::move(season);
    fileName_ = fileName;
    setWindowTitle(kTitle + QStringLiteral(" – ") + QFileInfo(fileName).fileName());
    intake_->setSeason(season_.get());
    showLeagues();
    refresh();
    return true;
}

void OfficeWindow::showLeagues()
{
    QStringList leagues;
    // If reading the leagues fails the list stays empty, and the combo box and league menu end up
    // empty rather than keeping the old season's leagues.
    runSeasonAction(this, [&] { leagues = season_->leagues(); });
    // Old league actions are removed from the group and deleted so the group and the menu hold
    // only the current season's leagues.
    for (QAction* a : leagueActions_->actions()) {
        leagueActions_->removeAction(a);
        delete a;
    }
    for (const QString& name : leagues) {
        QAction* a = leagueMenu_->addAction(name);
        a->setCheckable(true);
        leagueActions_->addAction(a);
        connect(a, &QAction::triggered, this, [this, name] { league_->setCurrentText(name); });
    }
    // Blocking signals stops clear and addItems from firing currentTextChanged and refreshing once
    // per change; callers such as openSeason call refresh themselves afterwards.
    const QSignalBlocker block(league_);
    league_->clear();
    league_->addItems(leagues);
    // Checks the first action to match the combo box, which shows the first added item after
    // addItems.
    if (!leagueActions_->actions().isEmpty())
        leagueActions_->actions().front()->setChecked(true);
}

// The matches tab is updated even with no season open, receiving a null season, before the early
// return. The log is redrawn for any open season; with no league the table and ranking are cleared
// instead of computed.
void OfficeWindow::refresh()
{
    matches_->show(season_.get(), league());
    if (!season_)
        return;
    const QString name = league();
    runSeasonAction(this, [&] {
        showRows(log_, correctionRows(season::corrections(*season_)));
        if (name.isEmpty()) {
            showRows(table_, {});
            showRows(ranking_, {});
            return;
        }
        // Table and ranking are both built only from approved results under the league's current
        // rules, so deductions or rule changes show up on the next refresh.
        const auto results = season::approvedResults(*season_, name);
        const league::LeagueRules rules = season::leagueRules(*season_, name);
        showRows(table_, league::tableColumns(league::leagueTable(results, rules, season_->teams(name))),
                 league::tableNumberColumns());
        showRows(ranking_, league::rankingColumns(league::playerRanking(results, rules, season_->members())),
                 league::rankingNumberColumns());
    });
}

// The optional plan is read before the season is created; an unreadable plan stops everything, so
// no season file is made. With no plan chosen, plan stays empty.
void OfficeWindow::newSeason()
{
    NewSeasonDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QByteArray plan;
    if (!dialog.planFile().isEmpty()) {
        QFile f(dialog.planFile());
        if (!f.open(QIODevice::ReadOnly))
            return showRefusal(this, QStringLiteral("Den Spielplan „%1“ gibt es nicht, oder er kann nicht gelesen "
                                                    "werden.")
                                         .arg(dialog.planFile()));
        plan = f.readAll();
    }
    QString made;
    // startSeason returns a message, which is shown in the status bar only if the newly made file
    // then opens.
    if (!runSeasonAction(this, [&] {
            made =
                season::startSeason(dialog.seasonFile(), dialog.info(), dialog.klwDatabase(), dialog.planFile(), plan);
        }))
        return;
    if (openSeason(dialog.seasonFile()))
        statusBar()->showMessage(made);
}

void OfficeWindow::chooseSeason()
{
    const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Saison öffnen"), {},
                                                   QStringLiteral("Saisondatei (*.klwliga)"));
    if (!f.isEmpty())
        openSeason(f);
}

// Needs an open season; switching to the intake tab first lets the user see what the intake tab
// does with the paths.
void OfficeWindow::readIn(const QStringList& paths)
{
    if (!needSeason())
        return;
    tabs_->setCurrentWidget(intake_);
    intake_->readIn(paths);
}

void OfficeWindow::chooseFiles()
{
    if (!needSeason())
        return;
    const QStringList files = QFileDialog::getOpenFileNames(
        this, QStringLiteral("Dateien einlesen"), {},
        QStringLiteral("Spielberichte (%1)").arg(intake::incomingFilePatterns().join(QLatin1Char(' '))));
    if (!files.isEmpty())
        readIn(files);
}

void OfficeWindow::chooseFolder()
{
    if (!needSeason())
        return;
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Ordner einlesen"));
    if (!folder.isEmpty())
        readIn({folder});
}

// Any drag carrying URLs is accepted here, even non-local ones; dropEvent does the filtering.
void OfficeWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void OfficeWindow::dropEvent(QDropEvent* event)
{
    QStringList paths;
    // Only local file URLs are kept; if none remain the drop is not accepted and nothing is read
    // in.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    readIn(paths);
}

void OfficeWindow::importPlan()
{
    season::SeasonFile* season = needSeason();
    if (!season)
        return;
    const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Spielplan importieren"), {},
                                                   QStringLiteral("Spielplan (*.csv)"));
    if (f.isEmpty())
        return;
    QFile file(f);
    if (!file.open(QIODevice::ReadOnly))
        return showRefusal(this, QStringLiteral("Den Spielplan „%1“ kann ich nicht lesen.").arg(f));
    QStringList refused;
    // The file is read inside the season action; importFixturesCsv returns the refused lines, and
    // a non-empty list means the plan was not taken over. The tabs are redrawn afterwards either
    // way.
    if (!runSeasonAction(this, [&] { refused = season::importFixturesCsv(*season, file.readAll()); }))
        return;
    if (!refused.isEmpty())
        showRefusal(this, QStringLiteral("Der Spielplan „%1“ wurde nicht übernommen:\n").arg(QFileInfo(f).fileName()) +
                              refused.join(QLatin1Char('\n')));
    refresh();
}

void OfficeWindow::exportPlan()
{
    season::SeasonFile* season = needSeason();
    if (!season)
        return;
    const QString f =
        QFileDialog::getSaveFileName(this, QStringLiteral("Spielplan exportieren"), QStringLiteral("Spielplan.csv"),
                                     QStringLiteral("Spielplan (*.csv)"));
    if (f.isEmpty())
        return;
    QByteArray csv;
    // The file is written only when the plan could be produced, so a failed export creates no
    // file.
    if (runSeasonAction(this, [&] { csv = season::fixturesCsv(season::fixtures(*season)); }))
        writeFile(this, f, csv);
}

void OfficeWindow::exportSeasonData()
{
    season::SeasonFile* season = needSeason();
    if (!season)
        return;
    QString proposed;
    // The proposed name comes from the season info and is put in the season file's folder, e.g.
    // season file "/x/a.klwliga" and proposed "P" give "/x/P".
    if (!runSeasonAction(this, [&] { proposed = season::proposedSeasonDataFileName(season->info()); }))
        return;
    const QString f = QFileDialog::getSaveFileName(this, QStringLiteral("Saisondaten exportieren"),
                                                   QFileInfo(fileName_).dir().filePath(proposed),
                                                   QStringLiteral("Saisondaten (*.klwsaison)"));
    if (f.isEmpty())
        return;
    QString written;
    if (runSeasonAction(this, [&] { written = season::exportSeasonData(*season, f); }))
        statusBar()->showMessage(written);
}

// Rules and teams are read in one action so the dialog never opens with half-loaded data. After
// Speichern the rules are saved first, then each new deduction and withdrawal is added in the
// order entered; the tabs are redrawn even if saving failed.
void OfficeWindow::editRules()
{
    season::SeasonFile* season = needSeason();
    if (!season)
        return;
    const QString name = league();
    if (name.isEmpty())
        return showRefusal(this, QStringLiteral("Diese Saison hat keine Liga."));
    league::LeagueRules rules;
    QStringList teams;
    if (!runSeasonAction(this, [&] {
            rules = season::leagueRules(*season, name);
            teams = season->teams(name);
        }))
        return;
    RulesDialog dialog(name, rules, teams, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    runSeasonAction(this, [&] {
        season::saveLeagueRules(*season, name, dialog.rules());
        for (const league::PointDeduction& d : dialog.newDeductions())
            season::addDeduction(*season, name, d);
        for (const Withdrawal& w : dialog.newWithdrawals())
            season::withdrawTeam(*season, name, w.team, w.date, w.reason);
    });
    refresh();
}

// Needs an open season, since season_ is used without a check; output calls it only after
// needSeason. With association "V", league "L" and label "S", the table gives "V: L – Tabelle,
// Saison S"; the log leaves out the league.
QString OfficeWindow::listingTitle(Listing listing)
{
    const season::SeasonInfo info = season_->info();
    const QString what = listing == Listing::Table     ? QStringLiteral("Tabelle")
                         : listing == Listing::Ranking ? QStringLiteral("Einzelwertung")
                                                       : QStringLiteral("Protokoll der Korrekturen");
    QString title = listing == Listing::Log ? QStringLiteral("%1, Saison %2").arg(what, info.label)
                                            : QStringLiteral("%1 – %2, Saison %3").arg(league(), what, info.label);
    if (!info.association.isEmpty())
        title = info.association + QStringLiteral(": ") + title;
    return title;
}

// Everything is computed before the save dialog, so a failing computation stops before any file is
// chosen. The log needs no league; table and ranking do. Printing skips the file dialog and uses
// the HTML.
void OfficeWindow::output(Listing listing, Form form)
{
    season::SeasonFile* season = needSeason();
    if (!season)
        return;
    const QString name = league();
    if (listing != Listing::Log && name.isEmpty())
        return showRefusal(this, QStringLiteral("Diese Saison hat keine Liga."));
    QByteArray csv;
    QString html;
    if (!runSeasonAction(this, [&] {
            const QString title = listingTitle(listing);
            if (listing == Listing::Log) {
                html = rowsHtml(title, correctionRows(season::corrections(*season)));
                return;
            }
            const auto results = season::approvedResults(*season, name);
            const league::LeagueRules rules = season::leagueRules(*season, name);
            if (listing == Listing::Table) {
                const auto table = league::leagueTable(results, rules, season->teams(name));
                csv = league::tableCsv(table);
                html = QString::fromUtf8(league::tableHtml(title, table));
            } else {
                const auto ranking = league::playerRanking(results, rules, season->members());
                csv = league::rankingCsv(ranking);
                html = QString::fromUtf8(league::rankingHtml(title, ranking));
            }
        }))
        return;
    if (form == Form::Print) {
        printHtml(this, html);
        return;
    }
    // Proposes a name beside the season file: season "Saison.klwliga", league "L" and a ranking
    // PDF give "Saison L Rangliste.pdf"; completeBaseName drops only the last suffix.
    const QString base = QFileInfo(fileName_).completeBaseName() + QLatin1Char(' ') +
                         (listing == Listing::Log ? QStringLiteral("Protokoll") : name) +
                         (listing == Listing::Ranking ? QStringLiteral(" Rangliste") : QString());
    const QString suffix = form == Form::Csv    ? QStringLiteral("csv")
                           : form == Form::Html ? QStringLiteral("html")
                                                : QStringLiteral("pdf");
    const QString f = QFileDialog::getSaveFileName(
        this, QStringLiteral("Speichern unter"), QFileInfo(fileName_).dir().filePath(base + QLatin1Char('.') + suffix),
        QStringLiteral("%1 (*.%2)").arg(suffix.toUpper(), suffix));
    if (f.isEmpty())
        return;
    if (form == Form::Csv)
        writeFile(this, f, csv);
    else if (form == Form::Html)
        writeFile(this, f, html.toUtf8());
    else if (!writePdf(html, f))
        showRefusal(this, QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.").arg(f));
}

}  // namespace klw::office
