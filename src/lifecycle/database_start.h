#pragma once
// Connecting the database file at start: the file is taken only when it holds every table
// and column the program uses and can be written; otherwise it stays as it was, the
// program runs without a database, and one box says what is wrong with the file and what
// to do.

#include <QList>
#include <QString>

#include "dbengine/connection.h"
#include "dbengine/error.h"

namespace klw {

struct Context;

// The tables and columns the program reads or writes; the place column of SICHERUNG is
// not among them, the start adds it to an older file.
QList<db::Connection::RequiredTable> requiredTables();

// The start's box for a file that was refused: which fault, that nothing is stored in this
// run, and what to do (the backup or the shipped database, the other program, the file's
// protection).
QString startFailureText(const db::Error& failure, const QString& file, const QString& programFolder);

// How the user puts the shipped, empty database in place of `file` in the folder `folder`;
// the installation differs by platform (Linux: a copy command from the package's folder).
QString freshDatabaseStep(const QString& file, const QString& folder);

// Connects <program folder>/Datenbank/KLW.abs and adds the place column that an older
// file's snapshot table lacks, the table of members created here, the indexes it lacks, and the table
// SAISONDATEN. A file that cannot serve leaves the connection closed and throws std::runtime_error with
// startFailureText.
void openDatabase(Context& c);

}  // namespace klw
