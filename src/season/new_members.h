#pragma once
// The new members that the teams' result mails bring (the members file beside the result
// file): each waits in the season file until the official confirms it, which makes it a
// member of the season (its name in the ranking and in the season data), or rejects it.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

#include "intake/incoming.h"
#include "output/member_list.h"
#include "season/intake_outcome.h"
#include "season/season_file.h"

namespace klw::season {

// Takes the members file's lines as waiting new members, all or none: one outcome per
// line ("übernommen": waits for the official; "schon vorhanden": the same line came before,
// or the season has the member with a name already), or one refused outcome with the
// reader's German reason. `source` says where the file came from (its path, the mail).
std::vector<RecordOutcome> takeMembersFile(SeasonFile& season, const QString& fileName, const QByteArray& bytes,
                                           const QString& source, const QDateTime& now = QDateTime::currentDateTime());

// The same within the caller's write transaction (a mail's attachment among others).
std::vector<RecordOutcome> takeMembersFileInTransaction(SeasonFile& season, const QString& fileName,
                                                        const QByteArray& bytes, const QString& source,
                                                        const QDateTime& now);

struct WaitingMember {
    qint64 id = 0;
    NewMember member;
    QString source;
    bool operator==(const WaitingMember&) const = default;
};
// The new members that wait for the official, in the order they came.
std::vector<WaitingMember> waitingMembers(SeasonFile& season);

// Makes the waiting member a member of the season under its pass number, with its first
// and last name and, where the season has them, its league's team; a member of that pass
// number the season has gets the name and team. The results held because a pass number
// was no member are checked again. Refused for a row that waits no more.
void confirmMember(SeasonFile& season, qint64 id);
// Sets the waiting member aside; the season's members stay as they are.
void rejectMember(SeasonFile& season, qint64 id);

}  // namespace klw::season
