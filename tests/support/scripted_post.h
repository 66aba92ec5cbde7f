#pragma once
// A scripted mail service: address lists and contacts from tables, sent mails recorded.

#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>
#include <stdexcept>

#include "output/mail_service.h"

namespace klw::test {

struct ScriptedPost : MailService {
    QHash<QString, QStringList> listen;  // a list that is not here is missing
    std::optional<QStringList> kontakte;  // missing when empty
    QString buchFehler;  // the address book cannot be opened
    QString sendeFehler;  // the hand-over fails
    QList<Mail>* gesendet = nullptr;

    void openAddressBook() override
    {
        if (!buchFehler.isEmpty())
            throw std::runtime_error(buchFehler.toStdString());
    }
    QStringList addressList(const QString& name) override
    {
        if (!listen.contains(name))
            throw std::runtime_error("no such list");
        return listen.value(name);
    }
    QStringList contactAddresses() override
    {
        if (!kontakte)
            throw std::runtime_error("no contacts");
        return *kontakte;
    }
    // Every display name stands for one good address.
    QString addressOfName(const QString&) override { return QStringLiteral("eintrag@adressbuch.example"); }
    void send(const Mail& m) override
    {
        if (!sendeFehler.isEmpty())
            throw std::runtime_error(sendeFehler.toStdString());
        gesendet->append(m);
    }
};

}  // namespace klw::test
