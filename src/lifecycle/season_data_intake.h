#pragma once
// Taking a season data file of the league office into the database: chosen in the backup
// panel or named on the command line, checked, its changes shown, and taken only when the
// user says so. A file that came with the installation is offered once it is newer than the
// last one taken.

#include <QStringList>
#include <optional>

#include "lifecycle/start.h"
#include "sheet/tables.h"

namespace klw {

struct Context;

// "Saisondaten einlesen …": asks for the file and reads it.
void bt_saisondatenClick(Context& c, ControlId sender);
// Checks the file, shows what it changes and takes it on "Übernehmen"; afterwards the
// league list and the season follow the database. A file that cannot serve is refused in
// a box, and the database stays as it was.
void readSeasonDataFile(Context& c, const QString& file);
// The newest of the offered files and the *.klwsaison files in the program folder's
// Saisondaten/ (where the Windows installer puts the one it came with), when it is newer
// than the season data taken last: asked about first, then read.
void offerSeasonData(Context& c, const QStringList& offered);
// The season of the season data taken last; nothing without one.
std::optional<SeasonDays> seasonDataDays(Context& c);

}  // namespace klw
