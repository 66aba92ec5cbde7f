#pragma once
// The compact record that the printed report carries as its QR code, made so that the code
// stays small enough to read from an ordinary scan: the numbers in the code's numeric mode,
// the names as UTF-8 text, and a check digit. Its format is written down in
// docs/qr-record.md for the league office. The result file keeps the full record.

#include <QByteArray>
#include <QStringList>

#include "output/match_record.h"
#include "output/qrcode.h"

namespace klw {

class Spielbogen;

// The digits of the record up to its check digit: format, match day, date, pass numbers,
// line-up and sets; pass numbers that are not digits are left to the text.
QByteArray compactRecordDigits(const Spielbogen& sheet);

// The text part: league, home team and guest team, then the pass numbers that are not
// digits as "H3:AB-12", separated by TAB; control characters become blanks.
QStringList compactRecordTexts(const Spielbogen& sheet);

// The Luhn check digit of `digits` (as for card numbers): appended, the whole passes the
// Luhn test.
char luhnCheckDigit(QByteArrayView digits);

// The record for the code: the digits with their check digit, and the texts joined by TAB.
// Where the texts do not fit into the symbol, league and teams are each cut to the same
// greatest length in UTF-8 bytes at which they fit (a letter with its accents stays whole);
// shorter names stay whole.
QrContent compactRecord(const Spielbogen& sheet);

// The record as a scanner reads the code: the digits, then the text as UTF-8. Gives the
// header, the pass numbers, the line-up and sets of the sixteen singles, and the totals and
// players' points that the program's scoring makes of them (the points stay unknown when a
// game with sets has no known line-up); a name at the symbol's limit is marked as maybe
// shortened. Refused with a German reason: another format, too few digits, a
// check digit that does not fit (the code was misread), a value out of its range, a text
// that is not UTF-8, fewer than three names, or a pass number given twice.
RecordRead readCompactRecord(QByteArrayView scanned);

}  // namespace klw
