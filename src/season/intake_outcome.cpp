/*
 * Decides what becomes of each match record that comes in, whether from a result file or a QR
 * code, and keeps that decision in the table eingang. An unreadable record is refused. A record
 * that no single fixture fits stays unassigned. A fitting record is held when its match is
 * approved or a league check fails, is in conflict when it disagrees with a record already kept
 * for the fixture, and is taken otherwise. Each stored row carries a SHA-256 of its source and
 * content, so a record that arrives again is recognised rather than stored twice, and held rows
 * can be checked again later. The public functions then let a record be assigned by hand, settle a
 * conflict, and read the stored state back.
 */
#include "season/intake_outcome.h"

#include "season/new_members.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "dbengine/transaction.h"
#include "league/checks.h"
#include "output/qr_record.h"
#include "output/result_record.h"
#include "season/fixtures.h"
#include "season/league_rules.h"
#include "season/new_members.h"
#include "season/query.h"

namespace klw::season {

namespace {

// These two names are what the column quelle holds; readStored chooses the parser by them.
const QString kResultFile = QStringLiteral("Ergebnisdatei");
const QString kQrCode = QStringLiteral("QR-Code");
// The reason that settleConflict writes. Both takeRecords and recheckHeldRecords compare against
// it so that a discarded record is never checked again.
const QString kSetAside = QStringLiteral("Im Widerspruch vom Ligaleiter verworfen.");

// Any source other than a result file counts as a QR code.
QString sourceName(intake::RecordSource source)
{
    return source == intake::RecordSource::ResultFile ? kResultFile : kQrCode;
}

RecordRead readStored(const QString& source, const QByteArray& content)
{
    return source == kResultFile ? readResultRecord(content) : readCompactRecord(content);
}

// When the read name may be cut short, it must be a non-empty prefix of the fixture's name,
// ignoring case, so "Blau" fits "Blau-Weiß II". Otherwise the names must be equal, ignoring case
// and the spaces around the read one.
bool nameFits(const QString& read, bool maybeShortened, const QString& name)
{
    const QString r = read.trimmed();
    if (maybeShortened)
        return !r.isEmpty() && name.startsWith(r, Qt::CaseInsensitive);
    return r.compare(name, Qt::CaseInsensitive) == 0;
}

// How many of the record's pass numbers belong to the fixture's two teams.
int membersOfTeams(const MatchRecord& record, const Fixture& fixture, const league::Members& members)
{
    // Positions 0 to 5 are checked against the home team and the rest against the guest team.
    int count = 0;
    for (size_t i = 0; i < record.passNumbers.size(); ++i) {
        const auto member = members.constFind(record.passNumbers[i].trimmed());
        if (member != members.cend() && member->team == (i < 6 ? fixture.home : fixture.guest))
            ++count;
    }
    return count;
}

struct Match {
    std::optional<Fixture> fixture;
    QString reason;  // why none fits
};

// A record with no match day fits every day. A match day that is not a number becomes 0, which no
// stored fixture has, so such a record fits none.
Match matchFixture(SeasonFile& season, const MatchRecord& record)
{
    std::vector<Fixture> candidates;
    for (const Fixture& f : fixtures(season)) {
        if (nameFits(record.league, record.leagueMaybeShortened, f.league) &&
            (record.matchDay.trimmed().isEmpty() || record.matchDay.trimmed().toInt() == f.matchDay) &&
            nameFits(record.homeTeam, record.homeTeamMaybeShortened, f.home) &&
            nameFits(record.guestTeam, record.guestTeamMaybeShortened, f.guest))
            candidates.push_back(f);
    }
    const QString match = QStringLiteral("%1, %2. Spieltag, %3 – %4")
                              .arg(record.league, record.matchDay, record.homeTeam, record.guestTeam);
    if (candidates.empty())
        return {std::nullopt, QStringLiteral("Keine Begegnung des Spielplans passt (%1).").arg(match)};
    if (candidates.size() == 1)
        return {candidates.front(), {}};
    // Ties are broken by how many pass numbers belong to each candidate's own two teams.
    const league::Members members = season.members();
    int best = -1;
    int bestCount = 0;
    // The best candidate so far is swapped to the front, and bestCount counts the candidates that
    // share its score. Counts 5, 3 pick the first; counts 3, 5, 5 leave two tied, so no fixture is
    // chosen.
    for (size_t i = 0; i < candidates.size(); ++i) {
        const int n = membersOfTeams(record, candidates[i], members);
        if (n > best) {
            best = n;
            bestCount = 1;
            std::swap(candidates[i], candidates[0]);
        } else if (n == best) {
            ++bestCount;
        }
    }
    if (bestCount == 1)
        return {candidates.front(), {}};
    return {std::nullopt, QStringLiteral("Mehrere Begegnungen des Spielplans passen (%1).").arg(match)};
}

QString score(int a, int b)
{
    return QStringLiteral("%1:%2").arg(a).arg(b);
}

// Where a result file and a scan of one match disagree, in the fields both know. The scan's
// totals come from the singles only; the result file's may add the doubles.
QStringList disagreements(const MatchRecord& file, const MatchRecord& scan, const league::LeagueRules& rules)
{
    QStringList found;
    // The twelve positions: home players first, then guests.
    static const char* const kRows[12] = {"H1", "H2", "H3", "H4", "H5", "H6", "G1", "G2", "G3", "G4", "G5", "G6"};
    for (size_t i = 0; i < 12; ++i) {
        // Points are compared only where both pass numbers agree and both records carry a value.
        if (file.passNumbers[i].trimmed() != scan.passNumbers[i].trimmed())
            found << QStringLiteral("Passnummer %1 (%2 / %3)")
                         .arg(QLatin1String(kRows[i]), file.passNumbers[i], scan.passNumbers[i]);
        else if (file.points[i] && scan.points[i] && *file.points[i] != *scan.points[i])
            found << QStringLiteral("Punkte %1 (%2 / %3)")
                         .arg(QLatin1String(kRows[i]))
                         .arg(*file.points[i])
                         .arg(*scan.points[i]);
    }
    if (file.totals && scan.totals) {
        // Games beyond 16 count as doubles. With 18 games per match, doubles = 2, so the file may
        // show up to 2 more games and up to 4 more sets per side than the scan: a scan of 10:6
        // games agrees with a file of 11:7.
        const int doubles = std::max(0, rules.gamesPerMatch - 16);
        const FinalScore& f = *file.totals;
        const FinalScore& s = *scan.totals;
        const auto within = [](int total, int singles, int extra) {
            return total >= singles && total <= singles + extra;
        };
        if (!within(f.gamesHome, s.gamesHome, doubles) || !within(f.gamesGuest, s.gamesGuest, doubles) ||
            !within(f.setsHome, s.setsHome, 2 * doubles) || !within(f.setsGuest, s.setsGuest, 2 * doubles))
            found << QStringLiteral("Endstand (%1 %2 / %3 %4)")
                         .arg(score(f.gamesHome, f.gamesGuest), score(f.setsHome, f.setsGuest),
                              score(s.gamesHome, s.gamesGuest), score(s.setsHome, s.setsGuest));
    }
    return found;
}

struct Stored {
    qint64 id = 0;
    QString source;
    QByteArray content;
    QString outcome;
};

// Only rows that are taken or in conflict for the fixture, in order of arrival.
std::vector<Stored> recordsOf(SeasonFile& season, qint64 fixtureId)
{
    std::vector<Stored> list;
    run(season.db(),
        QStringLiteral("select id, quelle, inhalt, ergebnis from eingang where begegnung_id = ? and ergebnis in "
                       "('übernommen', 'Widerspruch') order by id"),
        {fixtureId}, [&](const db::PreparedStatement& s) {
            list.push_back(
                {s.column(0).toLongLong(), s.column(1).toString(), s.column(2).toByteArray(), s.column(3).toString()});
        });
    return list;
}

bool approved(SeasonFile& season, qint64 fixtureId)
{
    return !firstValue(season.db(), QStringLiteral("select 1 from freigabe where begegnung_id = ?"), {fixtureId})
                .isNull();
}

// What a record that fits the fixture becomes: held when a check fails or the match is
// approved, in conflict when it disagrees with a record already there, else taken.
RecordOutcome place(SeasonFile& season, const Fixture& fixture, const QString& source, const RecordRead& read)
{
    RecordOutcome o;
    o.fixtureId = fixture.id;
    if (approved(season, fixture.id)) {
        o.reason = QStringLiteral("Die Begegnung %1 – %2 (%3. Spieltag) ist schon freigegeben; ändern lässt sie sich "
                                  "nur mit einer Korrektur.")
                       .arg(fixture.home, fixture.guest)
                       .arg(fixture.matchDay);
        return o;
    }
    const league::LeagueRules rules = leagueRules(season, fixture.league);
    // The checks compare the players' teams with the fixture's names, which a QR code may
    // carry cut short.
    RecordRead named = read;
    if (named.record) {
        named.record->league = fixture.league;
        named.record->homeTeam = fixture.home;
        named.record->guestTeam = fixture.guest;
    }
    const QStringList reasons = league::checkRead(named, rules, season.members());
    if (!reasons.isEmpty()) {
        o.reason = reasons.join(QLatin1Char('\n'));
        return o;
    }
    o.outcome = Outcome::Taken;
    // Every earlier record that disagrees is itself marked as a conflict at once, with the same
    // reason. The new record is stored later by the caller.
    for (const Stored& other : recordsOf(season, fixture.id)) {
        const RecordRead otherRead = readStored(other.source, other.content);
        // A stored row that no longer parses takes no part in the comparison.
        if (!otherRead.record)
            continue;
        QStringList found;
        // Two records of the same kind for one fixture conflict whatever they contain.
        if (other.source == source) {
            found << QStringLiteral("Für diese Begegnung liegt schon ein anderer Datensatz (%1) vor.").arg(source);
        } else {
            // Puts the result file first whichever of the two arrived first, as disagreements
            // expects.
            const bool fileFirst = other.source == kResultFile;
            const MatchRecord& file = fileFirst ? *otherRead.record : *read.record;
            const MatchRecord& scan = fileFirst ? *read.record : *otherRead.record;
            const QStringList fields = disagreements(file, scan, rules);
            if (!fields.isEmpty())
                found << QStringLiteral("Ergebnisdatei und QR-Code widersprechen sich: %1.")
                             .arg(fields.join(QStringLiteral(", ")));
        }
        if (found.isEmpty())
            continue;
        o.outcome = Outcome::Conflict;
        // When several earlier records disagree, the reason kept is that of the last one.
        o.reason = found.join(QLatin1Char(' '));
        run(season.db(), QStringLiteral("update eingang set ergebnis = 'Widerspruch', grund = ? where id = ?"),
            {o.reason, other.id});
    }
    return o;
}

void store(SeasonFile& season, RecordOutcome& o, const QString& source, const QString& fileName, int page,
           const QByteArray& content, const QByteArray& hash, const QDateTime& now)
{
    // The time is stored with milliseconds, and a fixture id of 0 is stored as NULL.
    run(season.db(),
        QStringLiteral(
            "insert into eingang (quelle, dateiname, seite, inhalt, pruefsumme, eingegangen, ergebnis, grund, "
            "begegnung_id) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {source, fileName, page, content, QString::fromLatin1(hash),
         now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), outcomeName(o.outcome), o.reason,
         o.fixtureId ? QVariant(o.fixtureId) : QVariant()});
    o.receivedId = lastInsertId(season.db());
}

// The outcome of a record that came in: refused when unreadable, held when no fixture or
// several fit, else placed with its fixture.
RecordOutcome decide(SeasonFile& season, const QString& source, const RecordRead& read)
{
    RecordOutcome o;
    if (!read.record) {
        o.reason = read.refusal;
    } else if (const Match m = matchFixture(season, *read.record); !m.fixture) {
        o.outcome = Outcome::Unassigned;
        o.reason = m.reason;
    } else {
        o = place(season, *m.fixture, source, read);
    }
    return o;
}

// Overwrites outcome, reason and fixture of an existing row while keeping its id, so a row can
// also move to unassigned if the fixtures have changed since.
RecordOutcome recheck(SeasonFile& season, qint64 receivedId, const QString& source, const RecordRead& read)
{
    RecordOutcome o = decide(season, source, read);
    o.receivedId = receivedId;
    run(season.db(), QStringLiteral("update eingang set ergebnis = ?, grund = ?, begegnung_id = ? where id = ?"),
        {outcomeName(o.outcome), o.reason, o.fixtureId ? QVariant(o.fixtureId) : QVariant(), receivedId});
    return o;
}

}  // namespace

