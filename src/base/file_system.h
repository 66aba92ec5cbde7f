#pragma once
// What the program asks the operating system about files beyond what Qt tells: why a
// file operation failed, whether a path may be written, how long a name may be, and which
// file a path names now. Linux answers through POSIX, Windows through Win32.

#include <QString>
#include <optional>

namespace klw::fs {

// The system's error number of the calling thread (errno, GetLastError), and its reset
// before an operation whose failure is to be explained.
int lastError();
void clearError();
// The system's own text for an error number, in the system's language.
QString errorText(int error);

// What an error number says about a failed write.
enum class Refusal {
    None,  // nothing that tells
    ReadOnlyMedium,
    Locked,  // the file or folder is locked against changes (immutable, in use elsewhere)
    NoPermission,
    Full,
    NameTooLong,
    NotAFolder,
    IsAFolder,
};
Refusal refusalOf(int error);

// Why this process may not write into `path` (a file or a folder); None when it may.
Refusal writeAccess(const QString& path);

// How long the file name `name` is as the file system holding the existing folder `folder`
// counts it, and the most that file system takes: Linux counts bytes of UTF-8, Windows
// UTF-16 units.
struct NameLength {
    int length = 0;
    int max = 0;
    QString unit;  // what is counted, in German: "Bytes", "Zeichen"
};
NameLength nameLength(const QString& folder, const QString& name);

// The characters, besides '/' and control characters, that a file name may not hold here:
// none on Linux; \ : * ? " < > | on Windows.
QString forbiddenNameCharacters();

// Which file a path names: equal identities are the same file, also after a rename.
struct FileIdentity {
    unsigned long long volume = 0;
    unsigned long long file = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> fileIdentity(const QString& path);

}  // namespace klw::fs
