/*
 * Keeps the approval state of a season's matches in the season database. A match's current result
 * is its taken record or its stored no-show, with each logged final-score correction replayed over
 * it. A match is approved only without conflicting records and with a result. Once it is approved,
 * a change needs a reason and is logged in the correction table with its old and new text.
 */
#include "season/approval.h"

#include <QRegularExpression>

#include "dbengine/transaction.h"
#include "season/intake_outcome.h"
#include "season/query.h"

namespace klw::season {

namespace {

const QString kFinalScore = QStringLiteral("Endstand");
const QString kNoShow = QStringLiteral("kampflos");

// A match that is not a no-show is stored as an empty text.
QString noShowText(league::NoShow noShow)
{
    switch (noShow) {
    case league::NoShow::Home:
        return QStringLiteral("Heim");
    case league::NoShow::Guest:
        return QStringLiteral("Gast");
    case league::NoShow::None:
        break;
    }
    return {};
}

// Any text other than the two names, the empty text included, reads as no no-show.
league::NoShow noShowOf(const QString& text)
{
    if (text == QLatin1String("Heim"))
        return league::NoShow::Home;
    if (text == QLatin1String("Gast"))
        return league::NoShow::Guest;
    return league::NoShow::None;
}

// "10:6 22:14": games, then sets.
QString scoreText(const std::optional<FinalScore>& s)
{
    if (!s)
        return {};
    return QStringLiteral("%1:%2 %3:%4").arg(s->gamesHome).arg(s->gamesGuest).arg(s->setsHome).arg(s->setsGuest);
}

std::optional<FinalScore> scoreOf(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d+):(\\d+) (\\d+):(\\d+)$"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The text puts games first, but FinalScore starts with the sets: "10:6 22:14" gives sets
    // 22:14 and games 10:6.
    return FinalScore{m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(), m.captured(2).toInt()};
}

Fixture fixtureOf(SeasonFile& season, qint64 fixtureId)
{
    // Scans the fixtures in turn, and a fixture id missing from the plan throws.
    for (const Fixture& f : fixtures(season)) {
        if (f.id == fixtureId)
            return f;
    }
    throw SeasonError(QStringLiteral("Diese Begegnung gibt es im Spielplan nicht."));
}

QString matchName(const Fixture& f)
{
    // The two-argument arg fills %3 with the home team and %4 with the guest.
    return QStringLiteral("%1, %2. Spieltag: %3 – %4").arg(f.league).arg(f.matchDay).arg(f.home, f.guest);
}

league::NoShow storedNoShow(SeasonFile& season, qint64 fixtureId)
{
    return noShowOf(
        firstValue(season.db(), QStringLiteral("select kampflos from begegnung where id = ?"), {fixtureId}).toString());
}

bool inConflict(SeasonFile& season, qint64 fixtureId)
{
    return !firstValue(season.db(),
                       QStringLiteral("select 1 from eingang where begegnung_id = ? and ergebnis = 'Widerspruch'"),
                       {fixtureId})
                .isNull();
}

// The match's result as it stands: the taken records or the no-show, then each logged
// correction in turn.
std::optional<league::MatchResult> currentResult(SeasonFile& season, const Fixture& f)
{
    // A no-show without a taken record still gives a result, with an empty record.
    league::MatchResult result;
    result.noShow = storedNoShow(season, f.id);
    if (const auto record = takenRecord(season, f.id))
        result.record = *record;
    else if (result.noShow == league::NoShow::None)
        return std::nullopt;
    // League, match day and teams always come from the fixture, even where a record names others.
    result.record.league = f.league;
    result.record.matchDay = QString::number(f.matchDay);
    result.record.homeTeam = f.home;
    result.record.guestTeam = f.guest;
    run(season.db(), QStringLiteral("select feld, neu from korrektur where begegnung_id = ? order by id"), {f.id},
        [&](const db::PreparedStatement& s) {
            // Only final-score corrections are replayed; a no-show change is already in the
            // begegnung row. Each row overwrites the last, so the latest correction wins. A new
            // text that does not match the form clears the totals.
            if (s.column(0).toString() == kFinalScore)
                result.record.totals = scoreOf(s.column(1).toString());
        });
    return result;
}

void logCorrection(SeasonFile& season, qint64 fixtureId, const QString& field, const QString& reason,
                   const QString& oldValue, const QString& newValue, const QDateTime& now)
{
    // The reason is stored trimmed, with the time to the millisecond.
    run(season.db(),
        QStringLiteral(
            "insert into korrektur (zeitpunkt, begegnung_id, feld, grund, alt, neu) values (?, ?, ?, ?, ?, ?)"),
        {now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), fixtureId, field, reason.trimmed(), oldValue,
         newValue});
}

void needReason(const QString& reason, const Fixture& f)
{
    if (reason.trimmed().isEmpty())
        throw SeasonError(
            QStringLiteral("Die Begegnung %1 ist freigegeben: eine Korrektur braucht einen Grund.").arg(matchName(f)));
}

}  // namespace

bool isApproved(SeasonFile& season, qint64 fixtureId)
{
    return !firstValue(season.db(), QStringLiteral("select 1 from freigabe where begegnung_id = ?"), {fixtureId})
                .isNull();
}

QString matchStateName(MatchState state)
{
    switch (state) {
    // Missing, and any value outside the enum, ends at "Ergebnis fehlt".
    case MatchState::Missing:
        break;
    case MatchState::ReadIn:
        return QStringLiteral("eingelesen");
    case MatchState::Checked:
        return QStringLiteral("geprüft");
    case MatchState::Approved:
        return QStringLiteral("freigegeben");
    }
    return QStringLiteral("Ergebnis fehlt");
}