// These strings are what eingang stores and what every query here compares against. Refused, and
// so a held record too, is stored as "abgelehnt".
QString outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Taken:
        return QStringLiteral("übernommen");
    case Outcome::AlreadyThere:
        return QStringLiteral("schon vorhanden");
    case Outcome::Conflict:
        return QStringLiteral("Widerspruch");
    case Outcome::Unassigned:
        return QStringLiteral("Zuordnung offen");
    case Outcome::Refused:
        break;
    }
    return QStringLiteral("abgelehnt");
}

namespace {

// takeIncoming inside a transaction the caller holds; the records are stored under `fileName`.
std::vector<RecordOutcome> takeRecords(SeasonFile& season, const intake::IncomingFile& file, const QString& fileName,
                                       const QDateTime& now)
{
    // A refused file yields a single refused outcome with both ids 0, and nothing is stored.
    if (!file.refusal.isEmpty())
        return {RecordOutcome{Outcome::Refused, file.refusal, 0, 0}};
    std::vector<RecordOutcome> outcomes;
    for (const intake::IncomingRecord& r : file.records) {
        const QString source = sourceName(r.source);
        // Hashing the source name and a NUL byte along with the content keeps identical bytes from
        // the two sources apart.
        const QByteArray hash =
            QCryptographicHash::hash(source.toUtf8() + '\0' + r.content, QCryptographicHash::Sha256).toHex();
        RecordOutcome o;
        bool seen = false;
        bool setAside = false;
        // The earliest row with the same hash decides how a repeated record is reported; the
        // repeat itself is never stored.
        run(season.db(),
            QStringLiteral("select id, ergebnis, grund, coalesce(begegnung_id, 0) from eingang where pruefsumme = ? "
                           "order by id limit 1"),
            {QString::fromLatin1(hash)}, [&](const db::PreparedStatement& s) {
                seen = true;
                // A row stored as refused, including a held one, reports as refused. Any other
                // stored outcome reports as already there, with that row's ids.
                const bool refused = s.column(1).toString() == outcomeName(Outcome::Refused);
                setAside = s.column(2).toString() == kSetAside;
                o = RecordOutcome{refused ? Outcome::Refused : Outcome::AlreadyThere, s.column(2).toString(),
                                  s.column(0).toLongLong(), s.column(3).toLongLong()};
            });
        if (seen) {
            // A record held by a failed check is checked again (a member confirmed since, say);
            // anything else the season has is left as it is.
            if (o.outcome == Outcome::Refused && !setAside && r.read.record)
                o = recheck(season, o.receivedId, source, r.read);
            else if (o.outcome == Outcome::AlreadyThere)
                o.reason.clear();
            outcomes.push_back(o);
            continue;
        }
        o = decide(season, source, r.read);
        store(season, o, source, fileName, r.page, r.content, hash, now);
        outcomes.push_back(o);
    }
    return outcomes;
}

}  // namespace

