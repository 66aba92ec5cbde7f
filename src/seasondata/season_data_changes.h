#pragma once
// What taking a season data file changes in KLW's database, and taking it: leagues,
// officials and teams are replaced by the file's, members are added or updated by pass
// number and never removed. The snapshots (SICHERUNG) are never touched.

#include <QDateTime>
#include <QStringList>
#include <optional>

#include "dbengine/connection.h"
#include "seasondata/season_data.h"

namespace klw::seasondata {

// Each entry names a row as the user knows it (reference_tables.h): "Oberliga",
// "SB01 Hans-Peter Kuhlmann", "DC Adler Bottrop (Oberliga)", "10007 Daniel Szymański".
struct SeasonDataChanges {
    QStringList leaguesAdded, leaguesChanged, leaguesRemoved;
    QStringList officialsAdded, officialsChanged, officialsRemoved;
    QStringList teamsAdded, teamsChanged, teamsRemoved;
    QStringList membersAdded;
    // "10007 Daniel Szymański: DC Adler Bottrop (Oberliga) → Highlander Herten (Oberliga)"
    QStringList membersMoved;
    QStringList membersChanged;  // name or nickname, in the same team
    // In KLW's database but not in the file (typed at this laptop, say): they stay.
    QStringList membersKept;
    bool changesNothing() const;
};

// Compares the file's rows with the database's (read only). Throws db::Error.
SeasonDataChanges compareSeasonData(db::Connection& klw, const SeasonData& data);

// Takes the file's rows in one transaction: LIGA, SACHBEARBEITER and TEAMS become the
// file's, every member of the file is added or updated (by PASSNR), the pass numbers the
// file brings leave NEUMITGLIED (the members typed here), and SAISONDATEN records the file
// (`sourceFile`, its time of change) and the time it was read. A failure (another program
// holding the lock, a full disk) leaves the database as it was and throws SeasonDataError.
void applySeasonData(db::Connection& klw, const SeasonData& data, const QString& sourceFile);

// The season data file last taken into the database.
struct SeasonDataRead {
    Season season;
    QString fileName;  // without its folder
    QDateTime modified;  // the file's time of change
    QDateTime read;  // when it was taken
};
// Nothing when no file was taken yet (or the database has no SAISONDATEN). Throws db::Error.
std::optional<SeasonDataRead> lastSeasonDataRead(db::Connection& klw);

// Creates the table SAISONDATEN in a database made without it; a database that has it
// stays as it is. Throws db::Error.
void addSeasonDataTable(db::Connection& klw);

}  // namespace klw::seasondata
