/*
 * Keeps new members from a team's members file in "neues_mitglied" until the official confirms or
 * rejects each one. takeMembersFileInTransaction reads the file, skips any pass number that
 * already belongs to a named member and any exact repeat of an earlier line, and inserts the rest.
 * takeMembersFile wraps it in a transaction of its own. confirmMember writes the member into
 * "mitglied" and then checks held results again; rejectMember only changes the state. Both first
 * require, through stillWaiting, that the row is still open.
 */
#include "season/new_members.h"

#include "dbengine/transaction.h"
#include "season/query.h"

namespace klw::season {

namespace {

// The state a row waits in. setState changes only rows still in it, and waitingMembers filters on
// the same literal.
const QString kOffen = QStringLiteral("offen");

// simplified() collapses the spaces, so an empty first name gives the last name without a leading
// blank.
QString fullName(const NewMember& m)
{
    return QString(m.firstName + QLatin1Char(' ') + m.lastName).simplified();
}

QString describe(const NewMember& m)
{
    return QStringLiteral("%1 %2 (%3, %4)").arg(m.passNumber.trimmed(), fullName(m), m.team, m.league);
}

RecordOutcome refusedFile(const QString& reason)
{
    return RecordOutcome{Outcome::Refused, reason, 0, 0};
}

}  // namespace

std::vector<RecordOutcome> takeMembersFile(SeasonFile& season, const QString& fileName, const QByteArray& bytes,
                                           const QString& source, const QDateTime& now)
{
    db::Transaction t(season.db());
    std::vector<RecordOutcome> outcomes = takeMembersFileInTransaction(season, fileName, bytes, source, now);
    t.commit();
    return outcomes;
}

std::vector<RecordOutcome> takeMembersFileInTransaction(SeasonFile& season, const QString& fileName,
                                                        const QByteArray& bytes, const QString& source,
                                                        const QDateTime& now)
{
    // When the reader refuses the file, the result is exactly one refused outcome and nothing is
    // written.
    const MembersRead read = readMembersFile(bytes);
    if (!read.members)
        return {refusedFile(read.refusal)};
    // The stored source is `source` when it is given, otherwise the file name.
    const QString quelle = source.isEmpty() ? fileName : source;
    std::vector<RecordOutcome> outcomes;
    for (const NewMember& m : *read.members) {
        const QString pass = m.passNumber.trimmed();
        const QVariant known =
            firstValue(season.db(), QStringLiteral("select name from mitglied where passnummer = ?"), {pass});
        // A member row with a blank name does not count as known, so the line goes on and is
        // stored as a new member.
        if (!known.isNull() && !known.toString().trimmed().isEmpty()) {
            outcomes.push_back(
                {Outcome::AlreadyThere,
                 QStringLiteral("Die Passnummer %1 gehört schon dem Mitglied %2.").arg(pass, known.toString()), 0, 0});
            continue;
        }
        // Compares the trimmed fields with earlier rows in any state, a rejected one included. A
        // line sent again after rejection is therefore "schon vorhanden".
        const QVariant same = firstValue(season.db(),
                                         QStringLiteral("select id from neues_mitglied where passnummer = ? and "
                                                        "vorname = ? and nachname = ? and rufname = ? and team = ? "
                                                        "and liga = ?"),
                                         {pass, m.firstName.trimmed(), m.lastName.trimmed(), m.nickname.trimmed(),
                                          m.team.trimmed(), m.league.trimmed()});
        if (!same.isNull()) {
            outcomes.push_back({Outcome::AlreadyThere,
                                QStringLiteral("Das neue Mitglied %1 kam schon einmal.").arg(describe(m)), 0, 0});
            continue;
        }
        // The time of arrival is stored with milliseconds. No row of "eingang" is written, so
        // every outcome carries ids 0.
        run(season.db(),
            QStringLiteral("insert into neues_mitglied (passnummer, vorname, nachname, rufname, team, liga, quelle, "
                           "eingegangen) values (?, ?, ?, ?, ?, ?, ?, ?)"),
            {pass, m.firstName.trimmed(), m.lastName.trimmed(), m.nickname.trimmed(), m.team.trimmed(),
             m.league.trimmed(), quelle, now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))});
        outcomes.push_back(
            {Outcome::Taken, QStringLiteral("Neues Mitglied %1 wartet auf Bestätigung.").arg(describe(m)), 0, 0});
    }
    return outcomes;
}

// Returns only rows still 'offen', ordered by id.
std::vector<WaitingMember> waitingMembers(SeasonFile& season)
{
    std::vector<WaitingMember> waiting;
    run(season.db(),
        QStringLiteral("select id, passnummer, vorname, nachname, rufname, team, liga, quelle from neues_mitglied "
                       "where stand = 'offen' order by id"),
        {}, [&](const db::PreparedStatement& s) {
            waiting.push_back(
                WaitingMember{s.column(0).toLongLong(),
                              NewMember{s.column(1).toString(), s.column(2).toString(), s.column(3).toString(),
                                        s.column(4).toString(), s.column(5).toString(), s.column(6).toString()},
                              s.column(7).toString()});
        });
    return waiting;
}

namespace {

// Scans all waiting members. It throws for a row that has been confirmed, rejected or never
// existed.
WaitingMember stillWaiting(SeasonFile& season, qint64 id)
{
    for (const WaitingMember& w : waitingMembers(season)) {
        if (w.id == id)
            return w;
    }
    throw SeasonError(QStringLiteral("Dieses neue Mitglied wartet nicht mehr auf eine Entscheidung."));
}

// The extra condition on stand leaves a row already decided unchanged.
void setState(SeasonFile& season, qint64 id, const QString& state)
{
    run(season.db(), QStringLiteral("update neues_mitglied set stand = ? where id = ? and stand = ?"),
        {state, id, kOffen});
}

}  // namespace

// The team is found by the waiting row's league and team names. If either is unknown, team stays
// null, and the coalesce keeps an existing member's team. The member is written before
// recheckHeldRecords runs, because that check looks pass numbers up in "mitglied".
void confirmMember(SeasonFile& season, qint64 id)
{
    db::Transaction t(season.db());
    const WaitingMember w = stillWaiting(season, id);
    QVariant team;
    if (const auto league = season.leagueId(w.member.league)) {
        if (const auto teamId = season.teamId(*league, w.member.team))
            team = *teamId;
    }
    run(season.db(),
        QStringLiteral("insert into mitglied (passnummer, name, team_id) values (?, ?, ?) on conflict (passnummer) "
                       "do update set name = excluded.name, team_id = coalesce(excluded.team_id, team_id)"),
        {w.member.passNumber, fullName(w.member), team});
    setState(season, id, QStringLiteral("bestätigt"));
    // The results held because the pass number was no member count now.
    recheckHeldRecords(season);
    t.commit();
}

// stillWaiting throws for a row already decided, so a second rejection writes nothing.
void rejectMember(SeasonFile& season, qint64 id)
{
    db::Transaction t(season.db());
    stillWaiting(season, id);
    setState(season, id, QStringLiteral("abgelehnt"));
    t.commit();
}

}  // namespace klw::season
