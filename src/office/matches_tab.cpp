/*
 * Shows one league's fixtures with their state, marks overdue ones in dark red, and carries out
 * the official's decisions on the selected fixture. show() is the single refresh: it stores the
 * season, league and date, then rebuilds fixtures_ and the table. Each action that succeeds goes
 * through changed(), which calls show() again with the stored values and emits seasonChanged.
 * Table row r stands for fixtures_[r], and currentFixture relies on this.
 */
#include "office/matches_tab.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "league/match_result.h"
#include "office/correction_dialog.h"
#include "office/named_button.h"
#include "office/season_action.h"
#include "office/text_rows.h"
#include "season/approval.h"
#include "season/league_rules.h"

namespace klw::office {

namespace {

// One multi-arg call substitutes both team names in a single pass. The text labels the no-show
// choice and the correction dialog.
QString matchText(const season::Fixture& f)
{
    return QStringLiteral("%1, %2. Spieltag: %3 – %4").arg(f.league).arg(f.matchDay).arg(f.home, f.guest);
}

}  // namespace

MatchesTab::MatchesTab(QWidget* parent)
    : QWidget(parent),
      overdue_(new QLabel),
      list_(newTextTable(QStringLiteral("Begegnungen"))),
      approve_(namedButton(QStringLiteral("&Freigeben"), QStringLiteral("Freigeben"))),
      approveAll_(namedButton(QStringLiteral("&Alle geprüften freigeben"), QStringLiteral("Alle geprüften freigeben"))),
      noShow_(namedButton(QStringLiteral("&Kampflos…"), QStringLiteral("Kampflos"))),
      correct_(namedButton(QStringLiteral("K&orrigieren…"), QStringLiteral("Korrigieren")))
{
    overdue_->setObjectName(QStringLiteral("Überfällige Begegnungen"));
    overdue_->setAccessibleName(QStringLiteral("Überfällige Begegnungen"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {approve_, approveAll_, noShow_, correct_})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(overdue_);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    connect(approve_, &QPushButton::clicked, this, &MatchesTab::approveCurrent);
    connect(approveAll_, &QPushButton::clicked, this, &MatchesTab::approveAllChecked);
    connect(noShow_, &QPushButton::clicked, this, &MatchesTab::noShowCurrent);
    connect(correct_, &QPushButton::clicked, this, &MatchesTab::correctCurrent);
}

void MatchesTab::show(season::SeasonFile* season, const QString& league, const QDate& today)
{
    season_ = season;
    league_ = league;
    today_ = today;
    // Cleared first, so a failed read leaves no fixture that an action could pick.
    fixtures_.clear();
    QList<QStringList> rows{{QStringLiteral("Spieltag"), QStringLiteral("Datum"), QStringLiteral("Heim"),
                             QStringLiteral("Gast"), QStringLiteral("Stand")}};
    QList<qint64> overdue;
    runSeasonAction(this, [&] {
        // Without a season or league, only the header row is shown.
        if (!season_ || league_.isEmpty())
            return;
        fixtures_ = season::fixtures(*season_, league_);
        // The overdue matches cover the whole season. Only ids found in this league's fixtures_
        // are marked below.
        for (const season::Fixture& f : season::openMatches(*season_, today_))
            overdue << f.id;
        for (const season::Fixture& f : fixtures_)
            rows << QStringList{QString::number(f.matchDay),
                                f.date.isValid() ? season::germanDateText(f.date) : QString(), f.home, f.guest,
                                season::matchStateName(season::matchState(*season_, f.id))};
    });
    // A read that fails partway leaves the rows and fixtures_ out of step. For example, 10
    // fixtures with a failure after 4 rows gives 5 rows, and 5 - 1 = 4 ≠ 10. Clearing fixtures_
    // then makes currentFixture return nullptr instead of a wrong fixture.
    if (rows.size() - 1 != qsizetype(fixtures_.size()))
        fixtures_.clear();
    const int current = list_->currentRow();
    showRows(list_, rows, {true, false, false, false, false});
    int overdueHere = 0;
    // Row r is coloured by fixtures_[r]'s id. Every cell gets the colour and the tooltip.
    for (int r = 0; r < int(fixtures_.size()); ++r) {
        if (!overdue.contains(fixtures_[size_t(r)].id))
            continue;
        ++overdueHere;
        for (int c = 0; c < list_->columnCount(); ++c) {
            list_->item(r, c)->setForeground(QBrush(Qt::darkRed));
            list_->item(r, c)->setToolTip(QStringLiteral("Der Spieltag ist vorbei, das Ergebnis fehlt."));
        }
    }
    // The label is emptied when no fixture of this league is overdue.
    overdue_->setText(overdueHere
                          ? QStringLiteral("%1 Begegnungen nach ihrem Spieltag ohne Ergebnis (rot).").arg(overdueHere)
                          : QString());
    if (current >= 0 && current < list_->rowCount())
        list_->selectRow(current);
}

const season::Fixture* MatchesTab::currentFixture() const
{
    const int row = list_->currentRow();
    // currentRow alone is not enough; an empty selection also means no fixture.
    if (row < 0 || row >= int(fixtures_.size()) || list_->selectedItems().isEmpty())
        return nullptr;
    return &fixtures_[size_t(row)];
}

void MatchesTab::changed()
{
    show(season_, league_, today_);
    emit seasonChanged();
}

void MatchesTab::approveCurrent()
{
    const season::Fixture* f = currentFixture();
    if (!f)
        return showRefusal(this, QStringLiteral("Bitte zuerst eine Begegnung auswählen."));
    if (runSeasonAction(this, [&] { season::approveMatch(*season_, f->id); }))
        changed();
}

void MatchesTab::approveAllChecked()
{
    // Without a season the button does nothing.
    if (!season_)
        return;
    int approved = 0;
    // approveAll returns how many matches it approved. The count is shown only after the table has
    // been refreshed.
    if (!runSeasonAction(this, [&] { approved = season::approveAll(*season_); }))
        return;
    changed();
    QMessageBox::information(this, QStringLiteral("KLW Liga"),
                             QStringLiteral("%1 Begegnungen freigegeben.").arg(approved));
}

void MatchesTab::noShowCurrent()
{
    const season::Fixture* f = currentFixture();
    if (!f)
        return showRefusal(this, QStringLiteral("Bitte zuerst eine Begegnung auswählen."));
    // The fixture is copied because f points into fixtures_, and a refresh during the dialogs'
    // event loops would replace that vector.
    const season::Fixture fixture = *f;
    const QStringList choices{QStringLiteral("%1 nicht angetreten").arg(fixture.home),
                              QStringLiteral("%1 nicht angetreten").arg(fixture.guest),
                              QStringLiteral("Beide angetreten (zurücknehmen)")};
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(this, QStringLiteral("Kampflos"), matchText(fixture), choices, 0, false, &ok);
    if (!ok)
        return;
    // The first choice maps to Home and the second to Guest. Anything else, which can only be the
    // third entry, maps to None and takes back an earlier no-show.
    const league::NoShow noShow = chosen == choices[0]   ? league::NoShow::Home
                                  : chosen == choices[1] ? league::NoShow::Guest
                                                         : league::NoShow::None;
    QString reason;
    bool approved = false;
    // Only an approved match asks for a reason; an unapproved one passes an empty reason.
    if (!runSeasonAction(this, [&] { approved = season::isApproved(*season_, fixture.id); }))
        return;
    if (approved) {
        reason = QInputDialog::getText(this, QStringLiteral("Grund der Korrektur"),
                                       QStringLiteral("Die Begegnung ist freigegeben. Grund der Korrektur:"),
                                       QLineEdit::Normal, {}, &ok);
        // Cancelling the reason dialog abandons the whole no-show change.
        if (!ok)
            return;
    }
    if (runSeasonAction(this, [&] { season::setNoShow(*season_, fixture.id, noShow, reason); }))
        changed();
}

void MatchesTab::correctCurrent()
{
    const season::Fixture* f = currentFixture();
    if (!f)
        return showRefusal(this, QStringLiteral("Bitte zuerst eine Begegnung auswählen."));
    const season::Fixture fixture = *f;
    // If no approved result matches, the dialog starts from a default-constructed FinalScore.
    FinalScore current;
    bool approved = false;
    if (!runSeasonAction(this, [&] {
            approved = season::isApproved(*season_, fixture.id);
            const league::LeagueRules rules = season::leagueRules(*season_, fixture.league);
            // The approved result is found by match day, compared as text, together with both team
            // names. If several results match, the last one wins. Its score is the one counted
            // under the league's rules.
            for (const league::MatchResult& r : season::approvedResults(*season_, fixture.league)) {
                if (r.record.matchDay == QString::number(fixture.matchDay) && r.record.homeTeam == fixture.home &&
                    r.record.guestTeam == fixture.guest)
                    current = league::countedScore(r, rules);
            }
        }))
        return;
    // The approval state is read together with the score, so the refusal comes after that read.
    if (!approved)
        return showRefusal(this, QStringLiteral("Korrigieren lässt sich nur eine freigegebene Begegnung."));
    CorrectionDialog dialog(matchText(fixture), current, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog's score and reason are read while the season action runs.
    if (runSeasonAction(this,
                        [&] { season::correctFinalScore(*season_, fixture.id, dialog.score(), dialog.reason()); }))
        changed();
}

}  // namespace klw::office
