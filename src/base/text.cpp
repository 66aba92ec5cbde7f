/*
 * Implements the shared text helpers. One template normalises line breaks in both QString and
 * QByteArray with the same three replacements. The Windows-1252 pair shares one table for the
 * bytes 0x80..0x9F, and every other byte maps onto the same Latin-1 code point.
 */
#include "base/text.h"

#include <QStringView>

namespace klw {

namespace {

template <typename Text> Text lineFeedsOnly(Text text)
{
    // CR LF is replaced first so that its CR does not become a second line feed: "a\rb\r\nc" turns
    // into "a\rb\nc" here, and into "a\nb\nc" after the lone CR below.
    text.replace("\r\n", "\n");
    text.replace("\n\r", "\n");
    text.replace('\r', '\n');
    return text;
}

// Windows-1252 bytes 0x80..0x9F; 0 where the code page leaves the byte unassigned.
constexpr char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char cp1252Byte(char32_t c)
{
    // Below 0x80 and from 0xA0 to 0xFF the code point is the byte itself, e.g. U+00E4 gives 0xE4.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] != 0 && kCp1252High[i] == c)
            return char(0x80 + i);
    }
    // Any other character, including one beyond the Basic Multilingual Plane, ends up here.
    return '?';
}

}  // namespace

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

QStringList trimmedParts(const QString& text, QChar separator)
{
    QStringList parts;
    for (const QString& part : text.split(separator)) {
        if (!isBlank(part))
            parts << part.trimmed();
    }
    return parts;
}

QString withLineFeeds(QString text)
{
    return lineFeedsOnly(std::move(text));
}

QByteArray withLineFeeds(QByteArray text)
{
    return lineFeedsOnly(std::move(text));
}

QString withCrLf(const QString& text)
{
    // Normalising first keeps an existing CR LF from becoming CR CR LF.
    return withLineFeeds(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString replaceAll(const QString& text, const QString& search, const QString& replacement)
{
    if (search.isEmpty())
        return text;
    return QString(text).replace(search, replacement);
}

QByteArray toWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // toUcs4 joins surrogate pairs, so a character outside the BMP yields one '?' rather than two;
    // the reserve above is therefore an upper bound.
    for (char32_t c : QStringView(text).toUcs4())
        bytes.append(cp1252Byte(c));
    return bytes;
}

QString fromWindows1252(QByteArrayView bytes)
{
    // Each byte yields exactly one UTF-16 unit, so the loop writes every uninitialised position.
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = uchar(bytes[i]);
        const char16_t high = b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : 0;
        text[i] = b >= 0x80 && b < 0xA0 ? QChar(high ? high : char16_t(0xFFFD)) : QChar(b);
    }
    return text;
}

}  // namespace klw
