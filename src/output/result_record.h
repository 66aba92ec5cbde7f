#pragma once
// The result record of a match: the 33 fields that the league official processes, written
// into the result file. (The report's QR code carries a compact record of its own.)

#include <QString>
#include <QStringList>

namespace klw {

class Spielbogen;

// Match day, league, the two teams, pass number and points of H1..H6 and G1..G6, the four
// totals and the remark: each field's text as it stands, neither trimmed nor quoted.
QStringList resultFields(const Spielbogen& sheet);

// The fields joined by TAB. The remark keeps its line breaks, as CR LF.
QString resultRecord(const Spielbogen& sheet);

// League + "_SPT" + match day + "_" + home team without any blank + ".txt". A '/' would
// put the file into another folder, so it becomes '-'; a control character or line break
// becomes '_'. A name longer than the file system takes is cut, in the league first.
QString resultFileName(const Spielbogen& sheet);

}  // namespace klw
