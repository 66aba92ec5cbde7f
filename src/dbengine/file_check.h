#pragma once
// The look at a database file before it is opened for writing. It reads the file as SQLite
// sees it, its write-ahead log included, through a connection that can write nothing: no
// page, no checkpoint, no -wal or -shm made, changed or removed. A file that is refused is
// left byte for byte as it was.

#include <QList>
#include <QString>

#include "dbengine/connection.h"

namespace klw::db {

// Throws Error when the file cannot serve: NotADatabase, Damaged (a page SQLite's
// quick_check finds broken, a file cut short), Foreign (a table or column of `required` is
// not there), Busy (another program keeps even readers out beyond the busy timeout).
// Returns when the file may be opened for writing.
void checkDatabaseFile(const QString& fileName, const QList<Connection::RequiredTable>& required, int busyTimeoutMs);

}  // namespace klw::db
