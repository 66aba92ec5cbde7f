#pragma once
// The indexes of db/indexes.sql on a database file made without them (by an older version).

namespace klw::db {
class Connection;
}

namespace klw {

// Runs db/indexes.sql in one transaction when the file lacks an index, table or trigger it
// makes (or still has one it drops); a file that has them all is not touched. The first time
// on a file with many members this takes a moment (the trigram index is built whole). A
// failure (the file locked meanwhile, the disk full) leaves the file as it was and reaches
// the caller; the statements do without the indexes.
void addMissingIndexes(db::Connection& db);

}  // namespace klw
