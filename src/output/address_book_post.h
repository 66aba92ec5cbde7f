#pragma once
// The address book half of the mail service, the same on every platform: a folder of vCard
// files, where the list named N is N.vcf and the contacts store is Kontakte.vcf. How a mail
// is sent is the platform's (sendmail on Linux, Simple MAPI on Windows).

#include <QString>
#include <QStringList>
#include <memory>

#include "output/mail_service.h"

namespace klw {

class AddressBookPost : public MailService {
public:
    explicit AddressBookPost(const QString& addressBookFolder);

    void openAddressBook() override;
    QStringList addressList(const QString& name) override;
    QStringList contactAddresses() override;
    // The contacts first, then every address list in name order: the first address of the
    // first card of that name that has one.
    QString addressOfName(const QString& name) override;

protected:
    QString addressBook_;  // with trailing '/'
};

// The mail service of this platform, with the address book in `addressBookFolder`. Throws
// when the platform's mail program is missing.
std::unique_ptr<MailService> systemPost(const QString& addressBookFolder);

}  // namespace klw
