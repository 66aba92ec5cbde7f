#pragma once
// Text in a character set named as MIME names it ("ISO-8859-1", "windows-1252", ...), as
// old address-book exports write it. Each platform converts with its own library.

#include <QByteArray>
#include <QString>
#include <optional>

namespace klw {

// The bytes as text; nothing when the character set is unknown or the bytes are not valid
// in it.
std::optional<QString> decodeCharset(const QByteArray& bytes, const QByteArray& charset);

}  // namespace klw
