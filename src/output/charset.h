#pragma once
// Text in a named character set, as the vCard files of older address books carry it. Each
// platform converts with its own library.

#include <QByteArray>
#include <QString>
#include <optional>

namespace klw {

// The text of `bytes` in the character set `charset` (its MIME name, such as "ISO-8859-15"
// or "Windows-1252", in any case); nothing when the set is unknown or the bytes are not
// text in it.
std::optional<QString> decodeCharset(const QByteArray& bytes, const QByteArray& charset);

}  // namespace klw
