// Any bytes as a saved mail or a mailbox that reaches the league office: every mail is
// refused with a reason that names it, or read into attachments whose names can stand as
// file names in no other folder and whose bytes stay within the limit.
#include <QByteArray>

#include "fuzz_check.h"
#include "intake/mail_reader.h"

namespace {

void check(const klw::intake::ReadMail& mail)
{
    const QString name = klw::intake::mailName(mail);
    if (!mail.refusal.isEmpty()) {
        FUZZ_CHECK(mail.attachments.empty(), mail.refusal);
        FUZZ_CHECK(mail.refusal.startsWith(name + QStringLiteral(" wird nicht gelesen: ")), mail.refusal);
        return;
    }
    FUZZ_CHECK(!mail.attachments.empty(), name);
    qint64 total = 0;
    for (const klw::intake::MailAttachment& a : mail.attachments) {
        FUZZ_CHECK(!a.fileName.trimmed().isEmpty() && !a.fileName.contains(QLatin1Char('/')) &&
                       !a.fileName.contains(QLatin1Char('\\')) && !a.fileName.contains(QStringLiteral("..")),
                   a.fileName);
        for (QChar c : a.fileName)
            FUZZ_CHECK(c.unicode() >= 0x20 && c.unicode() != 0x7F, a.fileName);
        total += a.bytes.size();
    }
    FUZZ_CHECK(total <= klw::intake::kMaxAttachmentBytes, QString::number(total));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (klw::intake::looksLikeMailbox(bytes))
        klw::intake::readMailbox(bytes, check);
    else
        check(klw::intake::readMail(bytes));
    return 0;
}
