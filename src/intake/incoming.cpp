/*
 * Turns one path into a list of IncomingItem. A plain file gives one item. A mail file gives one
 * item per attachment or per refused mail. A members file is handed on with its bytes unread.
 * readIncoming checks the file, then sorts it as mail, members file or other. readIncomingFile
 * reads result text, PDFs and pictures; a scan goes through fromScan and readPage to one
 * IncomingRecord per page. A refusal is an IncomingFile with a reason and no records.
 */
#include "intake/incoming.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "intake/image_pages.h"
#include "intake/mail_reader.h"
#include "intake/pdf_pages.h"
#include "output/member_list.h"
#include "output/qr_record.h"
#include "output/result_record.h"

namespace klw::intake {

QStringList incomingFilePatterns()
{
    // The picture patterns follow imageFileSuffixes, so tif and tiff appear only where TIFF can be
    // read.
    QStringList patterns{QStringLiteral("*.txt"), QStringLiteral("*.pdf")};
    for (const QString& suffix : imageFileSuffixes())
        patterns << QStringLiteral("*.") + suffix;
    return patterns << QStringLiteral("*.eml") << QStringLiteral("*.mbox");
}

namespace {

IncomingFile refused(const QString& path, const QString& reason)
{
    return IncomingFile{path, {}, reason};
}

const QString kTooLargeForResult = QStringLiteral("Die Datei ist zu groß für eine Ergebnisdatei.");

// This always gives exactly one record. Whether the bytes parse is left to readResultRecord, and
// both its outcome and the raw bytes are kept.
IncomingFile resultFile(const QString& path, const QByteArray& bytes)
{
    IncomingFile incoming{path, {}, {}};
    incoming.records.push_back(IncomingRecord{RecordSource::ResultFile, 0, readResultRecord(bytes), bytes});
    return incoming;
}

IncomingFile readResultFile(const QString& path)
{
    QFile file(path);
    // The size is checked on the path before opening, so a file that is too large is refused
    // without being read.
    if (file.size() > kResultRecordMaxBytes)
        return refused(path, kTooLargeForResult);
    if (!file.open(QIODevice::ReadOnly))
        return refused(path, QStringLiteral("Die Datei kann nicht gelesen werden."));
    // One byte more than a record may have, so that a file that grew meanwhile is refused.
    return resultFile(path, file.read(kResultRecordMaxBytes + 1));
}

// The record of a page: the first code on it that reads as the report's record, else the
// reason of the first code that does not. The code's text goes with it, so that the
// season can keep what arrived and read it again.
IncomingRecord readPage(const ScannedPage& page)
{
    IncomingRecord incoming{RecordSource::QrCode, page.page, {}, {}};
    // A page that could not be decoded keeps the scanner's own reason instead of a reason about
    // codes.
    if (!page.refusal.isEmpty()) {
        incoming.read.refusal = page.refusal;
        return incoming;
    }
    if (page.codes.isEmpty()) {
        incoming.read.refusal = QStringLiteral("Auf Seite %1 ist kein QR-Code zu lesen.").arg(page.page);
        return incoming;
    }
    // Codes are tried in order. A page holding an unrelated code and then the record's code yields
    // the record. If no code gives a record, the first failing code that gives a refusal supplies
    // both the refusal and the kept content.
    for (const QByteArray& code : page.codes) {
        RecordRead read = readCompactRecord(code);
        if (read.record)
            return IncomingRecord{RecordSource::QrCode, page.page, std::move(read), code};
        if (incoming.read.refusal.isEmpty()) {
            incoming.read = std::move(read);
            incoming.content = code;
        }
    }
    return incoming;
}

IncomingFile fromScan(const QString& path, const ScannedFile& scanned)
{
    if (!scanned.refusal.isEmpty())
        return refused(path, scanned.refusal);
    // Pages that fail alone do not refuse the file; only a file with no code on any page is
    // refused.
    const bool anyCode = std::any_of(scanned.pages.begin(), scanned.pages.end(),
                                     [](const ScannedPage& page) { return !page.codes.isEmpty(); });
    if (!anyCode) {
        // A one-page file that could not be read at all keeps that page's own reason, which says
        // more than that no code was found.
        if (scanned.pages.size() == 1 && !scanned.pages.front().refusal.isEmpty())
            return refused(path, scanned.pages.front().refusal);
        IncomingFile withoutCode = refused(path, QStringLiteral("In der Datei ist kein QR-Code zu lesen."));
        // The flag lets the caller tell a file without any code from other refusals.
        withoutCode.withoutCode = true;
        return withoutCode;
    }
    IncomingFile incoming{path, {}, {}};
    // Every page gives a record, pages without a code included, so each scanned page has an entry.
    for (const ScannedPage& page : scanned.pages)
        incoming.records.push_back(readPage(page));
    return incoming;
}

// Why the file cannot be read at all; empty when it can be tried.
QString fileFault(const QFileInfo& info)
{
    if (!info.exists())
        return QStringLiteral("Die Datei gibt es nicht.");
    if (!info.isFile())
        return QStringLiteral("Das ist keine Datei.");
    if (info.size() > kMaxFileBytes)
        return QStringLiteral("Die Datei ist größer als 1 GB; KLW Liga liest sie nicht.");
    return {};
}

// An attachment read as the file it would be, by its name; the bytes stay in memory.
IncomingItem readAttachment(const QString& path, const ReadMail& mail, const MailAttachment& attachment)
{
    const QString suffix = QFileInfo(attachment.fileName).suffix().toLower();
    // The name is checked before the suffix. A members attachment goes out with its bytes and an
    // empty IncomingFile, and only a members item carries bytes.
    if (isMembersFileName(attachment.fileName))
        return IncomingItem{IncomingFile{path, {}, {}}, attachment.fileName, mailName(mail), attachment.bytes};
    IncomingFile incoming;
    // A text attachment has the same size limit as a result file read from disk.
    if (suffix == QLatin1String("txt"))
        incoming = attachment.bytes.size() > kResultRecordMaxBytes ? refused(path, kTooLargeForResult)
                                                                   : resultFile(path, attachment.bytes);
    else if (suffix == QLatin1String("pdf"))
        incoming = fromScan(path, scanPdfBytes(attachment.bytes));
    else if (imageFileSuffixes().contains(suffix))
        incoming = fromScan(path, scanImageBytes(attachment.bytes));
    else
        incoming = refused(path, QStringLiteral("Anhänge dieser Art liest KLW Liga nicht."));
    return IncomingItem{std::move(incoming), attachment.fileName, mailName(mail), std::nullopt};
}

// Only a file without a suffix is opened, and only its first five bytes are read. A file with any
// other suffix never counts as mail.
bool isMailFile(const QFileInfo& info)
{
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("eml") || suffix == QLatin1String("mbox"))
        return true;
    // A mail folder as Thunderbird keeps and exports it has no suffix.
    if (!suffix.isEmpty())
        return false;
    QFile file(info.filePath());
    return file.open(QIODevice::ReadOnly) && looksLikeMailbox(file.read(5));
}

IncomingItem fileItem(IncomingFile file)
{
    return IncomingItem{std::move(file), {}, {}, std::nullopt};
}

std::vector<IncomingItem> readMailFile(const QString& path)
{
    // Mapped, not read: a mailbox is read one mail after another, and only the pages of
    // the mail at hand need to be in memory.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {fileItem(refused(path, QStringLiteral("Die Datei kann nicht gelesen werden.")))};
    const qint64 size = file.size();
    // An empty file is not mapped and reads as empty bytes.
    uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    if (size > 0 && !mapped)
        return {fileItem(refused(path, QStringLiteral("Die Datei kann nicht gelesen werden.")))};
    // fromRawData wraps the mapping without copying, so these bytes are valid only while file
    // stays open and mapped.
    const QByteArray bytes =
        mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size) : QByteArray();
    std::vector<IncomingItem> incoming;
    // This runs once per mail. A refused mail gives one item carrying the mail's name. A readable
    // mail gives one item per attachment, and none when it has no attachments.
    const auto take = [&](const ReadMail& mail) {
        if (!mail.refusal.isEmpty()) {
            incoming.push_back(IncomingItem{refused(path, mail.refusal), {}, mailName(mail), std::nullopt});
            return;
        }
        for (const MailAttachment& attachment : mail.attachments)
            incoming.push_back(readAttachment(path, mail, attachment));
    };
    if (looksLikeMailbox(bytes.left(5)))
        readMailbox(bytes, take);
    else
        take(readMail(bytes));
    // A file that yields nothing still gives the caller one refused item.
    if (incoming.empty())
        incoming.push_back(fileItem(refused(path, QStringLiteral("In der Datei steht keine Mail."))));
    return incoming;
}

}  // namespace

