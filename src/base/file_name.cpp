/*
 * Turns typed text into file names. Characters the file system refuses are replaced, and the text
 * is cut to a limit in UTF-8 bytes at character boundaries. fileName cleans both parts and cuts
 * only the stem, leaving room for the extension.
 */
#include "base/file_name.h"

#include <QTextBoundaryFinder>

#include "base/file_system.h"

namespace klw {

int utf8Bytes(const QString& text)
{
    return int(text.toUtf8().size());
}

QString cutToUtf8Bytes(const QString& text, int maxBytes)
{
    if (utf8Bytes(text) <= maxBytes)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    int bytes = 0;
    // toNextBoundary returns -1 after the last boundary, which ends the loop.
    for (qsizetype next = characters.toNextBoundary(); next >= 0; next = characters.toNextBoundary()) {
        // Qt 6.4 puts a boundary between the halves of some symbols after a combining or
        // rare letter; a character is never cut in two.
        if (next < text.size() && text[next].isLowSurrogate() && text[next - 1].isHighSurrogate())
            continue;
        const int more = utf8Bytes(text.mid(end, next - end));
        // Stops at the first character that does not fit. For "aé" with a combining accent (three
        // bytes) and a limit of 2, only "a" is kept.
        if (bytes + more > maxBytes)
            break;
        bytes += more;
        end = next;
    }
    return text.left(end);
}

QString fileNamePart(QString text)
{
    const QString forbidden = fs::forbiddenNameCharacters();
    for (QChar& ch : text) {
        const QChar::Category kind = ch.category();
        if (kind == QChar::Other_Control || kind == QChar::Separator_Line || kind == QChar::Separator_Paragraph)
            ch = QLatin1Char('_');
        else if (ch == QLatin1Char('/'))
            ch = QLatin1Char('-');
        else if (forbidden.contains(ch))
            ch = QLatin1Char('_');
    }
    return text;
}

QString fileName(const QString& stem, const QString& extension, int maxBytes)
{
    const QString ext = fileNamePart(extension);
    // A 300-byte stem with ".pdf" is cut to 251 bytes. An extension longer than maxBytes leaves a
    // negative limit, so the stem becomes empty.
    return cutToUtf8Bytes(fileNamePart(stem), maxBytes - utf8Bytes(ext)) + ext;
}

}  // namespace klw
