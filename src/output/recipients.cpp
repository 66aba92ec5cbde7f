#include "output/recipients.h"

#include <QStringList>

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

}  // namespace

bool hasControlCharacter(const QString& text)
{
    for (const char32_t c : text.toUcs4()) {
        if (isControl(c))
            return true;
    }
    return false;
}

namespace {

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
        else  // as it stands; QString::fromUcs4 would drop a U+FEFF as a byte order mark
            r += QChar::fromUcs4(c);
    }
    return r;
}

QList<Recipient> readRecipients(const QString& field, const std::function<QString(const QString&)>& addressOfName)
{
    QList<Recipient> r;
    for (const QString& teil : field.split(QLatin1Char(';'))) {
        const QString entry = withoutBlanks(teil);
        if (entry.isEmpty())
            continue;
        if (hasControlCharacter(entry))
            throw InvalidAddress(entry);
        if (entry.contains(QLatin1Char('@'))) {
            const std::optional<QList<Recipient>> gelesen = readMailboxes(entry);
            if (!gelesen)
                throw InvalidAddress(entry);
            r << *gelesen;
            continue;
        }
        // A display name: the address book's address for it must be one address of its own.
        const QString adresse = addressOfName(entry);
        const QString gezeigt = entry + QStringLiteral(" <") + adresse + QLatin1Char('>');
        if (hasControlCharacter(adresse))
            throw InvalidAddress(gezeigt);
        const std::optional<QList<Recipient>> gelesen = readMailboxes(adresse.trimmed());
        if (!gelesen || gelesen->size() != 1)
            throw InvalidAddress(gezeigt);
        r << Recipient{entry, gelesen->first().address};
    }
    return r;
}

}  // namespace klw
