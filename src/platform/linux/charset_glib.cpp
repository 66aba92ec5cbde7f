// Character sets on Linux: GLib's conversion (iconv underneath).
// GLib's headers go before Qt's, whose 'signals' keyword they would otherwise meet.
#include <glib.h>

#include "output/charset.h"

namespace klw {

std::optional<QString> decodeCharset(const QByteArray& bytes, const QByteArray& charset)
{
    gsize geschrieben = 0;
    GError* fehler = nullptr;
    gchar* utf8 = g_convert(bytes.constData(), gssize(bytes.size()), "UTF-8", charset.constData(), nullptr,
                            &geschrieben, &fehler);
    if (!utf8) {
        g_clear_error(&fehler);
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(utf8, qsizetype(geschrieben));
    g_free(utf8);
    return text;
}

}  // namespace klw
