#pragma once
// The text and mail operations of DM_DAT. The mail service is acquired for one operation
// and released at its end, as a desktop mail program would be.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "output/mail_service.h"

namespace klw {

class Dialogs;

class TDM_DAT_Mail {
public:
    // The platform's mail service with the vCards of <program folder>/Adressbuch/.
    TDM_DAT_Mail();

    // Every occurrence of `search` replaced, scanning left to right and going on after each
    // replacement; an empty search string changes nothing.
    static QString ReplaceStr(const QString& text, const QString& search, const QString& replacement);

    // The mail service; throws when it cannot be had (no submission program installed).
    std::unique_ptr<MailService> OleObjektHolen();

    // Fills a mail, asks "Mail senden?" and sends it only on Ja; true when it was sent. A
    // recipient that is no address (InvalidAddress), a display name the address book does
    // not know, a missing attachment or a failed hand-over throws, and nothing is sent. `sending` is told
    // when the hand-over starts (true) and when it has ended (false), also when it failed.
    bool MailSenden(Dialogs& dialogs, const QString& subject, const QString& to, const QString& cc, const QString& text,
                    const QStringList* attachments = nullptr, const std::function<void(bool running)>& sending = {});

    // Clears `target`, then lists the names of "Kontakte", the names of the list named
    // `list` and the contacts' addresses that are not blank. Missing lists are skipped.
    void AdressenLesen(Dialogs& dialogs, const QString& list, QStringList& target);

    // How the mail service is made; tests put their own here.
    std::function<std::unique_ptr<MailService>()> makeMailService;
};

}  // namespace klw