MatchState matchState(SeasonFile& season, qint64 fixtureId)
{
    // The checks run in this order: approved, then checked, then read in. A no-show without any
    // record and without a conflict counts as checked.
    if (isApproved(season, fixtureId))
        return MatchState::Approved;
    if (!inConflict(season, fixtureId) && currentResult(season, fixtureOf(season, fixtureId)))
        return MatchState::Checked;
    const bool anyRecord =
        !firstValue(season.db(), QStringLiteral("select 1 from eingang where begegnung_id = ?"), {fixtureId}).isNull();
    return anyRecord ? MatchState::ReadIn : MatchState::Missing;
}

void approveMatch(SeasonFile& season, qint64 fixtureId, const QDateTime& now)
{
    const Fixture f = fixtureOf(season, fixtureId);
    if (isApproved(season, fixtureId))
        throw SeasonError(QStringLiteral("Die Begegnung %1 ist schon freigegeben.").arg(matchName(f)));
    if (inConflict(season, fixtureId))
        throw SeasonError(QStringLiteral("Die Datensätze der Begegnung %1 widersprechen sich; erst klären, dann "
                                         "freigeben.")
                              .arg(matchName(f)));
    if (!currentResult(season, f))
        throw SeasonError(QStringLiteral("Für die Begegnung %1 liegt kein Ergebnis vor.").arg(matchName(f)));
    // The insert is the only write, so the transaction covers just the approval row.
    db::Transaction t(season.db());
    run(season.db(), QStringLiteral("insert into freigabe (begegnung_id, freigegeben) values (?, ?)"),
        {fixtureId, now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))});
    t.commit();
}

int approveAll(SeasonFile& season, const QDateTime& now)
{
    int approved = 0;
    for (const Fixture& f : fixtures(season)) {
        // These are the same three conditions that approveMatch rejects, so no match here makes it
        // throw. Each approval commits on its own.
        if (isApproved(season, f.id) || inConflict(season, f.id) || !currentResult(season, f))
            continue;
        approveMatch(season, f.id, now);
        ++approved;
    }
    return approved;
}

void setNoShow(SeasonFile& season, qint64 fixtureId, league::NoShow noShow, const QString& reason, const QDateTime& now)
{
    const Fixture f = fixtureOf(season, fixtureId);
    const bool locked = isApproved(season, fixtureId);
    // A change to an approved match needs its reason before anything is read or written.
    if (locked)
        needReason(reason, f);
    const league::NoShow before = storedNoShow(season, fixtureId);
    // Clearing the no-show of an approved match that has no taken record would leave it without a
    // result, so this is refused.
    if (locked && noShow == league::NoShow::None && !takenRecord(season, fixtureId))
        throw SeasonError(
            QStringLiteral("Die Begegnung %1 hat keinen Spielbericht; sie bleibt kampflos.").arg(matchName(f)));
    db::Transaction t(season.db());
    run(season.db(), QStringLiteral("update begegnung set kampflos = ? where id = ?"), {noShowText(noShow), fixtureId});
    // An open match is changed without a log entry.
    if (locked)
        logCorrection(season, fixtureId, kNoShow, reason, noShowText(before), noShowText(noShow), now);
    t.commit();
}

void correctFinalScore(SeasonFile& season, qint64 fixtureId, const FinalScore& score, const QString& reason,
                       const QDateTime& now)
{
    const Fixture f = fixtureOf(season, fixtureId);
    if (!isApproved(season, fixtureId))
        throw SeasonError(QStringLiteral("Die Begegnung %1 ist nicht freigegeben: ihr Endstand kommt aus dem "
                                         "Spielbericht.")
                              .arg(matchName(f)));
    needReason(reason, f);
    // The old value is the result as corrected so far; with no result it is logged empty. The
    // record itself stays as it is, and currentResult replays the new log row.
    const auto before = currentResult(season, f);
    db::Transaction t(season.db());
    logCorrection(season, fixtureId, kFinalScore, reason, before ? scoreText(before->record.totals) : QString(),
                  scoreText(score), now);
    t.commit();
}

std::vector<Correction> corrections(SeasonFile& season)
{
    std::vector<Correction> log;
    run(season.db(), QStringLiteral("select zeitpunkt, begegnung_id, feld, grund, alt, neu from korrektur order by id"),
        {}, [&](const db::PreparedStatement& s) {
            log.push_back(
                Correction{QDateTime::fromString(s.column(0).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                           s.column(1).toLongLong(),
                           {},
                           s.column(2).toString(),
                           s.column(3).toString(),
                           s.column(4).toString(),
                           s.column(5).toString()});
        });
    // The match names are filled after the query has run. A logged fixture that is gone from the
    // plan makes fixtureOf throw.
    for (Correction& c : log)
        c.match = matchName(fixtureOf(season, c.fixtureId));
    return log;
}

std::vector<league::MatchResult> approvedResults(SeasonFile& season, const QString& league)
{
    std::vector<league::MatchResult> results;
    for (const Fixture& f : fixtures(season, league)) {
        if (!isApproved(season, f.id))
            continue;
        // An approved match always had a result when it was approved, but the check is made again
        // here.
        if (auto result = currentResult(season, f))
            results.push_back(*result);
    }
    return results;
}

std::vector<Fixture> openMatches(SeasonFile& season, const QDate& today)
{
    std::vector<Fixture> open;
    for (const Fixture& f : fixtures(season)) {
        // A fixture without a valid date is never open. Only dates strictly before today count,
        // and approval plays no part.
        if (f.date.isValid() && f.date < today && !currentResult(season, f))
            open.push_back(f);
    }
    return open;
}

}  // namespace klw::season
