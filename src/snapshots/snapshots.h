#pragma once
// Snapshots of the sheet in the database: saving, the backup panel with the restore, the
// autosave timer, and the question about older snapshots of a match.

#include <QString>

#include "sheet/tables.h"

namespace klw {

struct Context;

// Stores the sheet as a new row of SICHERUNG in one transaction and shows its time in
// l_sicherung. Without home team, guest team, league or match day nothing is stored. A
// failure (a date field at its empty mask, the file locked by another program for longer
// than the busy timeout) stores nothing and reaches the caller with its reason.
void SicherungErstellen(Context& c);
// The next running number: the highest stored one plus 1, at least 1. It uses a query of
// its own, so that the backup panel's list stays as it is.
int MaxLfdNr(Context& c);
void bt_sicherungClick(Context& c, ControlId sender);
// An autosave tick. A failure shows the error box; while that box is open, further ticks
// do nothing.
void Timer1Timer(Context& c, ControlId sender);

// The backup panel: opens it with the snapshots of the current match, newest first, and
// puts the focus into its list. With an empty header (after a restart) it lists the newest
// snapshot of every match instead, newest first.
void Image2Click(Context& c, ControlId sender);
// Asks, then restores the snapshot selected in the panel's list; asks nothing when no
// snapshot is selected.
void bt_ladenClick(Context& c, ControlId sender);
// A restore the user has confirmed, of the current row of Q_LESEN: SicherungGeladen is set
// and the snapshot restored. A sheet whose header was empty before (nothing looked up in
// this run) gets the restored league looked up as well: the official's line and the
// doubles come with it.
void restoreConfirmed(Context& c);
// Writes the selected snapshot into the sheet and recomputes everything that follows from it.
void SicherungHerstellen(Context& c);
// Takes the panel's autosave interval, in minutes (10 when blank, 30 when not a number),
// and restarts the autosave timer with it; no ticks for no minutes.
void applyAutosaveInterval(Context& c);
// Applies the autosave interval and hides the panel.
void closeBackupPanel(Context& c);
void bt_schliessen3Click(Context& c, ControlId sender);
// Escape in the panel: hides it. The autosave interval stays as it is, and its field shows
// it again in place of a number typed but not applied.
void p_adminEscape(Context& c, ControlId sender);

}  // namespace klw
