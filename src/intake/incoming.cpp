#include "intake/incoming.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "intake/image_pages.h"
#include "intake/pdf_pages.h"
#include "output/qr_record.h"
#include "output/result_record.h"

namespace klw::intake {

QStringList incomingFilePatterns()
{
    QStringList patterns{QStringLiteral("*.txt"), QStringLiteral("*.pdf")};
    for (const QString& suffix : imageFileSuffixes())
        patterns << QStringLiteral("*.") + suffix;
    return patterns;
}

namespace {

IncomingFile refused(const QString& path, const QString& reason)
{
    return IncomingFile{path, {}, reason};
}

IncomingFile readResultFile(const QString& path)
{
    QFile file(path);
    if (file.size() > kResultRecordMaxBytes)
        return refused(path, QStringLiteral("Die Datei ist zu groß für eine Ergebnisdatei."));
    if (!file.open(QIODevice::ReadOnly))
        return refused(path, QStringLiteral("Die Datei kann nicht gelesen werden."));
    // One byte more than a record may have, so that a file that grew meanwhile is refused.
    const QByteArray bytes = file.read(kResultRecordMaxBytes + 1);
    IncomingFile incoming{path, {}, {}};
    incoming.records.push_back(IncomingRecord{RecordSource::ResultFile, 0, readResultRecord(bytes), bytes});
    return incoming;
}

// The record of a page: the first code on it that reads as the report's record, else the
// reason of the first code that does not. The code's text goes with it, so that the
// season can keep what arrived and read it again.
IncomingRecord readPage(const ScannedPage& page)
{
    IncomingRecord incoming{RecordSource::QrCode, page.page, {}, {}};
    if (!page.refusal.isEmpty()) {
        incoming.read.refusal = page.refusal;
        return incoming;
    }
    if (page.codes.isEmpty()) {
        incoming.read.refusal = QStringLiteral("Auf Seite %1 ist kein QR-Code zu lesen.").arg(page.page);
        return incoming;
    }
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
    const bool anyCode = std::any_of(scanned.pages.begin(), scanned.pages.end(),
                                     [](const ScannedPage& page) { return !page.codes.isEmpty(); });
    if (!anyCode) {
        if (scanned.pages.size() == 1 && !scanned.pages.front().refusal.isEmpty())
            return refused(path, scanned.pages.front().refusal);
        return refused(path, QStringLiteral("In der Datei ist kein QR-Code zu lesen."));
    }
    IncomingFile incoming{path, {}, {}};
    for (const ScannedPage& page : scanned.pages)
        incoming.records.push_back(readPage(page));
    return incoming;
}

}  // namespace

IncomingFile readIncomingFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return refused(path, QStringLiteral("Die Datei gibt es nicht."));
    if (!info.isFile())
        return refused(path, QStringLiteral("Das ist keine Datei."));
    if (info.size() > kMaxFileBytes)
        return refused(path, QStringLiteral("Die Datei ist größer als 1 GB; KLW Liga liest sie nicht."));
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
