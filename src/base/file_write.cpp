#include "base/file_write.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

#include "base/file_name.h"

namespace klw {

namespace {

// The longest name the file system of `folder` takes, in bytes; the nearest folder that
// exists is asked.
int nameMax(QString folder)
{
    while (!QFileInfo(folder).isDir() && !QDir(folder).isRoot() && !folder.isEmpty())
        folder = QFileInfo(folder).absolutePath();
    const long max = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return max > 0 ? int(max) : kNameMaxBytes;
}

// The first part of the path that is too long for its file system, with its length and
// the file system's limit; nothing when every part fits.
struct LongName {
    int bytes = 0;
    int max = 0;
};
std::optional<LongName> tooLongPart(const QString& path)
{
    QString folder = QStringLiteral("/");
    for (const QString& part : QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const int max = nameMax(folder);
        if (utf8Bytes(part) > max)
            return LongName{utf8Bytes(part), max};
        folder = QDir(folder).filePath(part);
    }
    return std::nullopt;
}

// Why this process may not write into `path` (an error number); 0 when it may.
int writeAccess(const QString& path)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

QString byErrorNumber(int errorNumber, const QString& folder)
{
    switch (errorNumber) {
    case EROFS:
        return QStringLiteral("der Datenträger ist schreibgeschützt");
    case EPERM:
    case EBUSY:
    case ETXTBSY:
        if (writeAccess(folder) == EPERM)
            return QStringLiteral("der Ordner %1 ist gegen Änderungen gesperrt").arg(QDir::toNativeSeparators(folder));
        return QStringLiteral("die Datei ist gegen Änderungen gesperrt");
    case EACCES:
        return QStringLiteral("keine Berechtigung, in den Ordner %1 zu schreiben")
            .arg(QDir::toNativeSeparators(folder));
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("der Datenträger ist voll");
    default:
        return {};
    }
}

QString reasonOf(const QString& path, qint64 size, int errorNumber)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (const auto tooLong = tooLongPart(target.absoluteFilePath()); tooLong || errorNumber == ENAMETOOLONG) {
        if (!tooLong)
            return QStringLiteral("der Dateiname ist zu lang");
        return QStringLiteral("der Dateiname ist zu lang (%1 Bytes, das Dateisystem erlaubt %2)")
            .arg(tooLong->bytes)
            .arg(tooLong->max);
    }
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists()) {
        QString missing = folder;
        while (!QFileInfo(QFileInfo(missing).absolutePath()).exists())
            missing = QFileInfo(missing).absolutePath();
        return QStringLiteral("der Ordner %1 fehlt").arg(QDir::toNativeSeparators(missing));
    }
    if (!folderInfo.isDir() || errorNumber == ENOTDIR)
        return QStringLiteral("%1 ist kein Ordner").arg(QDir::toNativeSeparators(folder));
    if (target.isDir() || errorNumber == EISDIR)
        return QStringLiteral("an ihrer Stelle steht ein Ordner");
    const QStorageInfo medium(folder);
    if (medium.isReadOnly())
        return byErrorNumber(EROFS, folder);
    if (QString reason = byErrorNumber(errorNumber, folder); !reason.isEmpty())
        return reason;
    // No error number that tells: the folder and the old file are looked at.
    if (QString reason = byErrorNumber(writeAccess(folder), folder); !reason.isEmpty())
        return reason;
    if (target.exists() && writeAccess(path) == EPERM)
        return byErrorNumber(EPERM, folder);
    if (medium.isValid() && medium.bytesAvailable() < size)
        return byErrorNumber(ENOSPC, folder);
    return QStringLiteral("das System meldet einen Schreibfehler");
}

}  // namespace

QString writeFailureReason(const QString& path, qint64 size, int errorNumber, const QString& systemText)
{
    QString detail = systemText.trimmed();
    if (detail == QLatin1String("Unknown error"))
        detail.clear();
    if (detail.isEmpty() && errorNumber != 0)
        detail = QString::fromLocal8Bit(std::strerror(errorNumber));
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
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(errno);
    errno = 0;
    if (file.write(bytes) != bytes.size())
        fail(errno);
    errno = 0;
    if (!file.commit())
        fail(errno);
}

}  // namespace klw
