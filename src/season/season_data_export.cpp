/*
 * Builds the season data file from the master-data reference rows read from the season database
 * under kMasterDataPrefix and from the season's own tables. seasonData drops repeated keys from
 * the reference rows, then merges in leagues, teams and members from liga, team and mitglied, and
 * finally the names of confirmed new members. exportSeasonData writes the result and turns
 * database and writer errors into SeasonError.
 */
#include "season/season_data_export.h"

#include <QHash>

#include "data/player_entry.h"
#include "dbengine/error.h"
#include "season/query.h"
#include "season/season_schema.h"
#include "sheet/database_failure.h"

namespace klw::season {

QString proposedSeasonDataFileName(const SeasonInfo& info)
{
    QString name = info.association.trimmed() + QStringLiteral(" Saison ") + info.label.trimmed();
    // Slashes become dashes so the label cannot split the name into directories; other characters
    // stay.
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return name.trimmed() + QStringLiteral(".klwsaison");
}

seasondata::SeasonData seasonData(SeasonFile& season)
{
    const SeasonInfo info = season.info();
    seasondata::SeasonData data{{info.label, info.association, info.firstDay, info.lastDay},
                                seasondata::readReferenceRows(season.db().handle(), kMasterDataPrefix)};
    seasondata::ReferenceRows& rows = data.rows;

    // KLW.abs may hold a key twice; the file holds it once, the first row.
    auto dropRepeated = [](auto& list, auto key) {
        QSet<QString> seen;
        list.removeIf([&](const auto& row) {
            const QString k = key(row);
            const bool drop = k.isEmpty() || seen.contains(k);
            seen.insert(k);
            return drop;
        });
    };
    dropRepeated(rows.leagues, [](const seasondata::LeagueRow& r) { return r.league; });
    dropRepeated(rows.officials, [](const seasondata::OfficialRow& r) { return r.code; });
    dropRepeated(rows.teams, [](const seasondata::TeamRow& r) {
        // The QChar(0) separator keeps league "A" with team "BC" apart from league "AB" with team
        // "C". An empty league or team gives an empty key, which drops the row.
        return r.league.isEmpty() || r.team.isEmpty() ? QString() : r.league + QChar(0) + r.team;
    });
    dropRepeated(rows.members, [](const seasondata::MemberRow& r) { return r.passNumber; });

    // The index uses trimmed reference names, while database names are looked up exactly as
    // stored.
    QHash<QString, qsizetype> leagueAt;
    for (qsizetype i = 0; i < rows.leagues.size(); ++i)
        leagueAt.insert(rows.leagues[i].league.trimmed(), i);
    run(season.db(), QStringLiteral("select name, doppel from liga order by id"), {},
        [&](const db::PreparedStatement& s) {
            const QString name = s.column(0).toString();
            // Any doppel value other than 1 counts as 0.
            const int doubles = s.column(1).toInt() == 1 ? 1 : 0;
            // A league found in both sources takes the database's doubles flag. A league only in
            // the database is appended with its other fields empty.
            if (const auto at = leagueAt.constFind(name); at != leagueAt.constEnd()) {
                rows.leagues[*at].doubles = doubles;
            } else {
                rows.leagues.append({name, {}, doubles, {}, {}, {}});
                leagueAt.insert(name, rows.leagues.size() - 1);
            }
        });

    QSet<QString> teams;
    for (const seasondata::TeamRow& t : rows.teams)
        teams.insert(t.league.trimmed() + QChar(0) + t.team.trimmed());
    run(season.db(),
        QStringLiteral("select liga.name, team.name from team join liga on liga.id = team.liga_id order by team.id"),
        {}, [&](const db::PreparedStatement& s) {
            const QString league = s.column(0).toString(), team = s.column(1).toString();
            // Teams from the database are only added; reference team rows are never changed.
            if (!teams.contains(league + QChar(0) + team)) {
                rows.teams.append({league, team, {}, {}, {}, {}, {}});
                teams.insert(league + QChar(0) + team);
            }
        });

    QHash<QString, qsizetype> memberAt;
    for (qsizetype i = 0; i < rows.members.size(); ++i)
        memberAt.insert(rows.members[i].passNumber.trimmed(), i);
    run(season.db(),
        QStringLiteral("select passnummer, mitglied.name, coalesce(team.name, ''), coalesce(liga.name, '') from "
                       "mitglied left join team on team.id = mitglied.team_id left join liga on liga.id = "
                       "team.liga_id order by mitglied.rowid"),
        {}, [&](const db::PreparedStatement& s) {
            const QString pass = s.column(0).toString(), name = s.column(1).toString();
            const QString team = s.column(2).toString(), league = s.column(3).toString();
            // A pass number missing from the reference rows is appended, its name split by
            // vorUndNachname. For a known member, team and league are taken only when the database
            // gives a team, and the name only when it differs.
            const auto at = memberAt.constFind(pass.trimmed());
            if (at == memberAt.constEnd()) {
                const auto [first, last] = vorUndNachname(name);
                rows.members.append({pass, first, last, name.simplified(), {}, team, league});
                memberAt.insert(pass.trimmed(), rows.members.size() - 1);
                return;
            }
            seasondata::MemberRow& m = rows.members[*at];
            if (!team.isEmpty()) {
                m.team = team;
                m.league = league;
            }
            if (!name.isEmpty() && name != m.name.trimmed()) {
                const auto [first, last] = vorUndNachname(name);
                m.firstName = first;
                m.lastName = last;
                m.name = name.simplified();
            }
        });

    // A member the official confirmed goes out with the first and last name and the
    // nickname as the team typed them, unless the season has renamed the member since.
    run(season.db(),
        QStringLiteral("select passnummer, vorname, nachname, rufname from neues_mitglied where stand = 'bestätigt' "
                       "order by id"),
        {}, [&](const db::PreparedStatement& s) {
            // Confirmed rows whose pass number is not among the members are skipped.
            const auto at = memberAt.constFind(s.column(0).toString().trimmed());
            if (at == memberAt.constEnd())
                return;
            seasondata::MemberRow& m = rows.members[*at];
            const QString first = s.column(1).toString(), last = s.column(2).toString();
            // If the season has renamed the member since, the split made by vorUndNachname stays.
            // Otherwise the team's own first name, last name and nickname replace it.
            if (QString(first + QLatin1Char(' ') + last).simplified() != m.name.simplified())
                return;
            m.firstName = first;
            m.lastName = last;
            m.nickname = s.column(3).toString();
        });
    return data;
}

// Only db::Error from reading and SeasonDataError from writing are translated. The counts in the
// summary are taken after duplicates are dropped and the database rows merged.
QString exportSeasonData(SeasonFile& season, const QString& file)
{
    seasondata::SeasonData data;
    try {
        data = seasonData(season);
    } catch (const db::Error& e) {
        throw SeasonError(QStringLiteral("Die Saisondaten können nicht gelesen werden.\n%1").arg(failureText(e)));
    }
    try {
        seasondata::writeSeasonData(file, data);
    } catch (const seasondata::SeasonDataError& e) {
        throw SeasonError(e.message());
    }
    return QStringLiteral("Saisondaten %1 geschrieben: %2 Ligen, %3 Teams, %4 Mitglieder.")
        .arg(data.season.label)
        .arg(data.rows.leagues.size())
        .arg(data.rows.teams.size())
        .arg(data.rows.members.size());
}

}  // namespace klw::season
