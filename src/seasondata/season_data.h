#pragma once
// The season data file (<Verband> Saison <YY-YY>.klwsaison) that KLW Liga exports for KLW:
// the season and the reference tables as KLW.abs has them, described in
// docs/saisondaten.md. KLW checks a file from outside before it takes anything from it.

#include <QDate>
#include <QString>

#include "base/message_error.h"
#include "seasondata/reference_tables.h"

namespace klw::seasondata {

inline constexpr int kFormatVersion = 1;
// The file's SQLite application id, "KLWS": tells the file from any other SQLite database.
inline constexpr int kApplicationId = 0x4B4C5753;
// A larger file is refused before it is read (100,000 members take about 10 MB).
inline constexpr qint64 kLargestFile = 256LL * 1024 * 1024;
// No value of a file is read that is larger (a text is refused beyond kLongestText anyway).
inline constexpr int kLongestValue = 1024 * 1024;

// A file that cannot be read or written, or data that cannot be taken; the German reason.
class SeasonDataError : public MessageError {
public:
    using MessageError::MessageError;
};

struct Season {
    QString label;  // "26/27"
    QString association;  // "Verband"
    QDate firstDay, lastDay;
    bool operator==(const Season&) const = default;
};

struct SeasonData {
    Season season;
    ReferenceRows rows;
    bool operator==(const SeasonData&) const = default;
};

// Checks and reads the file; nothing is ever written to it (its bytes are read into memory
// and the database is read from there). Refuses a missing, damaged or foreign file, another
// format version, a missing table or column and a value that does not fit, with a
// SeasonDataError that says why.
SeasonData readSeasonData(const QString& file);
// Writes the file whole or not at all (a temporary file takes its name when complete); an
// existing file is replaced. Throws SeasonDataError.
void writeSeasonData(const QString& file, const SeasonData& data);

}  // namespace klw::seasondata
