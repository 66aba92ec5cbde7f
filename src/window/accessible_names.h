#pragma once
// The names a screen reader reads for the main window's controls, from their captions on
// the sheet: "Heimmannschaft", "H1 Passnummer", "Spiel 1.1 Sätze Heim", "Doppel 2 Spiele Gast".

#include <QString>

#include "sheet/tables.h"

namespace klw {

// Empty for a control that is not on the screen (the timers).
QString accessibleName(ControlId control);

}  // namespace klw
