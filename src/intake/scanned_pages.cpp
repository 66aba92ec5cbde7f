/*
 * Builds the German refusal texts for a file over kMaxPages and a page over kMaxPagePixels; the
 * pixel limit is shown in whole megapixels, so 100'000'000 reads as 100.
 */
#include "intake/scanned_pages.h"

namespace klw::intake {

QString tooManyPages(int pages)
{
    return QStringLiteral("Die Datei hat %1 Seiten; KLW Liga liest höchstens %2 Seiten einer Datei.")
        .arg(pages)
        .arg(kMaxPages);
}

QString pageTooLarge(int page, qint64 width, qint64 height)
{
    return QStringLiteral("Seite %1 ist mit %2 × %3 Bildpunkten zu groß; KLW Liga liest höchstens %4 Megapixel.")
        .arg(page)
        .arg(width)
        .arg(height)
        .arg(kMaxPagePixels / 1'000'000);
}

}  // namespace klw::intake
