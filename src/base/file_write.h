#pragma once
// Writing a file whole, and saying in German why it could not be written.

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace klw {

// A file that could not be written; what() is the reason in German (UTF-8).
class WriteFailure : public std::runtime_error {
public:
    explicit WriteFailure(const QString& reason) : std::runtime_error(reason.toStdString()) {}
    QString reason() const { return QString::fromUtf8(what()); }
};

// Why `size` bytes could not be written to `path`, in German: a name too long for the file
// system, a missing folder, a write-protected medium, a locked file or folder, no
// permission, a full medium. Told from the error number the failing call left (errno) and
// from looking at the target. The system's own text, when there is one, follows in
// brackets as a detail.
QString writeFailureReason(const QString& path, qint64 size, int errorNumber, const QString& systemText);

// Writes the bytes to `path` whole: a temporary file beside it takes its name once it is
// complete, so the file is either complete or as it was. Throws WriteFailure.
void writeWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace klw
