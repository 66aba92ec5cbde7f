/*
 * Builds the league table from the approved results. tally sums each team's matches, games, sets
 * and match points from the counted scores and skips annulled results. leagueTable applies the
 * deductions, gathers every team in the list or in a result, and hands the teams not withdrawn to
 * Ordering. Ordering splits them rule by rule along rules.tieBreaks and records which rule set
 * each team apart. Withdrawn teams follow last in German name order, and tieNote turns a row's
 * flags into its note.
 */
#include "league/table.h"

#include <QHash>
#include <algorithm>

#include "league/name_order.h"

namespace klw::league {

namespace {

enum class Won { Home, Guest, Neither };

struct Outcome {
    Won won;
    int homePoints;
    int guestPoints;
};

// More than half the games wins the match, exactly half or less on both sides is a draw;
// a side that did not turn up loses.
Outcome outcome(const MatchResult& result, const FinalScore& score, const LeagueRules& rules)
{
    const MatchPoints& p = rules.matchPoints;
    // With 16 games, 9:7 wins for home and 8:8 is a draw; a short score such as 7:5 is also a
    // draw, since neither side has more than half.
    bool homeWins = 2 * score.gamesHome > rules.gamesPerMatch;
    bool guestWins = 2 * score.gamesGuest > rules.gamesPerMatch;
    // A no-show decides the match whatever the score's games say.
    if (result.noShow != NoShow::None) {
        homeWins = result.noShow == NoShow::Guest;
        guestWins = !homeWins;
    }
    if (homeWins)
        return {Won::Home, p.win, p.loss};
    if (guestWins)
        return {Won::Guest, p.loss, p.win};
    return {Won::Neither, p.draw, p.draw};
}

// `outcome` is 1 for a win, 0 for a draw and -1 for a loss, seen from this row's side.
void count(TableRow& row, int gamesWon, int gamesLost, int setsWon, int setsLost, int points, int pointsAgainst,
           int outcome)
{
    ++row.matches;
    row.gamesWon += gamesWon;
    row.gamesLost += gamesLost;
    row.setsWon += setsWon;
    row.setsLost += setsLost;
    row.pointsWon += points;
    row.pointsLost += pointsAgainst;
    (outcome > 0 ? row.won : outcome == 0 ? row.drawn : row.lost) += 1;
}

// The rows of the teams from the results that are not annulled; `only` limits them to the
// matches among those teams (a head-to-head table).
QHash<QString, TableRow> tally(const std::vector<MatchResult>& results, const LeagueRules& rules,
                               const QStringList* only)
{
    QHash<QString, TableRow> rows;
    for (const MatchResult& r : results) {
        const QString& home = r.record.homeTeam;
        const QString& guest = r.record.guestTeam;
        // Dropping annulled results here takes a withdrawn team's matches out for its opponents
        // too. With `only`, a match counts only when both of its teams are in the list.
        if (annulled(r, rules) || (only && !(only->contains(home) && only->contains(guest))))
            continue;
        const FinalScore s = countedScore(r, rules);
        const Outcome o = outcome(r, s, rules);
        TableRow& h = rows[home];
        h.team = home;
        // The guest's outcome is the negated home outcome, so a draw stays 0 for both.
        const int homeOutcome = o.won == Won::Home ? 1 : o.won == Won::Neither ? 0 : -1;
        count(h, s.gamesHome, s.gamesGuest, s.setsHome, s.setsGuest, o.homePoints, o.guestPoints, homeOutcome);
        TableRow& g = rows[guest];
        g.team = guest;
        count(g, s.gamesGuest, s.gamesHome, s.setsGuest, s.setsHome, o.guestPoints, o.homePoints, -homeOutcome);
    }
    return rows;
}

// order never asks for HeadToHead or SharedPlace here, since it handles them itself; they give 0.
int valueOf(const TableRow& row, TieBreak rule)
{
    switch (rule) {
    case TieBreak::Points:
        return row.pointsWon;
    case TieBreak::GameDifference:
        return row.gameDifference();
    case TieBreak::GamesWon:
        return row.gamesWon;
    case TieBreak::SetDifference:
        return row.setDifference();
    case TieBreak::SetsWon:
        return row.setsWon;
    case TieBreak::HeadToHead:
    case TieBreak::SharedPlace:
        break;
    }
    return 0;
}

class Ordering {
public:
    Ordering(const std::vector<MatchResult>& results, const LeagueRules& rules, QHash<QString, TableRow>& rows)
        : results_(results), rules_(rules), rows_(rows)
    {}

    // Moves out_ out, so each Ordering yields one table.
    std::vector<TableRow> ordered(QStringList teams)
    {
        order(std::move(teams), 0, std::nullopt);
        return std::move(out_);
    }

private:
    // The teams of `group` are level on the rules before `next`; `setApartBy` is the rule
    // that made them a group of their own.
    void order(QStringList group, size_t next, std::optional<TieBreak> setApartBy)
    {
        // A lone team takes the next place directly and notes the rule that set it apart.
        if (group.size() == 1) {
            append(group, setApartBy, false);
            return;
        }
        // Level on every rule with no SharedPlace listed: the teams share a place in name order
        // and are marked undecided.
        if (next == rules_.tieBreaks.size()) {
            append(sortedByName(group), std::nullopt, true);
            return;
        }
        const TieBreak rule = rules_.tieBreaks[next];
        // SharedPlace ends the search: the group keeps one place, in name order.
        if (rule == TieBreak::SharedPlace) {
            append(sortedByName(group), TieBreak::SharedPlace, false);
            return;
        }
        const std::vector<QStringList> parts =
            rule == TieBreak::HeadToHead ? byHeadToHead(group) : split(group, rows_, {rule});
        // When the rule tells no team apart, the next rule tries, keeping the reason that formed
        // the group.
        if (parts.size() == 1) {
            order(group, next + 1, setApartBy);
            return;
        }
        for (const QStringList& part : parts) {
            // Among fewer teams the matches against each other may decide again.
            const size_t then = rule == TieBreak::HeadToHead && part.size() > 1 ? next : next + 1;
            order(part, then, rule);
        }
    }

