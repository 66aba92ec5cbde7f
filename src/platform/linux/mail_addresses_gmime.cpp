// Reading and checking mail addresses on Linux with GMime: strictly by the standard, and
// the built message read back as the submission program will read it.
// GLib's headers go before Qt's, whose 'signals' keyword they would otherwise meet.
#include <gmime/gmime.h>

#include "platform/linux/gmime_ref.h"

#include "output/recipients.h"
#include "platform/linux/sendmail_post.h"

#include <optional>
#include <stdexcept>

namespace klw {

namespace {

// local@domain with both parts there and nothing that could break a header line.
bool isFullAddress(const QString& address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    return at > 0 && at < address.size() - 1 && !hasControlCharacter(address);
}

// The address as it goes over the wire: an international domain in its ASCII form.
QByteArray wireAddress(const QString& address)
{
    GRef<InternetAddress> a(internet_address_mailbox_new(nullptr, address.toUtf8().constData()));
    return QByteArray(internet_address_mailbox_get_idn_addr(INTERNET_ADDRESS_MAILBOX(a.p)));
}

QList<QByteArray> wireAddresses(InternetAddressList* liste)
{
    QList<QByteArray> r;
    for (int i = 0; liste && i < internet_address_list_length(liste); ++i) {
        InternetAddress* a = internet_address_list_get_address(liste, i);
        if (!INTERNET_ADDRESS_IS_MAILBOX(a))
            r << QByteArray("(group)");
        else
            r << QByteArray(internet_address_mailbox_get_idn_addr(INTERNET_ADDRESS_MAILBOX(a)));
    }
    return r;
}

QList<QByteArray> wireAddresses(const QList<Recipient>& empfaenger)
{
    QList<QByteArray> r;
    for (const Recipient& e : empfaenger)
        r << wireAddress(e.address);
    return r;
}

[[noreturn]] void nichtGesendet()
{
    throw std::runtime_error("Die Mail wurde nicht gesendet: ihre Kopfzeilen stimmen nicht mit den Empfängern "
                             "in „An:“ und „CC:“ überein.");
}

}  // namespace

// The mailboxes GMime reads in `text`, strictly by the standard; nothing when it reads none,
// a group, or a mailbox without a full address.
std::optional<QList<Recipient>> readMailboxes(const QString& text)
{
    startGmime();
    GMimeParserOptions* optionen = g_mime_parser_options_new();
    g_mime_parser_options_set_address_compliance_mode(optionen, GMIME_RFC_COMPLIANCE_STRICT);
    GRef<InternetAddressList> liste(internet_address_list_parse(optionen, text.toUtf8().constData()));
    g_mime_parser_options_free(optionen);
    if (!liste.p || internet_address_list_length(liste.p) == 0)
        return std::nullopt;
    QList<Recipient> r;
    for (int i = 0; i < internet_address_list_length(liste.p); ++i) {
        InternetAddress* a = internet_address_list_get_address(liste.p, i);
        if (!INTERNET_ADDRESS_IS_MAILBOX(a))
            return std::nullopt;
        const Recipient empfaenger{QString::fromUtf8(internet_address_get_name(a)),
                                   QString::fromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a)))};
        // A name may come out of an encoded word ("=?utf-8?q?=0A?=") with what the entry hid.
        if (!isFullAddress(empfaenger.address) || hasControlCharacter(empfaenger.name))
            return std::nullopt;
        r << empfaenger;
    }
    return r;
}

void checkEnvelope(const QByteArray& message, const QList<Recipient>& to, const QList<Recipient>& cc)
{
    static const QList<QByteArray> kKoepfe{"subject",    "to",           "cc",           "date",
                                           "message-id", "mime-version", "content-type", "content-transfer-encoding"};
    // The header lines as the submission program reads them, up to the first empty line.
    for (QByteArray zeile : message.split('\n')) {
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        if (zeile.isEmpty())
            break;
        if (zeile.contains('\r'))
            nichtGesendet();
        if (zeile.startsWith(' ') || zeile.startsWith('\t'))
            continue;  // a folded line goes on with the header before it
        const qsizetype doppelpunkt = zeile.indexOf(':');
        if (doppelpunkt <= 0 || !kKoepfe.contains(zeile.left(doppelpunkt).trimmed().toLower()))
            nichtGesendet();
    }

    startGmime();
    GRef<GMimeStream> strom(g_mime_stream_mem_new_with_buffer(message.constData(), size_t(message.size())));
    GRef<GMimeParser> parser(g_mime_parser_new_with_stream(strom.p));
    GRef<GMimeMessage> gelesen(g_mime_parser_construct_message(parser.p, nullptr));
    if (!gelesen.p || wireAddresses(g_mime_message_get_to(gelesen.p)) != wireAddresses(to) ||
        wireAddresses(g_mime_message_get_cc(gelesen.p)) != wireAddresses(cc) ||
        !wireAddresses(g_mime_message_get_bcc(gelesen.p)).isEmpty())
        nichtGesendet();
}

}  // namespace klw
