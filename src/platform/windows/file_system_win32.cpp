// The file questions on Windows: GetLastError, a real write probe, the volume's name limit
// and the file's index on its volume.
#include "base/file_system.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <string>
#include <windows.h>

#include "platform/windows/win32_path.h"

namespace klw::fs {

namespace {

// Not named in mingw-w64's winerror.h.
constexpr DWORD kDiskQuotaExceeded = 1295;  // ERROR_DISK_QUOTA_EXCEEDED
constexpr DWORD kDirectoryNotSupported = 336;  // ERROR_DIRECTORY_NOT_SUPPORTED

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Creates a new file in the folder and has the system delete it as the handle closes.
Refusal probeFolder(std::wstring folder)
{
    static std::atomic<unsigned> probes{0};
    if (!folder.ends_with(L'\\'))
        folder += L'\\';
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::wstring probe = folder + L"~klw-probe-" + std::to_wstring(GetCurrentProcessId()) + L'-' +
                                   std::to_wstring(probes++) + L".tmp";
        const HANDLE handle =
            CreateFileW(probe.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
            return Refusal::None;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return refusalOf(GetLastError());
    }
    return Refusal::None;
}

}  // namespace

int lastError()
{
    return int(GetLastError());
}

void clearError()
{
    SetLastError(ERROR_SUCCESS);
}

QString errorText(int error)
{
    if (error == 0)
        return {};
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        DWORD(error), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0)
        return {};
    const QString message = QString::fromWCharArray(text, int(length)).trimmed();
    LocalFree(text);
    return message;
}

Refusal refusalOf(int error)
{
    switch (DWORD(error)) {
    case ERROR_WRITE_PROTECT:
        return Refusal::ReadOnlyMedium;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_FILE_READ_ONLY:
        return Refusal::Locked;
    case ERROR_ACCESS_DENIED:
    case ERROR_NETWORK_ACCESS_DENIED:
        return Refusal::NoPermission;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case kDiskQuotaExceeded:
        return Refusal::Full;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
        return Refusal::NameTooLong;
    case ERROR_DIRECTORY:
        return Refusal::NotAFolder;
    case kDirectoryNotSupported:
        return Refusal::IsAFolder;
    default:
        return Refusal::None;
    }
}

Refusal writeAccess(const QString& path)
{
    const std::wstring native = win32Path(path);
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return refusalOf(int(GetLastError()));
    // The read-only attribute of a folder only marks it as special; files may still be made in it.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return probeFolder(native);
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return Refusal::Locked;
    // Opened for writing and closed again unchanged; another program holding it open without
    // sharing it makes this fail.
    const HANDLE handle =
        CreateFileW(native.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return refusalOf(int(GetLastError()));
    CloseHandle(handle);
    return Refusal::None;
}

NameLength nameLength(const QString& folder, const QString& name)
{
    // NTFS, FAT and exFAT count a name's length in UTF-16 units.
    NameLength length{int(name.size()), 255, QStringLiteral("Zeichen")};
    const std::wstring native = win32Path(folder);
    wchar_t volume[MAX_PATH + 1] = {};
    DWORD maxComponent = 0;
    if (GetVolumePathNameW(native.c_str(), volume, MAX_PATH + 1) &&
        GetVolumeInformationW(volume, nullptr, 0, nullptr, &maxComponent, nullptr, nullptr, 0) && maxComponent > 0)
        length.max = int(maxComponent);
    return length;
}

QString forbiddenNameCharacters()
{
    return QStringLiteral("\\:*?\"<>|");
}

std::optional<FileIdentity> fileIdentity(const QString& path)
{
    // No access asked for: a file that another program holds open without sharing can still
    // be told apart.
    const HANDLE handle =
        CreateFileW(win32Path(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(handle, &information);
    CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber,
                        (static_cast<unsigned long long>(information.nFileIndexHigh) << 32) |
                            information.nFileIndexLow};
}

}  // namespace klw::fs
