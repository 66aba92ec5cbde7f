/*
 * Works out, by a plain count, the table and ranking CSV lines that a generated season should
 * produce for one league. expectedTable adds every counted match into a TeamLine per team. That
 * includes the forfeit and the protest's corrected score, while the withdrawn team's matches are
 * skipped. It then sorts by TeamLine::key and appends the withdrawn team last. expectedRanking
 * gives each league member a Player keyed by pass number, adds up player points from the singles,
 * and ranks those who count by points, points per match and name. Both read only the
 * GeneratedSeason and share the annulled and forfeited tests.
 */
#include "support/season_expectation.h"

#include <QHash>
#include <QList>
#include <algorithm>
#include <array>

namespace klw::test {

namespace {

QString ratio(int a, int b)
{
    return QStringLiteral("%1:%2").arg(a).arg(b);
}

// Zero and negative values get no plus sign: 3 gives "+3", 0 gives "0", -2 gives "-2".
QString difference(int d)
{
    return d > 0 ? QStringLiteral("+%1").arg(d) : QString::number(d);
}

// A single's points for home and guest player.
std::pair<int, int> singlePoints(const PlayedSingle& s)
{
    // The winner takes 3 after a clean 2:0 and 2 otherwise, and the loser takes his own set count,
    // so 2:1 gives {2, 1} and 0:2 gives {0, 3}.
    if (s.homeSets == 2)
        return {s.guestSets == 0 ? 3 : 2, s.guestSets};
    return {s.homeSets, s.homeSets == 0 ? 3 : 2};
}

struct TeamLine {
    QString team;
    int matches = 0, won = 0, drawn = 0, lost = 0, gamesWon = 0, gamesLost = 0, setsWon = 0, setsLost = 0;
    int points = 0, pointsAgainst = 0;

    // The array is compared element by element, so points decide first and later figures only
    // break ties; 20 points beat 18 whatever the games.
    std::array<int, 5> key() const { return {points, gamesWon - gamesLost, gamesWon, setsWon - setsLost, setsWon}; }
    QString csv(int place) const
    {
        return QStringList{QString::number(place),      team,
                           QString::number(matches),    QString::number(won),
                           QString::number(drawn),      QString::number(lost),
                           ratio(gamesWon, gamesLost),  difference(gamesWon - gamesLost),
                           ratio(setsWon, setsLost),    difference(setsWon - setsLost),
                           ratio(points, pointsAgainst)}
            .join(QLatin1Char(';'));
    }
};

// Each match shares 2 table points between the sides: 9:7 games gives this side 2 and 0 against,
// and 8:8 gives 1 each.
void countMatch(TeamLine& line, int games, int gamesAgainst, int sets, int setsAgainst)
{
    ++line.matches;
    line.gamesWon += games;
    line.gamesLost += gamesAgainst;
    line.setsWon += sets;
    line.setsLost += setsAgainst;
    const int points = games > gamesAgainst ? 2 : games == gamesAgainst ? 1 : 0;
    line.points += points;
    line.pointsAgainst += 2 - points;
    (points == 2 ? line.won : points == 1 ? line.drawn : line.lost) += 1;
}

// These are the withdrawn team's matches in its own league; both the table and the ranking drop
// them.
bool annulled(const GeneratedSeason& generated, const GeneratedMatch& m)
{
    return m.league == generated.withdrawnLeague &&
           (m.home == generated.withdrawnTeam || m.guest == generated.withdrawnTeam);
}
bool forfeited(const GeneratedSeason& generated, const GeneratedMatch& m)
{
    // Compares addresses, so m must be an element of generated.matches itself and not a copy; -1
    // means there is no forfeit.
    return generated.forfeit >= 0 && &m == &generated.matches[size_t(generated.forfeit)];
}

}  // namespace

QStringList expectedTable(const GeneratedSeason& generated, const QString& league)
{
    QHash<QString, TeamLine> lines;
    QList<TeamLine> withdrawn;
    for (const auto* team : generated.teamsOf(league)) {
        // The withdrawn team stays out of the hash so that it is never sorted; it only gets an
        // all-zero line at the end.
        if (league == generated.withdrawnLeague && team->name == generated.withdrawnTeam)
            withdrawn << TeamLine{team->name};
        else
            lines[team->name].team = team->name;
    }
    for (const GeneratedMatch& m : generated.matches) {
        if (m.league != league || annulled(generated, m))
            continue;
        int gamesHome = 0, gamesGuest = 0, setsHome = 0, setsGuest = 0;
        // This is tested before played because the generator marks the forfeited match unplayed,
        // yet it still counts 16:0 games and 32:0 sets for the home team.
        if (forfeited(generated, m)) {
            gamesHome = 16;
            setsHome = 32;
        } else if (!m.played) {
            continue;
        } else if (m.correctedScore) {
            gamesHome = m.correctedScore->gamesHome;
            gamesGuest = m.correctedScore->gamesGuest;
            setsHome = m.correctedScore->setsHome;
            setsGuest = m.correctedScore->setsGuest;
        } else {
            // The side with more sets wins the game, the same count the generator uses to build
            // the protest's score.
            for (const PlayedSingle& s : m.singles) {
                setsHome += s.homeSets;
                setsGuest += s.guestSets;
                (s.homeSets > s.guestSets ? gamesHome : gamesGuest) += 1;
            }
        }
        // Both sides get their own view, with games and sets swapped for the guest.
        countMatch(lines[m.home], gamesHome, gamesGuest, setsHome, setsGuest);
        countMatch(lines[m.guest], gamesGuest, gamesHome, setsGuest, setsHome);
    }
    // QHash gives no order, and std::sort is not stable, so teams equal on every key figure come
    // out in arbitrary order; hence the warning below.
    QList<TeamLine> ordered = lines.values();
    std::sort(ordered.begin(), ordered.end(), [](const TeamLine& a, const TeamLine& b) { return a.key() > b.key(); });
    QStringList rows;
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        // A tie on every figure would need the head-to-head; this season has none.
        if (i > 0 && ordered[i].key() == ordered[i - 1].key())
            qWarning("tie between %s and %s", qPrintable(ordered[i - 1].team), qPrintable(ordered[i].team));
        rows << ordered[i].csv(int(i) + 1);
    }
    for (const TeamLine& w : withdrawn)
        rows << w.csv(int(rows.size()) + 1);
    return rows;
}

