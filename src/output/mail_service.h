#pragma once
// The mail service behind the mail operations of DM_DAT: it sends a mail and reads names
// and addresses from the address book. The program's own one hands the mail to the
// system's submission program; tests script one.

#include <QString>
#include <QStringList>

namespace klw {

struct Mail {
    QString subject;
    QString to;  // recipients separated by ';': addresses or display names
    QString cc;
    QString text;
    QStringList attachments;  // file paths, in this order
};

class MailService {
public:
    virtual ~MailService() = default;
    // Opens the address book; throws when it exists but cannot be read.
    virtual void openAddressBook() = 0;
    // The display names of the address list with this name; throws when there is no such list.
    virtual QStringList addressList(const QString& name) = 0;
    // The first e-mail address of every contact of the contacts store, blank ones included;
    // throws when there is no contacts store.
    virtual QStringList contactAddresses() = 0;
    // The address that the address book gives this display name, as the book holds it;
    // throws when it has none.
    virtual QString addressOfName(const QString& name) = 0;
    // Sends the mail; throws with the reason when it could not be handed over.
    virtual void send(const Mail& mail) = 0;
};

}  // namespace klw
