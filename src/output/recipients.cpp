// GLib's headers go before Qt's, whose 'signals' keyword they would otherwise meet.
#include <gmime/gmime.h>

#include "output/gmime_ref.h"

#include "output/recipients.h"

#include <QStringList>
#include <optional>

namespace klw {

namespace {

bool isControl(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:  // C0, DEL and C1
    case QChar::Separator_Line:  // U+2028
    case QChar::Separator_Paragraph:  // U+2029
        return true;
    default:
        return false;
    }
}

bool hasControl(const QString& text)
{
    for (const char32_t c : text.toUcs4()) {
        if (isControl(c))
            return true;
    }
    return false;
}

// Only the blanks around an entry go; a line break there is part of it and refuses it.
QString withoutBlanks(const QString& text)
{
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text[anfang] == QLatin1Char(' '))
        ++anfang;
    while (ende > anfang && text[ende - 1] == QLatin1Char(' '))
        --ende;
    return text.mid(anfang, ende - anfang);
}

// local@domain with both parts there and nothing that could break a header line.
bool isAddrSpec(const QString& address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    return at > 0 && at < address.size() - 1 && !hasControl(address);
}

// The mailboxes GMime reads in `text`, strictly by the standard; nothing when it reads none,
// a group, or a mailbox without a full address.
std::optional<QList<Recipient>> mailboxes(const QString& text)
{
    gmimeStarten();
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
        if (!isAddrSpec(empfaenger.address) || hasControl(empfaenger.name))
            return std::nullopt;
        r << empfaenger;
    }
    return r;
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

InvalidAddress::InvalidAddress(const QString& entry)
    : std::runtime_error(QStringLiteral("Die Adresse „%1“ ist ungültig. Die Mail wurde nicht gesendet.")
                             .arg(visibleControls(entry))
                             .toStdString())
{}

QString visibleControls(const QString& text)
{
    QString r;
    r.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x20)
            r += QChar(char16_t(0x2400 + c));
        else if (c == 0x7F)
            r += QChar(u'\u2421');
        else if (isControl(c))
            r += QStringLiteral("<U+%1>").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        else
            r += QString::fromUcs4(&c, 1);
    }
    return r;
}

QList<Recipient> readRecipients(const QString& field, const std::function<QString(const QString&)>& addressOfName)
{
    QList<Recipient> r;
    for (const QString& teil : field.split(QLatin1Char(';'))) {
        const QString eintrag = withoutBlanks(teil);
        if (eintrag.isEmpty())
            continue;
        if (hasControl(eintrag))
            throw InvalidAddress(eintrag);
        if (eintrag.contains(QLatin1Char('@'))) {
            const std::optional<QList<Recipient>> gelesen = mailboxes(eintrag);
            if (!gelesen)
                throw InvalidAddress(eintrag);
            r << *gelesen;
            continue;
        }
        // A display name: the address book's address for it must be one address of its own.
        const QString adresse = addressOfName(eintrag);
        const QString gezeigt = eintrag + QStringLiteral(" <") + adresse + QLatin1Char('>');
        if (hasControl(adresse))
            throw InvalidAddress(gezeigt);
        const std::optional<QList<Recipient>> gelesen = mailboxes(adresse.trimmed());
        if (!gelesen || gelesen->size() != 1)
            throw InvalidAddress(gezeigt);
        r << Recipient{eintrag, gelesen->first().address};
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

    gmimeStarten();
    GRef<GMimeStream> strom(g_mime_stream_mem_new_with_buffer(message.constData(), size_t(message.size())));
    GRef<GMimeParser> parser(g_mime_parser_new_with_stream(strom.p));
    GRef<GMimeMessage> gelesen(g_mime_parser_construct_message(parser.p, nullptr));
    if (!gelesen.p || wireAddresses(g_mime_message_get_to(gelesen.p)) != wireAddresses(to) ||
        wireAddresses(g_mime_message_get_cc(gelesen.p)) != wireAddresses(cc) ||
        !wireAddresses(g_mime_message_get_bcc(gelesen.p)).isEmpty())
        nichtGesendet();
}

}  // namespace klw
