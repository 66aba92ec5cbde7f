// The address book's vCard files as any program or person may have written them, in any
// character set their CHARSET names.
#include <QByteArray>

#include "fuzz_check.h"
#include "output/charset.h"
#include "output/vcard.h"

namespace {

QString shown(const QList<klw::VCard>& cards)
{
    QStringList r;
    for (const klw::VCard& card : cards)
        r << card.name + QStringLiteral(" <") + card.addresses.join(QLatin1Char(',')) + QLatin1Char('>');
    return r.join(QStringLiteral("; "));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString cards = shown(klw::readVCards(file));

    // Windows' line ends and a byte order mark read as the same cards.
    if (!file.contains('\r') && !file.startsWith("\xEF\xBB\xBF")) {
        QByteArray windows = "\xEF\xBB\xBF" + file;
        windows.replace("\n", "\r\n");
        const QString fromWindows = shown(klw::readVCards(windows));
        FUZZ_CHECK(fromWindows == cards, cards + QStringLiteral(" | ") + fromWindows);
    }

    // The old character sets that the cards name: every byte is a letter of ISO-8859-1, and
    // UTF-8 reads as Qt reads it.
    const std::optional<QString> latin1 = klw::decodeCharset(file, "ISO-8859-1");
    FUZZ_CHECK(latin1 == QString::fromLatin1(file), latin1.value_or(QStringLiteral("(nothing)")));
    if (const std::optional<QString> utf8 = klw::decodeCharset(file, "utf-8"))
        FUZZ_CHECK(*utf8 == QString::fromUtf8(file), *utf8);
    return 0;
}
