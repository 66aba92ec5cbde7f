#pragma once
// What the handlers remember from one event to the next, beside the sheet. The window owns
// one for its context; tests build theirs.

#include <QSet>

#include "sheet/tables.h"

namespace klw {

struct HandlerState {
    // The error box of a failed autosave is on screen; ticks meanwhile do nothing.
    bool autosaveErrorOpen = false;
    // The pass-number fields of the rows whose member could not be stored; they are stored
    // again when the row's name is left again and before every snapshot.
    QSet<FieldId> unsavedMembers;
    // The id of this run's mark beside the database; every snapshot of this run carries it.
    QString runId;
};

}  // namespace klw