// A player counts a match he played a single in; where only the result file came (no games), H1-H4 count, and H5/H6
// with points.
QStringList expectedRanking(const GeneratedSeason& generated, const QString& league)
{
    struct Player {
        QString name, pass, team;
        int matches = 0, points = 0;
        int games = 0;
        bool gamesKnown = true;
        // Only counted players are listed, and each has at least one match, so the division never
        // sees zero.
        double perMatch() const { return double(points) / matches; }
    };
    QHash<QString, Player> players;
    for (const auto* team : generated.teamsOf(league))
        for (size_t i = 0; i < 6; ++i)
            players[team->passNumbers[i]] = Player{team->names[i], team->passNumbers[i], team->name};
    QHash<QString, int> counted;  // players who count, by pass number
    for (const GeneratedMatch& m : generated.matches) {
        if (m.league != league || !m.played || annulled(generated, m))
            continue;
        QHash<QString, int> points, games;
        for (const PlayedSingle& s : m.singles) {
            const auto [home, guest] = singlePoints(s);
            points[s.homePass] += home;
            points[s.guestPass] += guest;
            ++games[s.homePass];
            ++games[s.guestPass];
        }
        // Rows 0-5 are H1-H6 and rows 6-11 are G1-G6, so row % 6 >= 4 picks H5, H6, G5 and G6.
        for (size_t row = 0; row < 12; ++row) {
            const QString& pass = m.passNumbers[row];
            Player& p = players[pass];
            // From a result file alone, H1-H4 and G1-G4 always count, while H5/H6 and G5/G6 count
            // only with points; either way the player's games become unknown for the whole season.
            if (m.delivery == Delivery::ResultFile) {
                if (row % 6 >= 4 && points.value(pass) == 0)
                    continue;
                p.gamesKnown = false;
            } else if (!games.contains(pass)) {
                continue;
            }
            ++p.matches;
            p.points += points.value(pass);
            p.games += games.value(pass);
            counted[pass] = 1;
        }
    }
    QList<Player> ranked;
    for (const QString& pass : counted.keys())
        ranked << players[pass];
    // Equal points fall to the better average, then to the name in alphabetical order.
    std::sort(ranked.begin(), ranked.end(), [](const Player& a, const Player& b) {
        if (a.points != b.points)
            return a.points > b.points;
        if (a.perMatch() != b.perMatch())
            return a.perMatch() > b.perMatch();
        return a.name < b.name;
    });
    QStringList rows;
    int place = 0;
    for (qsizetype i = 0; i < ranked.size(); ++i) {
        const Player& p = ranked[i];
        // Players equal on points and average share a place, and the next place is skipped: 1, 2,
        // 2, 4.
        if (i == 0 || p.points != ranked[i - 1].points || p.perMatch() != ranked[i - 1].perMatch())
            place = int(i) + 1;
        // The games column stays empty once any counted match came only as a result file; the
        // average uses a decimal comma, so 2.5 becomes "2,50".
        rows << QStringList{QString::number(place),
                            p.name,
                            p.pass,
                            p.team,
                            QString::number(p.matches),
                            p.gamesKnown ? QString::number(p.games) : QString(),
                            QString::number(p.points),
                            QString::number(p.perMatch(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))}
                    .join(QLatin1Char(';'));
    }
    return rows;
}

}  // namespace klw::test