std::vector<RecordOutcome> takeIncoming(SeasonFile& season, const intake::IncomingFile& file, const QDateTime& now)
{
    db::Transaction t(season.db());
    // Records are stored under the file's name without its directory.
    std::vector<RecordOutcome> outcomes = takeRecords(season, file, QFileInfo(file.path).fileName(), now);
    t.commit();
    return outcomes;
}

std::vector<IntakeLine> takeIncomingPath(SeasonFile& season, const QString& path, const QDateTime& now)
{
    std::vector<IntakeLine> lines;
    const std::vector<intake::IncomingItem> items = intake::readIncoming(path);
    // A report printed without a QR code (the form with doubles has no room for one) that
    // comes in the same mail as the result file is no fault of that mail.
    QSet<QString> mailsWithResultFile;
    // The first pass over all items is needed because the report without a code may come before
    // the result file of the same mail.
    for (const intake::IncomingItem& item : items) {
        if (!item.mail.isEmpty() && !item.file.records.empty() &&
            item.file.records.front().source == intake::RecordSource::ResultFile)
            mailsWithResultFile.insert(item.mail);
    }
    // Every item of the path is handled inside one transaction.
    db::Transaction t(season.db());
    for (const intake::IncomingItem& item : items) {
        const QString name = intake::incomingName(item);
        // Such a report is listed but not stored.
        if (item.file.withoutCode && mailsWithResultFile.contains(item.mail)) {
            lines.push_back({name, RecordOutcome{Outcome::AlreadyThere,
                                                 QStringLiteral("Der Spielbericht trägt keinen QR-Code; das Ergebnis "
                                                                "kam mit der Ergebnisdatei derselben Mail."),
                                                 0, 0}});
            continue;
        }
        // A members file from a folder names its path as where the members came from.
        const std::vector<RecordOutcome> outcomes =
            item.membersFile && item.file.refusal.isEmpty()
                ? takeMembersFileInTransaction(season, item.attachment, *item.membersFile,
                                               item.mail.isEmpty() ? item.file.path : name, now)
                : takeRecords(season, item.file, name, now);
        // A file that yields no outcome still gets one line, as refused.
        if (outcomes.empty())
            lines.push_back({name, RecordOutcome{Outcome::Refused,
                                                 QStringLiteral("Die Datei enthält keinen Spielbericht."), 0, 0}});
        // With several outcomes, each line gets its place number after the name, as in "name (2)".
        for (size_t i = 0; i < outcomes.size(); ++i)
            lines.push_back({outcomes.size() > 1 ? QStringLiteral("%1 (%2)").arg(name).arg(i + 1) : name, outcomes[i]});
    }
    t.commit();
    return lines;
}

