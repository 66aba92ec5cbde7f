#pragma once
// File names made from typed texts: no control characters, no folder separators, and no
// longer than the file system takes.

#include <QString>

namespace klw {

// The longest file name, in bytes of UTF-8, that Linux file systems take (ext4, tmpfs).
inline constexpr int kNameMaxBytes = 255;

// Bytes of the text in UTF-8.
int utf8Bytes(const QString& text);

// The text cut at its end to at most `maxBytes` bytes of UTF-8, between two characters as
// the reader sees them (a letter with its accents stays whole).
QString cutToUtf8Bytes(const QString& text, int maxBytes);

// A part of a file name: every control character and line break becomes '_', every '/'
// becomes '-', every other character the file system refuses in a name becomes '_'.
QString fileNamePart(QString text);

// stem + extension as one file name: both made file name parts, and the stem cut at its end
// so that the whole name holds at most `maxBytes` bytes; the extension stays whole.
QString fileName(const QString& stem, const QString& extension, int maxBytes = kNameMaxBytes);

}  // namespace klw
