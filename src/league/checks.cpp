/*
 * Runs the checks that decide whether a match record is held back, each returning German reasons
 * and an empty list when it passes. checkRead chains all four checks for a record that was read,
 * or passes on the reader's refusal. A match counts as complete from its singles when the record
 * has them, else from the totals' games against the rules' gamesPerMatch. The totals and points
 * are compared with scoreSingles only once every single has its sets.
 */
#include "league/checks.h"

#include <algorithm>

#include "sheet/tables.h"

namespace klw::league {

namespace {

constexpr int kPointsOfCompleteMatch = 48;  // sixteen singles of three points

QString position(size_t row)
{
    return QString::fromLatin1(kPlayerRows[row].position);
}

// False when the record has no singles at all, so a record known only by its totals never counts
// as decided here.
bool allSinglesDecided(const MatchRecord& record)
{
    if (!record.singles)
        return false;
    for (const SingleRecord& single : *record.singles)
        if (!single.sets)
            return false;
    return true;
}

// With singles, complete means each single has its sets; without them, the totals' games must add
// up to gamesPerMatch, e.g. 9 + 7 = 16. A record with neither is never complete.
bool complete(const MatchRecord& record, const LeagueRules& rules)
{
    if (record.singles)
        return allSinglesDecided(record);
    return record.totals && record.totals->gamesHome + record.totals->gamesGuest == rules.gamesPerMatch;
}

QString pair(int a, int b)
{
    return QStringLiteral("%1 : %2").arg(a).arg(b);
}

// A row counts as named only in a single that also has its sets; a line-up entry without sets does
// not make the player count as having played.
bool namedInSingles(const MatchRecord& record, size_t row)
{
    if (!record.singles)
        return false;
    for (const SingleRecord& single : *record.singles)
        if (single.players && single.sets && ((*single.players)[0] == int(row) || (*single.players)[1] == int(row)))
            return true;
    return false;
}

}  // namespace

QStringList checkRead(const RecordRead& read, const LeagueRules& rules, const Members& members)
{
    if (!read.record)
        return {read.refusal};
    return checkLineUp(*read.record) + checkPointsTotal(*read.record, rules) +
           checkTotalsFollowSets(*read.record, rules) + checkPassNumbers(*read.record, members);
}

QStringList checkLineUp(const MatchRecord& record)
{
    QStringList reasons;
    // The reason gives the sheet's game number kSingles[i].nr, not the index i.
    for (size_t i = 0; record.singles && i < record.singles->size(); ++i)
        if ((*record.singles)[i].sets && !(*record.singles)[i].players)
            reasons << QStringLiteral("Spiel %1: die Spieler sind nicht bekannt (auf dem Bogen stand keine der "
                                      "Auswahlen).")
                           .arg(kSingles[i].nr);
    return reasons;
}

QStringList checkPointsTotal(const MatchRecord& record, const LeagueRules& rules)
{
    if (!complete(record, rules))
        return {};
    int sum = 0;
    for (const auto& points : record.points) {
        if (!points && record.singles)
            return {};  // a game without its players, which checkLineUp names
        // Without singles a missing point cannot come from anywhere else, so the record itself is
        // reported.
        if (!points)
            return {QStringLiteral("Die Begegnung ist vollständig, aber die Punkte der Spieler fehlen.")};
        sum += *points;
    }
    if (sum == kPointsOfCompleteMatch)
        return {};
    return {QStringLiteral("Die Punkte der Spieler ergeben %1 statt 48, obwohl alle Spiele gespielt sind.").arg(sum)};
}

QStringList checkTotalsFollowSets(const MatchRecord& record, const LeagueRules& rules)
{
    if (!allSinglesDecided(record))
        return {};
    // Only reached once every single has its sets, and the scored result is taken as present in
    // that case.
    const ScoredSingles scored = *scoreSingles(record);
    QStringList reasons;
    if (record.totals) {
        const FinalScore& t = *record.totals;
        const FinalScore& s = scored.totals;
        // Doubles are the games the rules add beyond the sixteen singles: gamesPerMatch 18 gives
        // 2, each worth up to two sets; 16 or fewer gives 0, so the totals must then equal the
        // singles exactly.
        const int doubles = std::max(0, rules.gamesPerMatch - 16);
        auto within = [&](int total, int singles, int most) { return total >= singles && total <= singles + most; };
        if (!within(t.setsHome, s.setsHome, 2 * doubles) || !within(t.setsGuest, s.setsGuest, 2 * doubles))
            reasons << QStringLiteral("Die Sätze (%1) folgen nicht aus den Sätzen der Spiele (%2).")
                           .arg(pair(t.setsHome, t.setsGuest), pair(s.setsHome, s.setsGuest));
        // Besides each side's own bound, both sides' games together may exceed the singles by no
        // more than the number of doubles, because each double adds only one game.
        if (!within(t.gamesHome, s.gamesHome, doubles) || !within(t.gamesGuest, s.gamesGuest, doubles) ||
            t.gamesHome + t.gamesGuest > s.gamesHome + s.gamesGuest + doubles)
            reasons << QStringLiteral("Die Spiele (%1) folgen nicht aus den Sätzen der Spiele (%2).")
                           .arg(pair(t.gamesHome, t.gamesGuest), pair(s.gamesHome, s.gamesGuest));
    }
    // A missing point is not a mismatch; only the points present are compared with the scored
    // ones.
    for (size_t p = 0; p < kPlayerRows.size(); ++p)
        if (record.points[p] && *record.points[p] != scored.points[p])
            reasons << QStringLiteral("Die Punkte von %1 (%2) folgen nicht aus den Sätzen der Spiele (%3).")
                           .arg(position(p))
                           .arg(*record.points[p])
                           .arg(scored.points[p]);
    return reasons;
}

QStringList checkPassNumbers(const MatchRecord& record, const Members& members)
{
    QStringList reasons;
    // Maps each pass number to the first row it was seen in, so a duplicate names both positions.
    QHash<QString, size_t> seen;
    for (size_t p = 0; p < kPlayerRows.size(); ++p) {
        // Trimmed before the comparison, so " 123" and "123" are the same number and a blank entry
        // counts as empty.
        const QString number = record.passNumbers[p].trimmed();
        const QString& team = kPlayerRows[p].home ? record.homeTeam : record.guestTeam;
        if (number.isEmpty()) {
            // A player without a number is reported only if he scored above zero or the line-up
            // names him in a single with sets.
            if ((record.points[p] && *record.points[p] > 0) || namedInSingles(record, p))
                reasons << QStringLiteral("%1 hat gespielt, aber keine Passnummer.").arg(position(p));
            continue;
        }
        if (const auto other = seen.constFind(number); other != seen.cend()) {
            reasons << QStringLiteral("Die Passnummer %1 steht zweimal im Bogen (%2 und %3).")
                           .arg(number, position(*other), position(p));
            // A duplicate is reported once and is not looked up among the members again.
            continue;
        }
        seen.insert(number, p);
        const auto member = members.constFind(number);
        // An unknown number is not refused but marked as a new member to confirm for the team of
        // its row; a known number must belong to exactly that team.
        if (member == members.cend())
            reasons << QStringLiteral("Die Passnummer %1 (%2) ist kein Mitglied: als neues Mitglied von „%3“ zu "
                                      "bestätigen.")
                           .arg(number, position(p), team);
        else if (member->team != team)
            reasons << QStringLiteral("Die Passnummer %1 (%2) gehört zu „%3“, nicht zu „%4“.")
                           .arg(number, position(p), member->team, team);
    }
    return reasons;
}

}  // namespace klw::league