QString incomingName(const IncomingItem& item)
{
    // A plain file is named by its file name and a refused mail by the mail's name. An attachment
    // "a.pdf" from mail M is named "a.pdf aus der M".
    if (item.mail.isEmpty())
        return QFileInfo(item.file.path).fileName();
    if (item.attachment.isEmpty())
        return item.mail;
    return QStringLiteral("%1 aus der %2").arg(item.attachment, item.mail);
}

std::vector<IncomingItem> readIncoming(const QString& path)
{
    const QFileInfo info(path);
    // The file is checked before any reading, for mail files as well.
    if (const QString fault = fileFault(info); !fault.isEmpty())
        return {fileItem(refused(path, fault))};
    if (isMailFile(info))
        return readMailFile(path);
    if (isMembersFileName(info.fileName())) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {fileItem(refused(path, QStringLiteral("Die Datei kann nicht gelesen werden.")))};
        // One byte more than a members file may have, so that a larger one is refused.
        return {IncomingItem{IncomingFile{path, {}, {}}, info.fileName(), {}, file.read(kMembersFileMaxBytes + 1)}};
    }
    // Anything that is neither mail nor a members file is read as a result or a scan.
    return {fileItem(readIncomingFile(path))};
}

IncomingFile readIncomingFile(const QString& path)
{
    const QFileInfo info(path);
    // The check runs again here, so it also holds when this function is called without
    // readIncoming.
    if (const QString fault = fileFault(info); !fault.isEmpty())
        return refused(path, fault);
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("txt"))
        return readResultFile(path);
    if (suffix == QLatin1String("pdf"))
        return fromScan(path, scanPdfFile(path));
    if (imageFileSuffixes().contains(suffix))
        return fromScan(path, scanImageFile(path));
    return refused(path, QStringLiteral("Dateien dieser Art liest KLW Liga nicht."));
}

}  // namespace klw::intake
