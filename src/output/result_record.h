#pragma once
// The result record of a match: the 33 fields that the league official processes, written
// into the result file. (The report's QR code carries a compact record of its own.)

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "output/match_record.h"

namespace klw {

class Spielbogen;

// Match day, league, the two teams, pass number and points of H1..H6 and G1..G6, the four
// totals and the remark: each field's text as it stands, neither trimmed nor quoted.
QStringList resultFields(const Spielbogen& sheet);

// The fields joined by TAB. The remark keeps its line breaks, as CR LF.
QString resultRecord(const Spielbogen& sheet);

// The bytes of the result file: the record in Windows-1252 (a character the code page
// lacks becomes '?'), ended by CR LF.
QByteArray resultRecordBytes(const Spielbogen& sheet);

// A result file larger than this is no result record (a remark of a few pages fits).
inline constexpr qsizetype kResultRecordMaxBytes = 64 * 1024;

// The bytes of a result file read back: the header, pass numbers and points of the twelve
// players, the four totals and the remark. A file saved again by an editor as UTF-8 is
// read as UTF-8. Refused with a German reason: a file that is empty or too large, holds
// null bytes, has fewer than 33 fields, a line break before the remark, a points or totals
// field that is no number, or totals filled only in part. An empty points or totals field
// is unknown. A TAB after the 32nd belongs to the remark.
RecordRead readResultRecord(QByteArrayView bytes);

// The text of a record file's bytes: Windows-1252 as written; a file that an editor saved
// again as UTF-8 (with or without its mark) as UTF-8. Windows-1252 text with umlauts is
// practically never valid UTF-8.
QString decodedRecordText(QByteArrayView bytes);

// League + "_SPT" + match day + "_" + home team without any blank + `ext`. A '/' would
// put the file into another folder, so it becomes '-'; a control character or line break
// becomes '_'. A name longer than the file system takes is cut, in the league first.
QString resultFileName(const Spielbogen& sheet, const QString& ext = QStringLiteral(".txt"));

}  // namespace klw
