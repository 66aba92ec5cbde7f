/*
 * Runs the mail operations against a MailService made fresh by makeMailService for each call. The
 * service lives only as long as the operation's local unique_ptr. MailSenden resolves recipients
 * and checks attachments before asking, then sends under a guard that reports the busy state.
 * AdressenLesen gathers names and addresses and tolerates lists that fail.
 */
#include "output/dm_dat_mail.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <stdexcept>

#include "base/text.h"
#include "output/address_book_post.h"
#include "output/recipients.h"
#include "sheet/services.h"

namespace klw {

TDM_DAT_Mail::TDM_DAT_Mail()
{
    makeMailService = [] {
        // The address book folder lies beside the executable.
        return systemPost(QCoreApplication::applicationDirPath() + QStringLiteral("/Adressbuch/"));
    };
}

QString TDM_DAT_Mail::ReplaceStr(const QString& text, const QString& search, const QString& replacement)
{
    return replaceAll(text, search, replacement);
}

std::unique_ptr<MailService> TDM_DAT_Mail::OleObjektHolen()
{
    std::unique_ptr<MailService> service = makeMailService();
    // A factory that returns null becomes an exception, so callers never receive an empty pointer.
    if (!service)
        throw std::runtime_error("Kein Mailprogramm verfügbar.");
    return service;
}

bool TDM_DAT_Mail::MailSenden(Dialogs& dialogs, const QString& subject, const QString& to, const QString& cc,
                              const QString& text, const QStringList* attachments,
                              const std::function<void(bool running)>& sending)
{
    std::unique_ptr<MailService> service = OleObjektHolen();
    // Two carriage returns are appended to the body. A null attachments pointer means no
    // attachments.
    Mail mail{subject, to, cc, text + QStringLiteral("\r\r"), attachments ? *attachments : QStringList()};
    // Every recipient is an address, display names resolved, before anything is asked.
    const auto nachName = [&service](const QString& name) { return service->addressOfName(name); };
    readRecipients(mail.to, nachName);
    readRecipients(mail.cc, nachName);
    for (const QString& pfad : mail.attachments) {
        const QFileInfo datei(pfad);
        if (!datei.exists())
            throw std::runtime_error(
                QStringLiteral("Der Anhang \"%1\" ist nicht mehr vorhanden.\n\rDie Mail wurde nicht gesendet.")
                    .arg(pfad)
                    .toStdString());
        // A path that exists but is a folder or is unreadable gets its own message.
        if (!datei.isFile() || !datei.isReadable())
            throw std::runtime_error(
                QStringLiteral("Der Anhang \"%1\" kann nicht gelesen werden.\n\rDie Mail wurde nicht gesendet.")
                    .arg(pfad)
                    .toStdString());
    }
    if (!dialogs.confirm(QStringLiteral("Mail senden?")))
        return false;
    // Versand reports true when constructed and false in its destructor, so the false arrives even
    // when send throws and the stack unwinds.
    struct Versand {
        const std::function<void(bool)>& melden;
        explicit Versand(const std::function<void(bool)>& m) : melden(m)
        {
            if (melden)
                melden(true);
        }
        ~Versand()
        {
            if (melden)
                melden(false);
        }
    } running(sending);
    service->send(mail);
    return true;
}

void TDM_DAT_Mail::AdressenLesen(Dialogs& dialogs, const QString& list, QStringList& target)
{
    // target is cleared first, even when getting the service then throws.
    target.clear();
    std::unique_ptr<MailService> service = OleObjektHolen();
    auto schrittweise = [](auto&& lesen) {
        try {
            lesen();
        } catch (const std::exception&) {
            // A list that is missing or cannot be read is skipped; what it gave stays.
        }
    };
    try {
        // Only openAddressBook can reach the outer catch, because the three reads below swallow
        // their own errors. Their order sets the order of target: Kontakte names, then list names,
        // then addresses.
        service->openAddressBook();
        schrittweise([&] { target << service->addressList(QStringLiteral("Kontakte")); });
        schrittweise([&] { target << service->addressList(list); });
        schrittweise([&] {
            for (const QString& adresse : service->contactAddresses()) {
                if (!isBlank(adresse))
                    target << adresse;
            }
        });
        // An empty result, for example when all three reads fail, gets a plain notice instead of
        // an error text.
        if (target.isEmpty())
            dialogs.information(QStringLiteral("Die E-Mail Adressen können nicht nachgelesen werden."));
    } catch (const std::exception& e) {
        dialogs.information(
            QStringLiteral("Folgener Fehler ist beim Outlookadressbuch Nachlesen aufgetreten : \r\n\r\n") +
            QString::fromUtf8(e.what()));
    }
}

}  // namespace klw
