#pragma once
// A file that reaches the league office, read into the match records it holds: a result
// file holds one, a scan or photo of the printed report one per page that shows its QR
// code. A saved mail (or a mailbox of them) brings such files as attachments; each is read
// as if it had come as a file, and names the mail it came with. Nothing here knows the
// season; the season decides what to do with each record.

#include <QString>
#include <optional>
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
    // A PDF or picture read whole that shows no QR code on any page.
    bool withoutCode = false;
};

// One thing that came: a file, or an attachment of a saved mail, read as the file it is.
struct IncomingItem {
    IncomingFile file;
    // For a mail's attachment: its name, and the mail as mailName() names it. A mail
    // refused as a whole has the mail's name and no attachment. A members file from a
    // folder has its name here and no mail.
    QString attachment;
    QString mail;
    // A team's members file ("<Liga>_SPT<n>_<Heim>_Mitglieder.txt") as it came, from a
    // folder or a mail, for the season's members; it holds no match record.
    std::optional<QByteArray> membersFile;
};

// The kinds of file the league office reads, as patterns for a file dialog and a folder.
QStringList incomingFilePatterns();

// A result file, a scan or a photo.
IncomingFile readIncomingFile(const QString& path);

// Any file the league office reads: a saved mail or a mailbox gives one entry for each of
// its mails' attachments and one for each mail refused, every other file one entry.
std::vector<IncomingItem> readIncoming(const QString& path);

// How the intake lists it: the file's name, or the attachment's with its mail.
QString incomingName(const IncomingItem& item);

}  // namespace klw::intake
