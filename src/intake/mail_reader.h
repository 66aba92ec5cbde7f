#pragma once
// Saved mails as they reach the league office: a single mail as a mail program saves it
// (.eml), or a mailbox of many (mbox, as Thunderbird exports a folder). Each mail is read
// into its sender, subject, date and attachments, one mail at a time, so that a mailbox of
// any size needs no more memory than its largest mail. Nothing is written anywhere.

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace klw::intake {

inline constexpr qint64 kMaxAttachmentBytes = qint64(100) << 20;  // 100 MB
// Room for 100 MB of attachments in base64 and the text around them. vmime copies a part
// out to parse its header, so this bounds the memory a mail takes.
inline constexpr qint64 kMaxMailBytes = qint64(150) << 20;
// Deeper nesting of multipart bodies than this is no mail but a trap for the parser.
inline constexpr int kMaxMultipartWords = 200;

struct MailAttachment {
    QString fileName;
    QByteArray bytes;
};

struct ReadMail {
    QString sender;  // "Hans Meier <hans@example.org>", or the address alone
    QString subject;
    QString date;  // as the sender's clock showed it, "14.12.2026 20:15"; empty without one
    std::vector<MailAttachment> attachments;
    // Why the mail was not read (a broken structure, an attachment with a forbidden name or
    // over 100 MB, the mail over 150 MB), naming the mail; empty when it was. A refused mail
    // has no attachments.
    QString refusal;
};

// "Mail von Hans Meier <hans@example.org>: Ergebnis 5. Spieltag (14.12.2026 20:15)".
QString mailName(const ReadMail& mail);

// Reads one mail from its bytes as they stand in a .eml file.
ReadMail readMail(const QByteArray& bytes);

// True for a file's first bytes that begin a mailbox ("From " and the envelope line).
bool looksLikeMailbox(const QByteArray& start);

// Reads every mail of an mbox file's bytes in the order they stand, split at the lines
// that begin with "From ", with ">From " quoting undone (mboxrd; mboxo reads the same).
void readMailbox(const QByteArray& bytes, const std::function<void(const ReadMail&)>& each);

}  // namespace klw::intake
