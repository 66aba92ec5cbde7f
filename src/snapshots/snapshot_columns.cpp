/*
 * Builds the ordered list of SICHERUNG columns, each paired with the sheet field it comes from and
 * how its text is stored, for a save to fill in that order. The restore reads the same columns
 * through the same name functions, so save and restore always agree on the names. Player and game
 * column names are built from the position, round, side and slot in the shared tables. The list is
 * built on the first call and kept for the rest of the run.
 */
#include "snapshots/snapshot_columns.h"

#include "sheet/tables.h"

namespace klw {

QString passNumberColumn(const PlayerRow& row)
{
    // A row whose position is "H1" gives "PNRH1X".
    return QStringLiteral("PNR%1X").arg(QLatin1String(row.position));
}

QString choiceColumn(const Game& single, bool home)
{
    // The side comes from the flag, not the game: round 1, guest side, slot 4 gives "R1G4X".
    return QStringLiteral("R%1%2%3X").arg(single.round).arg(home ? 'H' : 'G').arg(single.slot);
}

QString setsColumn(const Game& single, bool home)
{
    // Same pattern as the choice column with the suffix "SI": round 4, home side, slot 1 gives
    // "R4H1SI".
    return QStringLiteral("R%1%2%3SI").arg(single.round).arg(home ? 'H' : 'G').arg(single.slot);
}

DoublesColumns doublesColumns(const Game& doubles)
{
    // A doubles game's names use only its slot, never its round.
    const QString n = QString::number(doubles.slot);
    return {QStringLiteral("HDOPPEL") + n,       QStringLiteral("GDOPPEL") + n,
            QStringLiteral("HD0PELLSPIELE") + n, QStringLiteral("GD0PELLSPIELE") + n,
            QStringLiteral("HDOPPELSAETEZ") + n, QStringLiteral("GDOPPELSAETEZ") + n};
}

namespace {

std::vector<SnapshotColumn> buildColumns()
{
    auto text = [](const QString& name, FieldId field) { return SnapshotColumn{name, field, ColumnKind::Text}; };
    auto optional = [](const QString& name, FieldId field) {
        return SnapshotColumn{name, field, ColumnKind::OptionalNumber};
    };
    // The header columns come first; only the match day is a plain Number and only the date is a
    // Date.
    std::vector<SnapshotColumn> s{
        text(QStringLiteral("LIGAX"), "f_liga"),
        {QStringLiteral("SPIELTAGI"), "f_spieltag", ColumnKind::Number},
        {QStringLiteral("DATUMD"), "f_datum", ColumnKind::Date},
        text(QStringLiteral("HTEAMX"), "f_Heimteam"),
        text(QStringLiteral("GTEAMX"), "f_gastteam"),
        text(QStringLiteral("BEMERKUNGX"), "m_bemerkung"),
    };
    for (const PlayerRow& z : kPlayerRows)
        s.push_back(text(passNumberColumn(z), z.passNr));
    // Every single's two choice columns come first; the set columns follow in a second pass over
    // the same games, so the two kinds are not mixed per game.
    for (const Game& e : kSingles) {
        s.push_back(text(choiceColumn(e, true), e.homeChoice));
        s.push_back(text(choiceColumn(e, false), e.guestChoice));
    }
    for (const Game& e : kSingles) {
        s.push_back(optional(setsColumn(e, true), e.homeSets));
        s.push_back(optional(setsColumn(e, false), e.guestSets));
    }
    // The doubles in the row's own order: both pairs, then game points, then sets.
    const Game& d1 = kDoubles[0];
    const Game& d2 = kDoubles[1];
    const DoublesColumns s1 = doublesColumns(d1);
    const DoublesColumns s2 = doublesColumns(d2);
    s.push_back(text(s1.homePair, d1.homeChoice));
    s.push_back(text(s1.guestPair, d1.guestChoice));
    s.push_back(text(s2.homePair, d2.homeChoice));
    s.push_back(text(s2.guestPair, d2.guestChoice));
    // Game points go by side across both doubles (home 1, home 2, guest 1, guest 2), while sets go
    // by game (home 1, guest 1, home 2, guest 2).
    s.push_back(optional(s1.homeGames, d1.homePoint));
    s.push_back(optional(s2.homeGames, d2.homePoint));
    s.push_back(optional(s1.guestGames, d1.guestPoint));
    s.push_back(optional(s2.guestGames, d2.guestPoint));
    s.push_back(optional(s1.homeSets, d1.homeSets));
    s.push_back(optional(s1.guestSets, d1.guestSets));
    s.push_back(optional(s2.homeSets, d2.homeSets));
    s.push_back(optional(s2.guestSets, d2.guestSets));
    // The place is kept last, after every game column.
    s.push_back(text(kPlaceColumn, "f_ort"));
    return s;
}

}  // namespace

const std::vector<SnapshotColumn>& snapshotColumns()
{
    // A function-local static is initialised once, on the first call, and every later call returns
    // the same list.
    static const std::vector<SnapshotColumn> columns = buildColumns();
    return columns;
}

}  // namespace klw
