#pragma once
// The columns of a snapshot row in SICHERUNG and the sheet fields they come from. Column
// names of the games and player rows are made from the game table and the player rows, so
// that no field name is repeated here.

#include <QString>
#include <vector>

#include "sheet/tables.h"

namespace klw {

enum class ColumnKind {
    Text,  // the field's text as it is
    Number,  // the field's text as an integer; no whole number gives 0
    // A set or game-point field: as Number, but an empty field is stored as no value (NULL)
    // and comes back empty; a 0 stored by an older version comes back as "0".
    OptionalNumber,
    Date,  // the field's text DD.MM.YYYY into a date column
};

struct SnapshotColumn {
    QString name;
    FieldId field;
    ColumnKind kind;
};

// The columns from LIGAX to GDOPPELSAETEZ2 in the order a save fills them, then the place
// ORTX. LFDNRI, SAISONX (from the window state Saison) and GESPEICHERTD (the time of the
// save) are not in it.
const std::vector<SnapshotColumn>& snapshotColumns();

// The place and date line f_ort. Database files made before it was kept lack the column
// until the start adds it (addMissingSnapshotColumns).
inline const QString kPlaceColumn = QStringLiteral("ORTX");
// The running program that stored the snapshot, by the id of its run mark: after a crash
// the next start offers the newest snapshot of the run that was cut off. Not a field of the
// sheet; added to older files at the start as the place is.
inline const QString kRunColumn = QStringLiteral("LAUFX");

QString passNumberColumn(const PlayerRow& row);  // PNRH1X .. PNRG6X
QString choiceColumn(const Game& single, bool home);  // R1H1X .. R4G4X
QString setsColumn(const Game& single, bool home);  // R1H1SI .. R4G4SI

// The six columns of one doubles game.
struct DoublesColumns {
    QString homePair, guestPair;  // HDOPPEL1, GDOPPEL1
    QString homeGames, guestGames;  // HD0PELLSPIELE1, GD0PELLSPIELE1 (a zero after the D)
    QString homeSets, guestSets;  // HDOPPELSAETEZ1, GDOPPELSAETEZ1
};
DoublesColumns doublesColumns(const Game& doubles);

}  // namespace klw
