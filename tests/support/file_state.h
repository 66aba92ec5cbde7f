#pragma once
// A file's bytes and time of change, to show that the program left it as it was; and a
// folder made read-only for real, where root would write through mere permissions.

#include <QByteArray>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace klw::test {

struct FileState {
    bool exists = false;
    QByteArray bytes;
    QDateTime changed;

    explicit FileState(const QString& path)
    {
        QFile f(path);
        exists = f.exists();
        if (exists && f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
        changed = QFileInfo(path).lastModified();
    }
    bool operator==(const FileState& o) const { return exists == o.exists && bytes == o.bytes && changed == o.changed; }
};

inline char* toString(const FileState& s)
{
    return qstrdup(QStringLiteral("%1, %2 bytes, changed %3")
                       .arg(s.exists ? "exists" : "missing")
                       .arg(s.bytes.size())
                       .arg(s.changed.toString(Qt::ISODateWithMs))
                       .toUtf8()
                       .constData());
}

// A read-only bind mount of a folder onto itself, undone when it goes.
struct ReadOnlyFolder {
    QString folder;
    bool mount(const QString& path)
    {
        if (QProcess::execute(QStringLiteral("mount"), {"--bind", path, path}) != 0)
            return false;
        folder = path;
        return QProcess::execute(QStringLiteral("mount"), {"-o", "remount,bind,ro", path}) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (!folder.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {folder});
    }
};

}  // namespace klw::test
