/*
 * Runs the intake tab: files pass through season::takeIncomingPath, each record they yield becomes
 * a Line in lines_, and the table shows lines_ in order with outcome and reason. lines_ is the
 * tab's only store. setSeason seeds it with the waiting records, readIn appends to it,
 * updateFromSeason refreshes the outcomes from the season, and showLines redraws it while keeping
 * the selected row. currentLine indexes lines_ by table row, so the rows must stay in lines_
 * order. Assigning and settling act on the selected line, refresh the list and emit seasonChanged.
 */
#include "office/intake_tab.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "intake/incoming.h"
#include "office/conflict_dialog.h"
#include "office/named_button.h"
#include "office/new_members_panel.h"
#include "office/season_action.h"
#include "office/text_rows.h"
#include "season/fixtures.h"
#include "season/new_members.h"
#include "sheet/database_failure.h"

namespace klw::office {

namespace {

// A path that is not a directory passes through unchanged. A directory contributes only its own
// top-level files that match the intake patterns, sorted by name, without descending into
// subfolders.
QStringList filesOf(const QStringList& paths)
{
    QStringList files;
    for (const QString& path : paths) {
        if (!QFileInfo(path).isDir()) {
            files << path;
            continue;
        }
        const QDir dir(path);
        for (const QString& name : dir.entryList(intake::incomingFilePatterns(), QDir::Files, QDir::Name))
            files << dir.filePath(name);
    }
    return files;
}

// The last arg call fills %3, %4 and %5 in one pass, so a team name containing a percent sign is
// not substituted again. The text is also the lookup key in assignCurrent.
QString fixtureText(const season::Fixture& f)
{
    return QStringLiteral("%1, %2. Spieltag (%3): %4 – %5")
        .arg(f.league)
        .arg(f.matchDay)
        .arg(f.date.isValid() ? season::germanDateText(f.date) : QStringLiteral("ohne Datum"), f.home, f.guest);
}

}  // namespace

IntakeTab::IntakeTab(QWidget* parent)
    : QWidget(parent),
      list_(newTextTable(QStringLiteral("Eingang"))),
      assign_(namedButton(QStringLiteral("&Zuordnen…"), QStringLiteral("Zuordnen"))),
      settle_(namedButton(QStringLiteral("&Widerspruch klären…"), QStringLiteral("Widerspruch klären"))),
      newMembers_(new NewMembersPanel)
{
    list_->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(assign_);
    buttons->addWidget(settle_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    layout->addWidget(newMembers_);
    // The buttons depend on the selected line's outcome, so every selection change re-checks them.
    connect(list_, &QTableWidget::itemSelectionChanged, this, &IntakeTab::updateButtons);
    connect(assign_, &QPushButton::clicked, this, &IntakeTab::assignCurrent);
    connect(settle_, &QPushButton::clicked, this, &IntakeTab::settleCurrent);
    // A confirmed member lets the results held for its pass number count.
    connect(newMembers_, &NewMembersPanel::seasonChanged, this, [this] {
        updateFromSeason();
        showLines();
        emit seasonChanged();
    });
    // Draws the header and disables both buttons before any season is set.
    showLines();
}

void IntakeTab::setSeason(season::SeasonFile* season)
{
    season_ = season;
    // Clearing here means lines from the previous season never mix with the new one's. The waiting
    // records become the top of the list, and later reads append below them.
    lines_.clear();
    // What earlier sessions left for the official comes first: records held for assignment
    // and records in conflict.
    if (season_) {
        runSeasonAction(this, [&] {
            for (const season::WaitingRecord& waiting : season::waitingRecords(*season_))
                lines_.push_back(Line{waiting.fileName, waiting.outcome});
        });
    }
    newMembers_->setSeason(season_);
    showLines();
}

void IntakeTab::readIn(const QStringList& paths)
{
    // Reading needs an open season.
    if (!season_)
        return showRefusal(this, QStringLiteral("Erst eine Saison öffnen oder anlegen."));
    const QStringList files = filesOf(paths);
    if (files.isEmpty())
        return showRefusal(this,
                           QStringLiteral("Dort liegt weder eine Ergebnisdatei noch ein Scan noch eine Mail (%1).")
                               .arg(intake::incomingFilePatterns().join(QStringLiteral(", "))));
    // The progress dialog appears only for two or more files; a single file is read without one.
    std::unique_ptr<QProgressDialog> progress;
    if (files.size() > 1) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("Dateien werden eingelesen …"),
                                                     QStringLiteral("Abbrechen"), 0, int(files.size()), this);
        progress->setWindowTitle(QStringLiteral("Einlesen"));
        progress->setObjectName(QStringLiteral("Einlesen"));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
    }
    for (int i = 0; i < files.size(); ++i) {
        if (progress) {
            // setValue(i) runs before file i, so the bar shows how many files are done. With
            // window modality and a minimum duration of 0, the dialog shows at once. Because
            // setValue processes events for a modal dialog, a click on Cancel can be seen by
            // wasCanceled. The file being read still finishes, and files read before the cancel
            // stay in the season.
            progress->setValue(i);
            progress->setLabelText(
                QStringLiteral("%1 von %2: %3").arg(i + 1).arg(files.size()).arg(QFileInfo(files[i]).fileName()));
            if (progress->wasCanceled())
                break;
        }
        readFile(files[i]);
    }
    // Setting the maximum lets the dialog close itself through QProgressDialog's default
    // auto-close.
    if (progress)
        progress->setValue(int(files.size()));
    // Earlier lines may have changed outcome because of the new records. Mails may also have
    // brought new members, so the panel reloads too.
    updateFromSeason();
    showLines();
    newMembers_->reload();
    emit seasonChanged();
}

