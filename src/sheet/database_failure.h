#pragma once
// Why the database refused a read or a write, in words a home team understands. The
// engine's own text follows in brackets as a detail, never alone.

#include <QString>
#include <exception>

namespace klw {

// The German reason of a database failure, with what to do where the user can do
// something; empty for a failure that is not the database's.
QString databaseReason(const std::exception& failure);
// Whether what failed this way can still be stored in this run (the lock released, room
// made, the file's protection lifted). False when nothing is stored until KLW is started
// again: the file was missing or unusable at start, or deleted or replaced since.
bool storableLater(const std::exception& failure);
// The text of the general error box: the German reason and the engine's text in
// brackets; any other failure's own text as it is.
QString failureText(const std::exception& failure);

}  // namespace klw
