#pragma once
// The path as Win32 takes it: absolute, with backslashes, and past MAX_PATH with the
// "\\?\" prefix, which Qt's own file functions use as well.

#include <QDir>
#include <QFileInfo>
#include <string>
#include <windows.h>

namespace klw::fs {

inline std::wstring win32Path(const QString& path)
{
    QString native = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (native.size() >= MAX_PATH - 12 && !native.startsWith(QLatin1String("\\\\?\\"))) {
        native = native.startsWith(QLatin1String("\\\\")) ? QLatin1String("\\\\?\\UNC\\") + native.mid(2)
                                                          : QLatin1String("\\\\?\\") + native;
    }
    return native.toStdWString();
}

}  // namespace klw::fs
