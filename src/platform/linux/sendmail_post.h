#pragma once
// The mail service on Linux: the mail is built as MIME and handed to the system's mail
// submission program through the sendmail interface (program -t -oi, the message on its
// standard input); the submission program's account settings lie outside the program.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>

#include "output/address_book_post.h"
#include "output/recipients.h"

namespace klw {

class SendmailPost : public AddressBookPost {
public:
    static constexpr const char* kSendmail = "/usr/sbin/sendmail";

    // `program` with `arguments` before "-t -oi" (a test passes msmtp and "-C", its
    // configuration). Throws when the program is not installed.
    SendmailPost(const QString& program, const QStringList& arguments, const QString& addressBookFolder);

    void send(const Mail& mail) override;

    // The message as it goes to the submission program; display names resolved. Throws
    // InvalidAddress for a recipient that is no address: no such message is ever built.
    QByteArray message(const Mail& mail);

    // How long the submission program may take before the send fails.
    std::chrono::milliseconds timeout{30000};

private:
    QString program_;
    QStringList arguments_;
};

// Checks a built message the way the submission program reads it: every header line is one
// the program writes, and To, Cc and Bcc hold exactly the intended recipients (by address).
// Throws when anything else would go out.
void checkEnvelope(const QByteArray& message, const QList<Recipient>& to, const QList<Recipient>& cc);

}  // namespace klw