// Returns how many held rows are now taken. Rows whose content no longer parses, or that
// settleConflict set aside, stay as they are.
int recheckHeldRecords(SeasonFile& season)
{
    struct Held {
        qint64 id;
        QString source;
        QByteArray content;
    };
    std::vector<Held> held;
    run(season.db(),
        QStringLiteral("select id, quelle, inhalt from eingang where ergebnis = ? and grund <> ? order by id"),
        {outcomeName(Outcome::Refused), kSetAside}, [&](const db::PreparedStatement& s) {
            held.push_back({s.column(0).toLongLong(), s.column(1).toString(), s.column(2).toByteArray()});
        });
    int taken = 0;
    for (const Held& h : held) {
        const RecordRead read = readStored(h.source, h.content);
        if (read.record && recheck(season, h.id, h.source, read).outcome == Outcome::Taken)
            ++taken;
    }
    return taken;
}

// The chosen fixture decides through the same place call as an automatic match, so the record may
// still end up held or in conflict, but the fixture id is stored in every case.
RecordOutcome assignRecord(SeasonFile& season, qint64 receivedId, qint64 fixtureId)
{
    QString source, outcome;
    QByteArray content;
    run(season.db(), QStringLiteral("select quelle, inhalt, ergebnis from eingang where id = ?"), {receivedId},
        [&](const db::PreparedStatement& s) {
            source = s.column(0).toString();
            content = s.column(1).toByteArray();
            outcome = s.column(2).toString();
        });
    // An id with no row leaves the outcome empty and is refused the same way.
    if (outcome != outcomeName(Outcome::Unassigned))
        throw SeasonError(
            QStringLiteral("Nur ein Datensatz mit offener Zuordnung lässt sich einer Begegnung zuordnen."));
    std::optional<Fixture> fixture;
    for (const Fixture& f : fixtures(season)) {
        if (f.id == fixtureId)
            fixture = f;
    }
    if (!fixture)
        throw SeasonError(QStringLiteral("Diese Begegnung gibt es im Spielplan nicht."));
    db::Transaction t(season.db());
    RecordOutcome o = place(season, *fixture, source, readStored(source, content));
    o.receivedId = receivedId;
    run(season.db(), QStringLiteral("update eingang set ergebnis = ?, grund = ?, begegnung_id = ? where id = ?"),
        {outcomeName(o.outcome), o.reason, fixtureId, receivedId});
    t.commit();
    return o;
}

