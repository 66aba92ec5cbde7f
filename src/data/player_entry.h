#pragma once
// Player entry: a pass number brings in the member's name and nickname, or becomes a new
// member at once; leaving a name or nickname writes the row back into the member record.
// A member write that fails says why and is tried again later, so that nothing typed is
// lost. The duplicate checks of the two teams are with the line-up (sheet/lineup.h).

#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <utility>

#include "sheet/tables.h"

namespace klw {

struct Context;
struct PlayerRow;

// First and last name of a name as the sheet has it: the last word is the surname.
std::pair<QString, QString> firstAndLastName(const QString& name);

// Brings in the member of the row's pass number: its name and nickname, or, for a pass
// number not known yet, a new member with the focus on the row's name.
void lookUpMember(Context& c, const PlayerRow& row);
// Leaving any of the twelve pass-number fields: looks up the row's member.
void f_h1pnrExit(Context& c, ControlId sender);
// Leaving any of the twelve name or twelve nickname fields.
void f_h1nameExit(Context& c, ControlId sender);

// What storeUnsavedMembers did inside the caller's transaction.
struct MemberCatchUp {
    QList<FieldId> written;  // rows whose member went into the transaction
    QStringList failures;  // the texts of the writes that failed again
    std::exception_ptr firstFailure;  // the failure behind the first of them
};
// Writes the members of the rows whose write failed before, as the sheet has them now,
// inside the caller's transaction; each row whole or not at all. The rows stay pending:
// only markMembersStored, once the transaction is committed, takes them off.
MemberCatchUp storeUnsavedMembers(Context& c);
void markMembersStored(Context& c, const QList<FieldId>& rows);
// One line for each pending member, for the box of a save that failed: the member was not
// stored either, stays on the sheet, and goes in with the next save when `later`.
QStringList unsavedMemberLines(const Context& c, bool later);

// First and last name of a member's name: the last word is the surname.
std::pair<QString, QString> vorUndNachname(const QString& name);

}  // namespace klw