    // The group in parts of equal values, best first.
    static std::vector<QStringList> split(const QStringList& group, const QHash<QString, TableRow>& rows,
                                          const std::vector<TieBreak>& by)
    {
        // Keys compare lexicographically, greater first, so the first rule in `by` weighs most.
        auto key = [&](const QString& team) {
            std::vector<int> k;
            for (TieBreak rule : by)
                k.push_back(valueOf(rows.value(team), rule));
            return k;
        };
        QStringList sorted = group;
        // The stable sort keeps the incoming order among teams with equal keys.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](const QString& a, const QString& b) { return key(a) > key(b); });
        std::vector<QStringList> parts;
        for (const QString& team : sorted) {
            // Neighbouring teams with equal keys form a part, so the parts come out best first.
            if (parts.empty() || key(parts.back().front()) != key(team))
                parts.emplace_back();
            parts.back() << team;
        }
        return parts;
    }

    // The table of the group's matches against each other, ordered as a table is: by the
    // figures the rules list, in their order, then by those they leave out.
    std::vector<QStringList> byHeadToHead(const QStringList& group) const
    {
        // Only matches between two teams of the group count, so every figure is recomputed for
        // this table.
        const QHash<QString, TableRow> among = tally(results_, rules_, &group);
        std::vector<TieBreak> figures;
        for (TieBreak rule : rules_.tieBreaks)
            if (rule != TieBreak::HeadToHead && rule != TieBreak::SharedPlace)
                figures.push_back(rule);
        // Figures the rules leave out are added last in this fixed order, so a head-to-head table
        // is always ordered by all five.
        for (TieBreak rule : {TieBreak::Points, TieBreak::GameDifference, TieBreak::GamesWon, TieBreak::SetDifference,
                              TieBreak::SetsWon})
            if (std::find(figures.begin(), figures.end(), rule) == figures.end())
                figures.push_back(rule);
        return split(group, among, figures);
    }

    static QStringList sortedByName(QStringList group)
    {
        std::sort(group.begin(), group.end(), germanBefore);
        return group;
    }

    void append(const QStringList& teams, std::optional<TieBreak> decidedBy, bool undecided)
    {
        // Every team of a group gets the same place: after 3 rows, two level teams both get 4 and
        // the next team gets 6.
        const int place = int(out_.size()) + 1;
        for (const QString& team : teams) {
            TableRow row = rows_.value(team);
            row.team = team;
            row.place = teams.size() > 1 ? place : int(out_.size()) + 1;
            // A team set apart by the first rule was level with nobody.
            row.decidedBy = decidedBy == rules_.tieBreaks.front() ? std::nullopt : decidedBy;
            row.undecided = undecided;
            out_.push_back(row);
        }
    }

    const std::vector<MatchResult>& results_;
    const LeagueRules& rules_;
    QHash<QString, TableRow>& rows_;
    std::vector<TableRow> out_;
};

}  // namespace

std::vector<TableRow> leagueTable(const std::vector<MatchResult>& results, const LeagueRules& rules,
                                  const QStringList& teams)
{
    // Deductions come after tally, so the head-to-head tables, which tally again, never see them.
    // A deduction for a team without results creates its row here.
    QHash<QString, TableRow> rows = tally(results, rules, nullptr);
    for (const PointDeduction& d : rules.deductions) {
        TableRow& row = rows[d.team];
        row.pointsWon -= d.points;
        row.deducted += d.points;
    }
    // Teams of the list come first in its order, then teams named only by results; each team
    // appears once.
    QStringList all = teams;
    for (const MatchResult& r : results)
        for (const QString& team : {r.record.homeTeam, r.record.guestTeam})
            if (!all.contains(team))
                all << team;
    QStringList ranked;
    QStringList withdrawn;
    for (const QString& team : all)
        (rules.withdrawnTeams.contains(team) ? withdrawn : ranked) << team;

    std::vector<TableRow> table =
        ranked.isEmpty() ? std::vector<TableRow>() : Ordering(results, rules, rows).ordered(ranked);
    std::sort(withdrawn.begin(), withdrawn.end(), germanBefore);
    for (const QString& team : withdrawn) {
        TableRow row = rows.value(team);
        row.team = team;
        row.withdrawn = true;
        // Withdrawn teams take one place each after the ranked ones, without tie-breaking; their
        // rows hold only any deductions, since tally skipped their annulled matches.
        row.place = int(table.size()) + 1;
        table.push_back(row);
    }
    return table;
}

QString tieNote(const TableRow& row)
{
    QStringList notes;
    // At most one tie note applies, the withdrawal first; a deduction note can follow any of them,
    // joined by "; ".
    if (row.withdrawn)
        notes << QStringLiteral("zurückgezogen, Ergebnisse annulliert");
    else if (row.undecided)
        notes << QStringLiteral("Gleichstand, nicht entschieden");
    else if (row.decidedBy == TieBreak::SharedPlace)
        notes << QStringLiteral("geteilter Platz");
    else if (row.decidedBy)
        notes << QStringLiteral("Gleichstand entschieden durch %1").arg(tieBreakName(*row.decidedBy));
    if (row.deducted != 0)
        notes << QStringLiteral("%1 Punkte abgezogen").arg(row.deducted);
    return notes.join(QStringLiteral("; "));
}

}  // namespace klw::league