// Every other taken or conflicting record of the fixture becomes refused with the set-aside
// reason, which keeps every later recheck from reviving it. The kept record becomes taken with an
// empty reason.
void settleConflict(SeasonFile& season, qint64 keptReceivedId)
{
    QString outcome;
    qint64 fixtureId = 0;
    run(season.db(), QStringLiteral("select ergebnis, coalesce(begegnung_id, 0) from eingang where id = ?"),
        {keptReceivedId}, [&](const db::PreparedStatement& s) {
            outcome = s.column(0).toString();
            fixtureId = s.column(1).toLongLong();
        });
    if (outcome != outcomeName(Outcome::Conflict))
        throw SeasonError(QStringLiteral("Dieser Datensatz steht in keinem Widerspruch."));
    db::Transaction t(season.db());
    run(season.db(),
        QStringLiteral("update eingang set ergebnis = 'abgelehnt', grund = ? "
                       "where begegnung_id = ? and ergebnis in ('Widerspruch', 'übernommen') and id <> ?"),
        {kSetAside, fixtureId, keptReceivedId});
    run(season.db(), QStringLiteral("update eingang set ergebnis = 'übernommen', grund = '' where id = ?"),
        {keptReceivedId});
    t.commit();
}

// Empty when no row has the id. Any stored name other than taken, conflict or unassigned maps to
// Refused.
std::optional<RecordOutcome> receivedOutcome(SeasonFile& season, qint64 receivedId)
{
    std::optional<RecordOutcome> found;
    run(season.db(), QStringLiteral("select ergebnis, grund, coalesce(begegnung_id, 0) from eingang where id = ?"),
        {receivedId}, [&](const db::PreparedStatement& s) {
            const QString name = s.column(0).toString();
            Outcome outcome = Outcome::Refused;
            for (Outcome o : {Outcome::Taken, Outcome::Conflict, Outcome::Unassigned}) {
                if (outcomeName(o) == name)
                    outcome = o;
            }
            found = RecordOutcome{outcome, s.column(1).toString(), receivedId, s.column(2).toLongLong()};
        });
    return found;
}

