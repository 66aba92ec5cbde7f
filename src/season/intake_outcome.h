#pragma once
// What the season does with a file that came in: each record it holds gets one outcome.

#include <QDateTime>
#include <QString>
#include <vector>

#include "intake/incoming.h"
#include "season/season_file.h"

namespace klw::season {

enum class Outcome {
    Taken,  // "übernommen"
    AlreadyThere,  // "schon vorhanden": the same content came before; nothing changes
    Conflict,  // "Widerspruch": disagrees with the other record of the match; both kept
    Unassigned,  // "Zuordnung offen": fits no fixture or more than one; held for the official
    Refused,  // "abgelehnt": unreadable, or a check failed (then held with its reason)
};

QString outcomeName(Outcome outcome);

struct RecordOutcome {
    Outcome outcome = Outcome::Refused;
    QString reason;  // German; why refused, what disagrees, why no fixture fits
    qint64 receivedId = 0;  // the row in "eingang"; 0 when nothing was stored
    qint64 fixtureId = 0;  // the fixture it was matched to; 0 for none
};

// Takes every record of the file in one transaction. A file refused as a whole stores
// nothing and gives one refused outcome. Nothing already taken is changed. A record that
// came before is "schon vorhanden", but one held by a failed check is checked again.
std::vector<RecordOutcome> takeIncoming(SeasonFile& season, const intake::IncomingFile& file,
                                        const QDateTime& now = QDateTime::currentDateTime());

// One line of the intake: what came (the file, or the attachment and its mail) and the
// outcome of one record of it.
struct IntakeLine {
    QString name;
    RecordOutcome outcome;
};

// Reads the file at `path` and takes everything in it in one transaction: a result file or
// scan as takeIncoming does, a team's members file for the official to confirm, a saved mail
// or a mailbox with every attachment of every mail.
// One line per record, numbered where one file or attachment holds several; a mail refused
// as a whole is one refused line that names it.
std::vector<IntakeLine> takeIncomingPath(SeasonFile& season, const QString& path,
                                         const QDateTime& now = QDateTime::currentDateTime());

// Checks every record held by a failed check again (a member confirmed since, say), in the
// caller's transaction; one set aside by the official stays so. How many are taken now.
int recheckHeldRecords(SeasonFile& season);

// Assigns a record held as "Zuordnung offen" to a fixture; it then goes through the checks
// as a record that matched it. Refused for any other record.
RecordOutcome assignRecord(SeasonFile& season, qint64 receivedId, qint64 fixtureId);

// Settles a conflict by the record the official keeps: it is taken, and the match's other
// records in conflict are refused as set aside. Refused for a record in no conflict.
void settleConflict(SeasonFile& season, qint64 keptReceivedId);

// Where a record that came in stands now (the official may have assigned it or settled its
// conflict since); nothing for a row the season does not have.
std::optional<RecordOutcome> receivedOutcome(SeasonFile& season, qint64 receivedId);

// The records that wait for the official, in the order they came, with their file names:
// those held for assignment and those in conflict.
struct WaitingRecord {
    QString fileName;
    RecordOutcome outcome;
};
std::vector<WaitingRecord> waitingRecords(SeasonFile& season);

// A record of a match in conflict, as it came.
struct ConflictingRecord {
    qint64 receivedId = 0;
    QString source;  // "Ergebnisdatei", "QR-Code"
    QString fileName;
    QString reason;  // what disagrees
    MatchRecord record;
};
// The records of the match that contradict each other, in the order they came; the
// official keeps one of them with settleConflict.
std::vector<ConflictingRecord> conflictingRecords(SeasonFile& season, qint64 fixtureId);

// The records of a fixture that count for it, as a record read back: a result file and a
// scan that agree are merged (the result file gives points, totals and remark, the scan
// the games). Nothing when no record was taken for it.
std::optional<MatchRecord> takenRecord(SeasonFile& season, qint64 fixtureId);

}  // namespace klw::season
