/*
 * Reads and writes a league's rules in the season database. leagueRules starts from the defaults
 * of league::LeagueRules, sets 18 games for a doubles league, then lays the "regel" row, the
 * deductions in "abzug" and the withdrawals in "rueckzug" over them. The tie-break order is stored
 * as a comma-separated list of German keys: tieBreakKeys writes it and tieBreaksOf reads it back,
 * both through kTieBreakKeys. Each function first resolves the league (and team) by name, throwing
 * SeasonError with a German message when it is unknown, and only then opens its transaction.
 */
#include "season/league_rules.h"

#include "dbengine/transaction.h"
#include "season/query.h"

namespace klw::season {

namespace {

// The single table for both directions. A rule with no entry here is dropped on save, and a stored
// key with no entry is dropped on read. Keys are compared as UTF-8 text, so "Sätze" must stay
// spelled exactly this way.
constexpr std::array kTieBreakKeys{
    std::pair{league::TieBreak::Points, "Punkte"},
    std::pair{league::TieBreak::GameDifference, "Spieldifferenz"},
    std::pair{league::TieBreak::GamesWon, "Spiele"},
    std::pair{league::TieBreak::SetDifference, "Satzdifferenz"},
    std::pair{league::TieBreak::SetsWon, "Sätze"},
    std::pair{league::TieBreak::HeadToHead, "direkter Vergleich"},
    std::pair{league::TieBreak::SharedPlace, "geteilter Platz"},
};

// Keeps the order of `rules`, since that order is the tie-break order: {Points, HeadToHead} gives
// "Punkte,direkter Vergleich". A rule that appears twice is written twice.
QString tieBreakKeys(const std::vector<league::TieBreak>& rules)
{
    QStringList keys;
    for (league::TieBreak rule : rules) {
        for (const auto& [r, key] : kTieBreakKeys) {
            if (r == rule)
                keys << QString::fromUtf8(key);
        }
    }
    return keys.join(QLatin1Char(','));
}

// Empty pieces are skipped, so an empty column gives an empty list. Unknown keys are skipped
// without an error.
std::vector<league::TieBreak> tieBreaksOf(const QString& keys)
{
    std::vector<league::TieBreak> rules;
    for (const QString& key : keys.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        for (const auto& [r, k] : kTieBreakKeys) {
            if (key == QString::fromUtf8(k))
                rules.push_back(r);
        }
    }
    return rules;
}

qint64 knownLeague(SeasonFile& season, const QString& league)
{
    const auto id = season.leagueId(league);
    if (!id)
        throw SeasonError(QStringLiteral("Die Liga „%1“ gibt es in dieser Saison nicht.").arg(league));
    return *id;
}

qint64 knownTeam(SeasonFile& season, qint64 leagueId, const QString& league, const QString& team)
{
    const auto id = season.teamId(leagueId, team);
    if (!id)
        throw SeasonError(QStringLiteral("Das Team „%1“ spielt nicht in der Liga „%2“.").arg(team, league));
    return *id;
}

}  // namespace

// A "regel" row, when there is one, overwrites games per match, points, tie-breaks, forfeit
// figures and minimum matches. This includes the 18 games of a doubles league. Without such a row
// the defaults stay.
league::LeagueRules leagueRules(SeasonFile& season, const QString& league)
{
    const qint64 id = knownLeague(season, league);
    league::LeagueRules rules;
    if (firstValue(season.db(), QStringLiteral("select doppel from liga where id = ?"), {id}).toInt() == 1)
        rules.gamesPerMatch = 18;
    run(season.db(),
        QStringLiteral("select spiele_je_begegnung, punkte_sieg, punkte_unentschieden, punkte_niederlage, reihenfolge, "
                       "kampflos_spiele_sieger, kampflos_spiele_verlierer, kampflos_saetze_sieger, "
                       "kampflos_saetze_verlierer, mindest_begegnungen from regel where liga_id = ?"),
        {id}, [&](const db::PreparedStatement& s) {
            // A null column reads as 0, and the 64-bit value is cut to int.
            auto number = [&](int i) { return int(s.column(i).toLongLong()); };
            rules.gamesPerMatch = number(0);
            rules.matchPoints = {number(1), number(2), number(3)};
            rules.tieBreaks = tieBreaksOf(s.column(4).toString());
            rules.forfeit = {number(5), number(6), number(7), number(8)};
            rules.minimumMatches = number(9);
        });
    // Ordering by abzug.id keeps the deductions in the order they were added.
    run(season.db(),
        QStringLiteral("select team.name, abzug.punkte, abzug.grund from abzug join team on team.id = abzug.team_id "
                       "where team.liga_id = ? order by abzug.id"),
        {id}, [&](const db::PreparedStatement& s) {
            rules.deductions.push_back({s.column(0).toString(), int(s.column(1).toLongLong()), s.column(2).toString()});
        });
    run(season.db(),
        QStringLiteral("select team.name from rueckzug join team on team.id = rueckzug.team_id where team.liga_id = ?"),
        {id}, [&](const db::PreparedStatement& s) { rules.withdrawnTeams << s.column(0).toString(); });
    return rules;
}

// Only the games per match are checked, and that check runs before the transaction opens. Points,
// forfeit figures and the minimum go in as given. Any deductions or withdrawn teams in `rules` are
// not written here.
void saveLeagueRules(SeasonFile& season, const QString& league, const league::LeagueRules& rules)
{
    const qint64 id = knownLeague(season, league);
    if (rules.gamesPerMatch < 1)
        throw SeasonError(QStringLiteral("Eine Begegnung hat mindestens ein Spiel."));
    db::Transaction t(season.db());
    run(season.db(),
        QStringLiteral("insert or replace into regel (liga_id, spiele_je_begegnung, punkte_sieg, punkte_unentschieden, "
                       "punkte_niederlage, reihenfolge, kampflos_spiele_sieger, kampflos_spiele_verlierer, "
                       "kampflos_saetze_sieger, kampflos_saetze_verlierer, mindest_begegnungen) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {id, rules.gamesPerMatch, rules.matchPoints.win, rules.matchPoints.draw, rules.matchPoints.loss,
         tieBreakKeys(rules.tieBreaks), rules.forfeit.gamesWinner, rules.forfeit.gamesLoser, rules.forfeit.setsWinner,
         rules.forfeit.setsLoser, rules.minimumMatches});
    t.commit();
}

// The team is looked up within this league, so a team of another league is refused. The reason is
// trimmed, and a blank one is refused before anything is written. The points are stored as given.
void addDeduction(SeasonFile& season, const QString& league, const league::PointDeduction& deduction)
{
    const qint64 team = knownTeam(season, knownLeague(season, league), league, deduction.team);
    if (deduction.reason.trimmed().isEmpty())
        throw SeasonError(QStringLiteral("Ein Punktabzug braucht einen Grund."));
    db::Transaction t(season.db());
    run(season.db(), QStringLiteral("insert into abzug (team_id, punkte, grund) values (?, ?, ?)"),
        {team, deduction.points, deduction.reason.trimmed()});
    t.commit();
}

void withdrawTeam(SeasonFile& season, const QString& league, const QString& team, const QDate& date,
                  const QString& reason)
{
    const qint64 id = knownTeam(season, knownLeague(season, league), league, team);
    db::Transaction t(season.db());
    // An invalid date is stored as NULL rather than as text. The reason is stored trimmed.
    run(season.db(), QStringLiteral("insert or replace into rueckzug (team_id, datum, grund) values (?, ?, ?)"),
        {id, date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant(), reason.trimmed()});
    t.commit();
}

}  // namespace klw::season
