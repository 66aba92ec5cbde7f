#pragma once
// A failure that carries the German message the user reads, as it stands.

#include <QString>
#include <stdexcept>

namespace klw {

class MessageError : public std::runtime_error {
public:
    explicit MessageError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace klw
