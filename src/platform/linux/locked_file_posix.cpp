// Locked files on Linux: flock on the open file, released by the kernel when the holder
// closes it or dies.
#include "base/locked_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace klw::fs {

namespace {

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The new name in the folder reaches the disk too.
void syncFolder(const QString& path)
{
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (dir < 0)
        return;
    ::fsync(dir);
    ::close(dir);
}

}  // namespace

std::unique_ptr<LockedFile> LockedFile::create(const QString& path, const QByteArray& content, int& error)
{
    const QByteArray temporary = QFile::encodeName(path + QStringLiteral(".neu"));
    const int fd = ::open(temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !writeAll(fd, content) || ::fdatasync(fd) != 0 ||
        ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        error = errno;
        ::unlink(temporary.constData());
        ::close(fd);
        return nullptr;
    }
    syncFolder(path);
    error = 0;
    return std::unique_ptr<LockedFile>(new LockedFile(path, fd));
}

std::unique_ptr<LockedFile> LockedFile::take(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // The lock is taken on what the name named when it was opened; the holder may have
    // removed that file meanwhile, and another process made a new one under the name.
    struct stat opened {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &opened) != 0 || ::stat(name.constData(), &named) != 0 ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<LockedFile>(new LockedFile(path, fd));
}

LockedFile::~LockedFile()
{
    ::close(int(handle_));
}

QByteArray LockedFile::readAll() const
{
    QFile reader;
    if (!reader.open(int(handle_), QIODevice::ReadOnly, QFileDevice::DontCloseHandle) || !reader.seek(0))
        return {};
    return reader.readAll();
}

int LockedFile::append(const QByteArray& bytes)
{
    const int fd = int(handle_);
    if (::lseek(fd, 0, SEEK_END) < 0 || !writeAll(fd, bytes) || ::fdatasync(fd) != 0)
        return errno;
    return 0;
}

int LockedFile::remove()
{
    return ::unlink(QFile::encodeName(path_).constData()) == 0 ? 0 : errno;
}

}  // namespace klw::fs
