#pragma once
// The mail service on Windows: the mail goes to the user's own mail program through Simple
// MAPI (MAPISendMailW of mapi32.dll), which shows it to the user to send; the address book
// is the portable one of vCard files.

#include <QString>

#include "output/address_book_post.h"

namespace klw {

class MapiPost : public AddressBookPost {
public:
    // `mapiLibrary` holds MAPISendMailW; it is loaded at each send, so that a computer without
    // a mail program says so when a mail is sent and the program still starts.
    explicit MapiPost(const QString& addressBookFolder, const QString& mapiLibrary = QStringLiteral("mapi32.dll"));

    // Resolves the recipients as every platform does, then hands subject, text (exactly as
    // given), recipients and attachments to the mail program. Throws with a German reason
    // when the mail program is missing or does not take the mail.
    void send(const Mail& mail) override;

private:
    QString mapiLibrary_;
};

}  // namespace klw
