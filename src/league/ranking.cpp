/*
 * Builds the player ranking from the approved results. playerRanking sums each pass number's
 * points and matches, taking any missing points from the scored singles. It then fills in names
 * and teams from the members and splits the players at the rules' minimum. Each part is sorted,
 * and only the first part gets places.
 */
#include "league/ranking.h"

#include <QHash>
#include <algorithm>

#include "league/name_order.h"

#include "sheet/tables.h"

namespace klw::league {

namespace {

struct Played {
    bool played = false;
    std::optional<int> games;
};

// Whether the player of row `p` played the match, and in how many singles.
Played playedBy(const MatchRecord& record, size_t p, int points)
{
    // With a line-up, only singles that name the row and have sets count; no such single means the
    // player did not play.
    if (record.singles) {
        int games = 0;
        for (const SingleRecord& single : *record.singles)
            if (single.players && single.sets && ((*single.players)[0] == int(p) || (*single.players)[1] == int(p)))
                ++games;
        return {games > 0, games};
    }
    // Without singles the number of games is unknown; rows numbered 1 to 4 count as playing, the
    // others only with points above zero.
    return {kPlayerRows[p].number <= 4 || points > 0, std::nullopt};
}

QString sortName(const RankingRow& row)
{
    return row.name.isEmpty() ? row.passNumber : row.name;
}

}  // namespace

std::vector<RankingRow> playerRanking(const std::vector<MatchResult>& results, const LeagueRules& rules,
                                      const Members& members)
{
    QHash<QString, RankingRow> rows;
    for (const MatchResult& result : results) {
        if (result.noShow != NoShow::None || annulled(result, rules))
            continue;
        const MatchRecord& record = result.record;
        // Points the record lacks come from its singles, where it has them.
        const bool pointsMissing =
            std::any_of(record.points.begin(), record.points.end(), [](const std::optional<int>& p) { return !p; });
        const auto scored = pointsMissing ? scoreSingles(record) : std::nullopt;
        for (size_t p = 0; p < kPlayerRows.size(); ++p) {
            const QString& passNumber = record.passNumbers[p];
            if (passNumber.trimmed().isEmpty())
                continue;
            // The record's own point comes first, then the scored one, else 0.
            const int points = record.points[p] ? *record.points[p] : scored ? scored->points[p] : 0;
            const Played played = playedBy(record, p, points);
            if (!played.played)
                continue;
            RankingRow& row = rows[passNumber];
            const bool first = row.matches == 0;
            row.passNumber = passNumber;
            // Each match overwrites the team, so the last result in order decides it unless the
            // members name one.
            row.team = kPlayerRows[p].home ? record.homeTeam : record.guestTeam;
            ++row.matches;
            row.points += points;
            // Games stay known only while every match knew them: 3 then 4 gives 7, but 3, then
            // unknown, then 4 gives unknown, because a row whose games are unknown is skipped here
            // from then on.
            if (first || row.games)
                row.games = played.games ? std::optional<int>(row.games.value_or(0) + *played.games) : std::nullopt;
        }
    }
    std::vector<RankingRow> ranking;
    for (RankingRow& row : rows) {
        if (const auto m = members.constFind(row.passNumber); m != members.cend()) {
            row.name = m->name;
            if (!m->team.isEmpty())
                row.team = m->team;
        }
        ranking.push_back(row);
    }
    auto before = [](const RankingRow& a, const RankingRow& b) {
        if (a.points != b.points)
            return a.points > b.points;
        if (a.pointsPerMatch() != b.pointsPerMatch())
            return a.pointsPerMatch() > b.pointsPerMatch();
        if (sortName(a) != sortName(b))
            return germanBefore(sortName(a), sortName(b));
        return a.passNumber < b.passNumber;
    };
    const int minimum = rules.minimumMatches;
    // Players with at least the minimum move to the front in their existing order; with a minimum
    // of 0 every player is ranked.
    std::stable_partition(ranking.begin(), ranking.end(), [&](const RankingRow& r) { return r.matches >= minimum; });
    const auto unranked =
        std::find_if(ranking.begin(), ranking.end(), [&](const RankingRow& r) { return r.matches < minimum; });
    // Both parts sort by the same order, but only the first part gets places below.
    std::sort(ranking.begin(), unranked, before);
    std::sort(unranked, ranking.end(), before);
    for (auto it = ranking.begin(); it != unranked; ++it) {
        // Equal points and equal points per match share the place of the row above; the next
        // different row takes its position, so places run 1, 2, 2, 4.
        const bool level = it != ranking.begin() && std::prev(it)->points == it->points &&
                           std::prev(it)->pointsPerMatch() == it->pointsPerMatch();
        it->place = level ? std::prev(it)->place : int(it - ranking.begin()) + 1;
    }
    return ranking;
}

}  // namespace klw::league
