#pragma once
// An address book that tries to slip a header into the mail: beside a good card, two whose
// EMAIL is a quoted local part with line breaks, plainly (a vCard escape) and in
// quoted-printable; and the box that refuses such an entry.

#include <QByteArray>
#include <QString>

namespace klw::test {

inline const QByteArray kFeindlich =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Kapit\xC3\xA4n\r\nEMAIL:kapitaen@club.example\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Feind\r\nEMAIL:\"a\\nBcc: x@y\\nX: \"@club.example\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Feind QP\r\n"
    "EMAIL;INTERNET;ENCODING=QUOTED-PRINTABLE:=22a=0D=0ABcc: x@y=0D=0AX: =22@club.example\r\nEND:VCARD\r\n";

inline QString ungueltig(const QString& eintrag)
{
    return QStringLiteral("Die Adresse „") + eintrag + QStringLiteral("“ ist ungültig. Die Mail wurde nicht gesendet.");
}

}  // namespace klw::test
