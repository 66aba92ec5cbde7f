#include "intake/incoming.h"

#include <QFile>
#include <QFileInfo>

#include "output/result_record.h"

namespace klw::intake {

QStringList incomingFilePatterns()
{
    return {QStringLiteral("*.txt")};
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

}  // namespace

IncomingFile readIncomingFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return refused(path, QStringLiteral("Die Datei gibt es nicht."));
    if (!info.isFile())
        return refused(path, QStringLiteral("Das ist keine Datei."));
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("txt"))
        return readResultFile(path);
    return refused(path, QStringLiteral("Dateien dieser Art liest KLW Liga nicht."));
}

}  // namespace klw::intake