// Only unassigned and conflicting rows, in order of arrival, each with the file name it came
// under.
std::vector<WaitingRecord> waitingRecords(SeasonFile& season)
{
    std::vector<WaitingRecord> list;
    run(season.db(),
        QStringLiteral("select id, dateiname, ergebnis, grund, coalesce(begegnung_id, 0) from eingang "
                       "where ergebnis in (?, ?) order by id"),
        {outcomeName(Outcome::Unassigned), outcomeName(Outcome::Conflict)}, [&](const db::PreparedStatement& s) {
            const Outcome outcome =
                s.column(2).toString() == outcomeName(Outcome::Conflict) ? Outcome::Conflict : Outcome::Unassigned;
            list.push_back({s.column(1).toString(), RecordOutcome{outcome, s.column(3).toString(),
                                                                  s.column(0).toLongLong(), s.column(4).toLongLong()}});
        });
    return list;
}

std::vector<ConflictingRecord> conflictingRecords(SeasonFile& season, qint64 fixtureId)
{
    std::vector<ConflictingRecord> list;
    run(season.db(),
        QStringLiteral("select id, quelle, dateiname, grund, inhalt from eingang where begegnung_id = ? and ergebnis = "
                       "'Widerspruch' order by id"),
        {fixtureId}, [&](const db::PreparedStatement& s) {
            // A row whose content no longer parses is listed with an empty MatchRecord.
            const RecordRead read = readStored(s.column(1).toString(), s.column(4).toByteArray());
            list.push_back({s.column(0).toLongLong(), s.column(1).toString(), s.column(2).toString(),
                            s.column(3).toString(), read.record.value_or(MatchRecord{})});
        });
    return list;
}

// With a taken result file and a taken scan, the file's record is returned with its singles
// replaced by those of the scan. Otherwise whichever of the two exists is returned, or nothing if
// neither does.
std::optional<MatchRecord> takenRecord(SeasonFile& season, qint64 fixtureId)
{
    std::optional<MatchRecord> file, scan;
    for (const Stored& s : recordsOf(season, fixtureId)) {
        if (s.outcome != outcomeName(Outcome::Taken))
            continue;
        const RecordRead read = readStored(s.source, s.content);
        if (!read.record)
            continue;
        (s.source == kResultFile ? file : scan) = read.record;
    }
    if (file && scan)
        file->singles = scan->singles;
    return file ? file : scan;
}

}  // namespace klw::season