void IntakeTab::readFile(const QString& path)
{
    std::vector<season::IntakeLine> lines;
    // Any failure while reading a file becomes a single Refused line named after the file, with
    // both ids 0. A zero receivedId makes updateFromSeason leave that line alone.
    const auto refused = [&](const QString& reason) {
        lines = {{QFileInfo(path).fileName(), season::RecordOutcome{season::Outcome::Refused, reason, 0, 0}}};
    };
    try {
        // One file can yield several lines, one per record it held.
        lines = season::takeIncomingPath(*season_, path);
    } catch (const season::SeasonError& e) {
        refused(e.message());
    } catch (const std::exception& e) {
        refused(failureText(e));
    }
    for (const season::IntakeLine& line : lines)
        lines_.push_back({line.name, line.outcome});
}

void IntakeTab::updateFromSeason()
{
    runSeasonAction(this, [&] {
        for (Line& l : lines_) {
            // A line with receivedId 0 has no record in the season to look up. AlreadyThere lines
            // keep the outcome they had when they were read.
            if (l.outcome.receivedId == 0 || l.outcome.outcome == season::Outcome::AlreadyThere)
                continue;
            // When the season reports no outcome for the id, the line keeps its old one.
            if (const auto now = season::receivedOutcome(*season_, l.outcome.receivedId))
                l.outcome = *now;
        }
    });
}

void IntakeTab::showLines()
{
    // showRows rebuilds the table and loses the selection, so the row is remembered and selected
    // again if it still exists.
    const int current = list_->currentRow();
    QList<QStringList> rows{{QStringLiteral("Datei"), QStringLiteral("Ergebnis"), QStringLiteral("Grund")}};
    for (const Line& line : lines_)
        rows << QStringList{line.file, season::outcomeName(line.outcome.outcome), line.outcome.reason};
    showRows(list_, rows);
    if (current >= 0 && current < list_->rowCount())
        list_->selectRow(current);
    updateButtons();
}

const IntakeTab::Line* IntakeTab::currentLine() const
{
    const int row = list_->currentRow();
    // currentRow can still point at a row when nothing is selected, so an empty selection also
    // counts as no line.
    if (row < 0 || row >= int(lines_.size()) || list_->selectedItems().isEmpty())
        return nullptr;
    return &lines_[size_t(row)];
}

void IntakeTab::updateButtons()
{
    const Line* line = currentLine();
    // Assigning is offered only for Unassigned records, and settling only for Conflict records.
    assign_->setEnabled(line && line->outcome.outcome == season::Outcome::Unassigned);
    settle_->setEnabled(line && line->outcome.outcome == season::Outcome::Conflict);
}

void IntakeTab::assignCurrent()
{
    const Line* line = currentLine();
    if (!season_ || !line)
        return;
    // The id is copied because line points into lines_, and readIn or showLines may change lines_
    // while the dialog's event loop runs.
    const qint64 receivedId = line->outcome.receivedId;
    std::vector<season::Fixture> fixtures;
    if (!runSeasonAction(this, [&] { fixtures = season::fixtures(*season_); }))
        return;
    QStringList choices;
    for (const season::Fixture& f : fixtures)
        choices << fixtureText(f);
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(this, QStringLiteral("Zuordnen"),
                              QStringLiteral("Zu welcher Begegnung gehört der Spielbericht?"), choices, 0, false, &ok);
    // Cancelling, or an empty choice such as when there are no fixtures, ends here.
    if (!ok || !choices.contains(chosen))
        return;
    // The choice is mapped back by its text. If two fixtures have the same text, the first one is
    // used.
    const qint64 fixtureId = fixtures[size_t(choices.indexOf(chosen))].id;
    if (!runSeasonAction(this, [&] { season::assignRecord(*season_, receivedId, fixtureId); }))
        return;
    updateFromSeason();
    showLines();
    emit seasonChanged();
}

void IntakeTab::settleCurrent()
{
    const Line* line = currentLine();
    if (!season_ || !line)
        return;
    // The conflicting records are looked up by the line's fixture, not by its own record.
    const qint64 fixtureId = line->outcome.fixtureId;
    std::vector<season::ConflictingRecord> records;
    if (!runSeasonAction(this, [&] { records = season::conflictingRecords(*season_, fixtureId); }))
        return;
    ConflictDialog dialog(records, this);
    // A kept id of 0 means no record was chosen, so an accepted dialog without a choice changes
    // nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.keptReceivedId() == 0)
        return;
    // The list is refreshed even when settling failed, so it shows the season as it now stands.
    // seasonChanged is emitted only on success.
    const bool settled = runSeasonAction(this, [&] { season::settleConflict(*season_, dialog.keptReceivedId()); });
    updateFromSeason();
    showLines();
    if (settled)
        emit seasonChanged();
}

}  // namespace klw::office
