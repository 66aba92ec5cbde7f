/*
 * Serves the address book from vCard files in one folder. Each lookup parses a whole file on every
 * call through readVCardFile, whose empty result marks a file that cannot be read. Failures are
 * thrown by fehler as std::runtime_error with German text.
 */
#include "output/address_book_post.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

#include "base/text.h"
#include "output/vcard.h"

namespace klw {

namespace {

const QString kKontakte = QStringLiteral("Kontakte");

[[noreturn]] void fehler(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

}  // namespace

AddressBookPost::AddressBookPost(const QString& addressBookFolder) : addressBook_(addressBookFolder)
{
    // Every lookup appends file names directly to addressBook_, so the slash is needed.
    if (!addressBook_.endsWith(QLatin1Char('/')))
        addressBook_ += QLatin1Char('/');
}

void AddressBookPost::openAddressBook()
{
    const QFileInfo ordner(addressBook_);
    // A folder that does not exist passes. Only one that exists but is no readable directory
    // throws.
    if (ordner.exists() && (!ordner.isDir() || !ordner.isReadable()))
        fehler(
            QStringLiteral("Das Adressbuch %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(addressBook_)));
}

QStringList AddressBookPost::addressList(const QString& name)
{
    const auto karten = readVCardFile(addressBook_ + name + QStringLiteral(".vcf"));
    if (!karten)
        fehler(QStringLiteral("Die Adressliste %1 gibt es nicht.").arg(name));
    QStringList namen;
    for (const VCard& k : *karten) {
        // Cards without a name are dropped, so the list can be shorter than the file.
        if (!k.name.isEmpty())
            namen << k.name;
    }
    return namen;
}

QStringList AddressBookPost::contactAddresses()
{
    const auto karten = readVCardFile(addressBook_ + kKontakte + QStringLiteral(".vcf"));
    if (!karten)
        fehler(QStringLiteral("Es gibt keine Kontakte."));
    QStringList adressen;
    for (const VCard& k : *karten)
        adressen << (k.addresses.isEmpty() ? QString() : k.addresses.first());
    return adressen;
}

QString AddressBookPost::addressOfName(const QString& name)
{
    QStringList dateien{kKontakte + QStringLiteral(".vcf")};
    for (const QString& d : QDir(addressBook_).entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name)) {
        // Kontakte.vcf is searched first, and it is not searched again when the name-ordered
        // listing also finds it.
        if (d != dateien.first())
            dateien << d;
    }
    for (const QString& d : dateien) {
        const auto karten = readVCardFile(addressBook_ + d);
        if (!karten)
            continue;
        for (const VCard& k : *karten) {
            if (k.name == name) {
                for (const QString& a : k.addresses) {
                    // Blank addresses are passed over; a card holding only blank ones lets the
                    // search continue to later cards and files.
                    if (!isBlank(a))
                        return a;
                }
            }
        }
    }
    fehler(QStringLiteral("Der Empfänger \"%1\" ist im Adressbuch nicht zu finden.").arg(name));
}

}  // namespace klw
