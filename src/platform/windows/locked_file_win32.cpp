// Locked files on Windows: LockFileEx on a byte far beyond the content, so that reading and
// writing the content stay free; the system releases it when the holder closes the handle
// or its process ends. The files are shared for deletion, so that the holder can remove
// its file while it keeps it locked.
#include "base/locked_file.h"

#include <windows.h>

#include "platform/windows/win32_path.h"

namespace klw::fs {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

bool lock(HANDLE file)
{
    OVERLAPPED at{};
    at.OffsetHigh = 0x40000000;
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

bool writeAll(HANDLE file, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!WriteFile(file, bytes.constData() + done, DWORD(bytes.size() - done), &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

}  // namespace

std::unique_ptr<LockedFile> LockedFile::create(const QString& path, const QByteArray& content, int& error)
{
    const std::wstring temporary = win32Path(path + QStringLiteral(".neu"));
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = int(GetLastError());
        return nullptr;
    }
    if (!lock(file) || !writeAll(file, content) || !FlushFileBuffers(file) ||
        !MoveFileExW(temporary.c_str(), win32Path(path).c_str(), MOVEFILE_WRITE_THROUGH)) {
        error = int(GetLastError());
        DeleteFileW(temporary.c_str());
        CloseHandle(file);
        return nullptr;
    }
    error = 0;
    return std::unique_ptr<LockedFile>(new LockedFile(path, reinterpret_cast<std::intptr_t>(file)));
}

std::unique_ptr<LockedFile> LockedFile::take(const QString& path)
{
    // A file its holder removed is gone, or pending deletion, which refuses to be opened.
    const HANDLE file = CreateFileW(win32Path(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    if (!lock(file)) {
        CloseHandle(file);
        return nullptr;
    }
    return std::unique_ptr<LockedFile>(new LockedFile(path, reinterpret_cast<std::intptr_t>(file)));
}

LockedFile::~LockedFile()
{
    CloseHandle(handleOf(handle_));
}

QByteArray LockedFile::readAll() const
{
    QByteArray bytes;
    char buffer[4096];
    for (ULONGLONG at = 0;;) {
        OVERLAPPED from{};
        from.Offset = DWORD(at);
        from.OffsetHigh = DWORD(at >> 32);
        DWORD n = 0;
        if (!ReadFile(handleOf(handle_), buffer, sizeof buffer, &n, &from) || n == 0)
            return bytes;
        bytes.append(buffer, n);
        at += n;
    }
}

int LockedFile::append(const QByteArray& bytes)
{
    const HANDLE file = handleOf(handle_);
    LARGE_INTEGER none{};
    if (!SetFilePointerEx(file, none, nullptr, FILE_END) || !writeAll(file, bytes) || !FlushFileBuffers(file))
        return int(GetLastError());
    return 0;
}

int LockedFile::remove()
{
    // Pending deletion while the handle is open; gone when it closes.
    return DeleteFileW(win32Path(path_).c_str()) ? 0 : int(GetLastError());
}

}  // namespace klw::fs
