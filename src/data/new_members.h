#pragma once
// The members created at this laptop: NEUMITGLIED holds the pass number of every member
// entered on a sheet here, so that the result mail can carry their names to the league
// office. A season data import takes out those the league office's file brings.

#include <QString>
#include <QStringList>

namespace klw::db {
class Connection;
}

namespace klw {

// Makes NEUMITGLIED in a file from before it was kept; a file that has it is not touched.
void addMissingNewMemberTable(db::Connection& db);

// Notes the pass number as a member created here, in the caller's transaction when there
// is one. Failures reach the caller.
void recordNewMember(db::Connection& db, const QString& passNumber);

// Runs `write` (the member's row) and the note of its pass number together: both are
// stored or neither is, also inside the caller's transaction.
template <typename Write> void withNewMemberRecorded(db::Connection& db, const QString& passNumber, Write write);

// The pass numbers among `passNumbers` that belong to members created here, in their
// order. Failures reach the caller.
QStringList newMembersAmong(db::Connection& db, const QStringList& passNumbers);

// The savepoint around a member's row and its note (used by withNewMemberRecorded).
void beginNewMember(db::Connection& db);
void endNewMember(db::Connection& db);
void undoNewMember(db::Connection& db);

template <typename Write> void withNewMemberRecorded(db::Connection& db, const QString& passNumber, Write write)
{
    beginNewMember(db);
    try {
        write();
        recordNewMember(db, passNumber);
        endNewMember(db);
    } catch (...) {
        undoNewMember(db);
        throw;
    }
}

}  // namespace klw
