// The file questions on Linux: errno, faccessat, pathconf and stat.
#include "base/file_system.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/file_name.h"

namespace klw::fs {

int lastError()
{
    // lastError names the last failing call only when clearError ran before it and nothing else
    // set errno in between.
    return errno;
}

void clearError()
{
    errno = 0;
}

QString errorText(int error)
{
    // Error 0 gives an empty text instead of strerror's wording for success.
    return error == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error));
}

Refusal refusalOf(int error)
{
    // Several errno values share one Refusal. Any value not listed, 0 among them, gives
    // Refusal::None.
    switch (error) {
    case EROFS:
        return Refusal::ReadOnlyMedium;
    case EPERM:
    case EBUSY:
    case ETXTBSY:
        return Refusal::Locked;
    case EACCES:
        return Refusal::NoPermission;
    case ENOSPC:
    case EDQUOT:
        return Refusal::Full;
    case ENAMETOOLONG:
        return Refusal::NameTooLong;
    case ENOTDIR:
        return Refusal::NotAFolder;
    case EISDIR:
        return Refusal::IsAFolder;
    default:
        return Refusal::None;
    }
}

Refusal writeAccess(const QString& path)
{
    // By the effective user: the program may run as another user than the one who started it.
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0)
        return Refusal::None;
    return refusalOf(errno);
}

NameLength nameLength(const QString& folder, const QString& name)
{
    // pathconf returns -1 on failure or when there is no limit; kNameMaxBytes is used then. The
    // name is measured in UTF-8 bytes.
    const long max = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return {utf8Bytes(name), max > 0 ? int(max) : kNameMaxBytes, QStringLiteral("Bytes")};
}

QString forbiddenNameCharacters()
{
    return {};
}

std::optional<FileIdentity> fileIdentity(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    // Device and inode together identify a file, so two paths to the same file give equal
    // identities.
    return FileIdentity{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

}  // namespace klw::fs
