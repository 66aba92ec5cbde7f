#pragma once
// A small file held under the system's exclusive lock for as long as this process keeps it
// open. Another process sees the lock until the holder closes the file or ends in any way:
// the system releases it when a process crashes or is killed, and after a power cut there
// is none. Linux locks with flock, Windows with LockFileEx.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

namespace klw::fs {

class LockedFile {
public:
    // Makes the new file `path` holding `content`, locked, on the disk before it takes its
    // name: it is written under a temporary name beside it (`path` + ".neu") and renamed
    // once locked, so that another process never finds it unlocked. Nothing when the file
    // cannot be made; `error` then holds the system's error number.
    static std::unique_ptr<LockedFile> create(const QString& path, const QByteArray& content, int& error);
    // Opens the existing file `path` and takes its lock without waiting. Nothing when
    // another process holds the lock, or when the file is gone or was replaced meanwhile.
    static std::unique_ptr<LockedFile> take(const QString& path);

    ~LockedFile();  // closes the file; its lock goes with it
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    const QString& path() const { return path_; }
    QByteArray readAll() const;
    // Appends the bytes and has them on the disk when it returns (the file must have been
    // made by create). The system's error number, 0 when written.
    int append(const QByteArray& bytes);
    // Removes the file while its lock is held. The system's error number, 0 when removed.
    int remove();

private:
    LockedFile(const QString& path, std::intptr_t handle) : path_(path), handle_(handle) {}

    QString path_;
    std::intptr_t handle_;  // the file descriptor or HANDLE
};

}  // namespace klw::fs
