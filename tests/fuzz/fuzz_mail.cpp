// The mail window's fields as the user may type or paste them (recipients, copy, subject,
// text) and the address book's addresses: read, checked and built into the message that
// goes to the submission program.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "base/text.h"
#include "fuzz_check.h"
#include "output/dm_dat_mail.h"
#include "output/fo_mail_logic.h"
#include "output/recipients.h"
#include "platform/linux/sendmail_post.h"
#include "sheet/services.h"

namespace {

// The address book holds a plain contact and one whose address would add a header line.
const char* const kKontakte = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna Beispiel\r\nEMAIL:anna@example.org\r\n"
                              "END:VCARD\r\nBEGIN:VCARD\r\nVERSION:2.1\r\nFN:Bcc Trick\r\n"
                              "EMAIL;ENCODING=QUOTED-PRINTABLE:x@example.org=0D=0ABcc: y@example.org\r\n"
                              "END:VCARD\r\n";

const QString& addressBook()
{
    static QTemporaryDir folder;
    static const bool written = [] {
        QFile f(folder.filePath(QStringLiteral("Kontakte.vcf")));
        return f.open(QIODevice::WriteOnly) && f.write(kKontakte) > 0;
    }();
    static const QString path = folder.path() + QLatin1Char('/');
    if (!written)
        std::abort();
    return path;
}

// The user answers every question with Ja; the question "Mail senden?" comes only once
// every recipient has been read as an address.
class YesScreen : public klw::Dialogs {
public:
    bool recipientsAccepted = false;
    void information(const QString&) override {}
    bool confirm(const QString& text, klw::DefaultAnswer) override
    {
        if (text == QLatin1String("Mail senden?"))
            recipientsAccepted = true;
        return true;
    }
    void message(const QString&) override {}
    void error(const QString&) override {}
    std::optional<QColor> chooseColour(const QColor&) override { return std::nullopt; }
    QString chooseFile() override { return {}; }
    QString chooseSaveFile(const QString&) override { return {}; }
};

class NoFocus : public klw::MailFocus {
public:
    bool canFocus(klw::MailControlId) const override { return true; }
    void setFocus(klw::MailControlId) override {}
};

// The platform's mail service, which builds the message and keeps it instead of handing
// it to a program.
class KeptPost : public klw::SendmailPost {
public:
    explicit KeptPost(QByteArray& kept) : SendmailPost(QStringLiteral("/bin/true"), {}, addressBook()), kept_(kept) {}
    void send(const klw::Mail& mail) override { kept_ = message(mail); }

private:
    QByteArray& kept_;
};

// The body of a single-part message, decoded from its Base64.
QByteArray body(const QByteArray& message)
{
    const qsizetype end = message.indexOf("\n\n");
    return end < 0 ? QByteArray() : QByteArray::fromBase64(message.mid(end + 2));
}

void checkMailboxes(const QString& text)
{
    const std::optional<QList<klw::Recipient>> read = klw::readMailboxes(text);
    if (!read)
        return;
    FUZZ_CHECK(!read->isEmpty(), text);
    for (const klw::Recipient& r : *read) {
        const qsizetype at = r.address.lastIndexOf(QLatin1Char('@'));
        FUZZ_CHECK(at > 0 && at < r.address.size() - 1, r.address);
        FUZZ_CHECK(!klw::hasControlCharacter(r.address) && !klw::hasControlCharacter(r.name), r.name + r.address);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> lines = klw::fuzz::inputLines(data, size, 4);
    klw::MailForm form;
    form.f_an = QString::fromUtf8(lines[0]);
    form.f_ancc = QString::fromUtf8(lines[1]);
    form.f_betreff = QString::fromUtf8(lines[2]);
    form.f_memo = QString::fromUtf8(lines[3]);

    // The control characters shown in a message box are all made visible.
    for (const QString& field : {form.f_an, form.f_ancc, form.f_betreff}) {
        const QString visible = klw::visibleControls(field);
        FUZZ_CHECK(!klw::hasControlCharacter(visible), visible);
        FUZZ_CHECK((visible != field) == klw::hasControlCharacter(field), field);
        checkMailboxes(field);
    }

    YesScreen screen;
    NoFocus focus;
    QByteArray message;
    klw::TDM_DAT_Mail mail;
    mail.makeMailService = [&message] { return std::make_unique<KeptPost>(message); };
    klw::MailContext m{form, screen, focus, mail};
    try {
        klw::FO_MAIL::bt_sendenClick(m);
    } catch (const std::exception& e) {
        // A recipient that is no address, or a name the book does not know, is refused
        // before the question; a message is built for every mail the user was asked about.
        FUZZ_CHECK(!screen.recipientsAccepted, QString::fromUtf8(e.what()));
        return 0;
    }
    if (!screen.recipientsAccepted)
        return 0;  // no recipient or no subject
    FUZZ_CHECK(body(message) == (klw::withCrLf(form.f_memo) + QStringLiteral("\r\r")).toUtf8(),
               QString::fromUtf8(message));
    return 0;
}
