#include "base/file_write.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <optional>

#include "base/file_system.h"

namespace klw {

namespace {

// The nearest folder of `folder` that exists.
QString existingFolder(QString folder)
{
    while (!QFileInfo(folder).isDir() && !QDir(folder).isRoot() && !folder.isEmpty())
        folder = QFileInfo(folder).absolutePath();
    return folder;
}

// The first part of the path that is too long for its file system, with its length and
// the file system's limit; nothing when every part fits.
std::optional<fs::NameLength> tooLongPart(const QString& path)
{
    // The root ("/", "C:/") first, then each part below it.
    const QString clean = QDir::cleanPath(path);
    const qsizetype rootEnd = clean.indexOf(QLatin1Char('/')) + 1;
    QString folder = clean.left(rootEnd);
    for (const QString& part : clean.mid(rootEnd).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (const fs::NameLength name = fs::nameLength(existingFolder(folder), part); name.length > name.max)
            return name;
        folder = QDir(folder).filePath(part);
    }
    return std::nullopt;
}

QString byRefusal(fs::Refusal refusal, const QString& folder)
{
    switch (refusal) {
    case fs::Refusal::ReadOnlyMedium:
        return QStringLiteral("der Datenträger ist schreibgeschützt");
    case fs::Refusal::Locked:
        if (fs::writeAccess(folder) == fs::Refusal::Locked)
            return QStringLiteral("der Ordner %1 ist gegen Änderungen gesperrt").arg(QDir::toNativeSeparators(folder));
        return QStringLiteral("die Datei ist gegen Änderungen gesperrt");
    case fs::Refusal::NoPermission:
        return QStringLiteral("keine Berechtigung, in den Ordner %1 zu schreiben")
            .arg(QDir::toNativeSeparators(folder));
    case fs::Refusal::Full:
        return QStringLiteral("der Datenträger ist voll");
    default:
        return {};
    }
}

QString reasonOf(const QString& path, qint64 size, int errorNumber)
{
    const fs::Refusal refusal = fs::refusalOf(errorNumber);
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (const auto tooLong = tooLongPart(target.absoluteFilePath()); tooLong || refusal == fs::Refusal::NameTooLong) {
        if (!tooLong)
            return QStringLiteral("der Dateiname ist zu lang");
        return QStringLiteral("der Dateiname ist zu lang (%1 %2, das Dateisystem erlaubt %3)")
            .arg(tooLong->length)
            .arg(tooLong->unit)
            .arg(tooLong->max);
    }
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists()) {
        QString missing = folder;
        while (!QFileInfo(QFileInfo(missing).absolutePath()).exists())
            missing = QFileInfo(missing).absolutePath();
        return QStringLiteral("der Ordner %1 fehlt").arg(QDir::toNativeSeparators(missing));
    }
    if (!folderInfo.isDir() || refusal == fs::Refusal::NotAFolder)
        return QStringLiteral("%1 ist kein Ordner").arg(QDir::toNativeSeparators(folder));
    if (target.isDir() || refusal == fs::Refusal::IsAFolder)
        return QStringLiteral("an ihrer Stelle steht ein Ordner");
    const QStorageInfo medium(folder);
    if (medium.isReadOnly())
        return byRefusal(fs::Refusal::ReadOnlyMedium, folder);
    // Access may be denied by the old file rather than by the folder: a file that another
    // program holds open, or one protected on its own, cannot be replaced.
    if (refusal == fs::Refusal::NoPermission && target.exists() && fs::writeAccess(folder) == fs::Refusal::None &&
        fs::writeAccess(path) == fs::Refusal::Locked)
        return byRefusal(fs::Refusal::Locked, folder);
    if (QString reason = byRefusal(refusal, folder); !reason.isEmpty())
        return reason;
    // No error number that tells: the folder and the old file are looked at.
    if (QString reason = byRefusal(fs::writeAccess(folder), folder); !reason.isEmpty())
        return reason;
    if (target.exists() && fs::writeAccess(path) == fs::Refusal::Locked)
        return byRefusal(fs::Refusal::Locked, folder);
    if (medium.isValid() && medium.bytesAvailable() < size)
        return byRefusal(fs::Refusal::Full, folder);
    return QStringLiteral("das System meldet einen Schreibfehler");
}

}  // namespace

QString writeFailureReason(const QString& path, qint64 size, int errorNumber, const QString& systemText)
{
    QString detail = systemText.trimmed();
    if (detail == QLatin1String("Unknown error"))
        detail.clear();
    if (detail.isEmpty() && errorNumber != 0)
        detail = fs::errorText(errorNumber);
    const QString reason = reasonOf(path, size, errorNumber);
    return detail.isEmpty() ? reason : QStringLiteral("%1 (%2)").arg(reason, detail);
}

void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    const auto fail = [&](int errorNumber) {
        const QString systemText = file.error() == QFileDevice::NoError ? QString() : file.errorString();
        file.cancelWriting();
        throw WriteFailure(writeFailureReason(path, bytes.size(), errorNumber, systemText));
    };
    // Unbuffered: a buffered write that fails only when commit() flushes it leaves an empty
    // file behind and commit() reports success (Qt 6.4).
    fs::clearError();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(fs::lastError());
    fs::clearError();
    if (file.write(bytes) != bytes.size())
        fail(fs::lastError());
    fs::clearError();
    if (!file.commit())
        fail(fs::lastError());
}

}  // namespace klw
