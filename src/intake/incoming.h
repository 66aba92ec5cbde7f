#pragma once
// A file that reaches the league office, read into the match records it holds: a result
// file holds one, a scan or photo of the printed report one per page that shows its QR
// code. Nothing here knows the season; the season decides what to do with each record.

#include <QString>
#include <vector>

#include "output/match_record.h"

namespace klw::intake {

enum class RecordSource { ResultFile, QrCode };

struct IncomingRecord {
    RecordSource source = RecordSource::ResultFile;
    int page = 0;  // the page of the PDF or picture file it was read from (1..); 0 for a result file
    RecordRead read;  // the record, or the reader's German reason
    // What was read, as it came: the result file's bytes, or the QR code's text as scanned.
    QByteArray content;
};

struct IncomingFile {
    QString path;
    std::vector<IncomingRecord> records;
    // Why the file as a whole was not read (unreadable, too large, of no known kind, no
    // QR code on any page); empty when it was.
    QString refusal;
};

// The kinds of file the league office reads, as patterns for a file dialog and a folder.
QStringList incomingFilePatterns();

IncomingFile readIncomingFile(const QString& path);

}  // namespace klw::intake
