// Mails are parsed with vmime, on Linux and on Windows alike: GMime, with which the sheet's
// program builds its mails on Linux, would need GLib on Windows, and GLib for mingw cannot be
// built from the sources at hand (no zlib source, no libintl for mingw); vmime needs neither.
// vmime is given the mail's bytes as a seekable stream, so that it keeps the bodies as
// places in those bytes instead of copying them; an attachment is decoded only when taken.

#include "intake/mail_reader.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <vmime/bodyPartAttachment.hpp>
#include <vmime/contentTypeField.hpp>
#include <vmime/vmime.hpp>

namespace klw::intake {

namespace {

namespace vu = vmime::utility;

// Why a mail is refused; thrown from deep inside the walk through its parts.
struct MailRefusal {
    QString reason;
};

QString fromVmime(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A word without an encoding names no charset (vmime takes US-ASCII), but mail programs
// write 8-bit headers, UTF-8 most, older ones Windows-1252: taken as UTF-8 where the
// bytes are valid UTF-8, else as Latin-1.
QString wordText(const vmime::word& word)
{
    const std::string& bytes = word.getBuffer();
    const bool plain = word.getCharset() == vmime::charset(vmime::charsets::US_ASCII);
    if (plain && std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; })) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        return utf8.hasError() ? QString::fromLatin1(bytes.data(), qsizetype(bytes.size())) : text;
    }
    try {
        return fromVmime(word.getConvertedText(vmime::charset(vmime::charsets::UTF_8)));
    } catch (const std::exception&) {
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    }
}

QString utf8Text(const vmime::text& text)
{
    QString out;
    for (size_t i = 0; i < text.getWordCount(); ++i)
        out += wordText(*text.getWordAt(i));
    return out;
}

// Lines of a header may be folded; the name shows on one line.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.simplified();
}

// An attachment's decoded bytes, refused once they pass the room left for the mail.
class LimitedBytes : public vu::outputStream {
public:
    LimitedBytes(QByteArray& bytes, qint64 room) : bytes_(bytes), room_(room) {}
    void flush() override {}

protected:
    void writeImpl(const vmime::byte_t* const data, const size_t count) override
    {
        if (bytes_.size() + qint64(count) > room_)
            throw MailRefusal{};
        bytes_.append(reinterpret_cast<const char*>(data), qsizetype(count));
    }

private:
    QByteArray& bytes_;
    qint64 room_;
};

// Control characters of Latin-1 and Unicode's C1 block, and the line separators.
bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Why an attachment's name cannot stand as a file name; empty when it can.
QString nameFault(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Ein Anhang der Mail hat keinen Namen.");
    QString shown = name;
    for (QChar& c : shown) {
        if (isControl(c))
            c = QChar(0xFFFD);
    }
    if (std::any_of(name.begin(), name.end(), isControl))
        return QStringLiteral("Der Name des Anhangs „%1“ enthält ein Steuerzeichen.").arg(shown);
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return QStringLiteral("Der Name des Anhangs „%1“ enthält einen Pfad.").arg(shown);
    if (name.contains(QStringLiteral("..")))
        return QStringLiteral("Der Name des Anhangs „%1“ enthält „..“.").arg(shown);
    return {};
}

const QString kBroken = QStringLiteral("Der Aufbau der Mail ist beschädigt: %1");

// Case-insensitive count of "multipart/", stopping once there are more than `limit`.
int multipartWords(QByteArrayView bytes, int limit)
{
    int count = 0;
    qsizetype from = 0;
    while (count <= limit) {
        const qsizetype at = bytes.indexOf(QByteArrayView("ultipart/"), from);
        if (at < 0)
            break;
        if (at > 0 && (bytes[at - 1] | 0x20) == 'm')
            ++count;
        from = at + 1;
    }
    return count;
}

class MailWalk {
public:
    MailWalk(QByteArrayView bytes, ReadMail& mail) : bytes_(bytes), mail_(mail) {}

    void part(const std::shared_ptr<const vmime::bodyPart>& part)
    {
        const auto body = part->getBody();
        const auto type = part->getHeader()->findField<vmime::contentTypeField>(vmime::fields::CONTENT_TYPE);
        if (type && type->getValue<vmime::mediaType>()->getType() == vmime::mediaTypes::MULTIPART) {
            checkClosed(*body, type);
            for (size_t i = 0; i < body->getPartCount(); ++i)
                this->part(body->getPartAt(i));
            return;
        }
        if (vmime::attachmentHelper::isBodyPartAnAttachment(part))
            attachment(part);
    }

private:
    // A multipart body ends with its boundary and two dashes; vmime takes one without as
    // if it had them, and would hand on a cut-off attachment.
    void checkClosed(const vmime::body& body, const std::shared_ptr<const vmime::contentTypeField>& type)
    {
        const QString kind = fromVmime(type->getValue<vmime::mediaType>()->generate());
        if (!type->hasBoundary())
            throw MailRefusal{kBroken.arg(QStringLiteral("Der mehrteilige Inhalt (%1) nennt keine Grenze.").arg(kind))};
        const QByteArray closing = "--" + QByteArray::fromStdString(type->getBoundary()) + "--";
        const size_t from = body.getParsedOffset();
        const size_t length = body.getParsedLength();
        if (from + length > size_t(bytes_.size()) ||
            bytes_.sliced(qsizetype(from), qsizetype(length)).lastIndexOf(closing) < 0)
            throw MailRefusal{
                kBroken.arg(QStringLiteral("Der mehrteilige Inhalt (%1) endet nicht mit seiner Grenze.").arg(kind))};
    }

    void attachment(const std::shared_ptr<const vmime::bodyPart>& part)
    {
        const vmime::bodyPartAttachment found(part);
        const QString name = oneLine(utf8Text(vmime::text(found.getName())));
        if (const QString fault = nameFault(utf8Text(vmime::text(found.getName()))); !fault.isEmpty())
            throw MailRefusal{fault};
        const auto data = part->getBody()->getContents();
        const qint64 room = kMaxAttachmentBytes - taken_;
        QByteArray bytes;
        // Base64 takes four bytes for three; other encodings are not larger than the data.
        bytes.reserve(qsizetype(std::min<qint64>(room, qint64(data->getLength()))));
        LimitedBytes out(bytes, room);
        try {
            data->extract(out);
        } catch (const MailRefusal&) {
            throw MailRefusal{
                taken_ == 0
                    ? QStringLiteral("Der Anhang „%1“ ist größer als 100 MB; KLW Liga liest ihn nicht.").arg(name)
                    : QStringLiteral(
                          "Die Anhänge der Mail sind zusammen größer als 100 MB; KLW Liga liest sie nicht.")};
        }
        taken_ += bytes.size();
        mail_.attachments.push_back({name, std::move(bytes)});
    }

    QByteArrayView bytes_;
    ReadMail& mail_;
    qint64 taken_ = 0;
};

void readHeader(const vmime::header& header, ReadMail& mail)
{
    if (const auto from = header.findField(vmime::fields::FROM)) {
        const auto box = from->getValue<vmime::mailbox>();
        const QString address = fromVmime(box->getEmail().toString());
        const QString name = oneLine(utf8Text(box->getName()));
        mail.sender = name.isEmpty() ? address : QStringLiteral("%1 <%2>").arg(name, address);
    }
    if (const auto subject = header.findField(vmime::fields::SUBJECT))
        mail.subject = oneLine(utf8Text(*subject->getValue<vmime::text>()));
    if (const auto date = header.findField(vmime::fields::DATE)) {
        const auto d = date->getValue<vmime::datetime>();
        if (d->getYear() > 1970)
            mail.date = QStringLiteral("%1.%2.%3 %4:%5")
                            .arg(d->getDay(), 2, 10, QLatin1Char('0'))
                            .arg(d->getMonth(), 2, 10, QLatin1Char('0'))
                            .arg(d->getYear(), 4, 10, QLatin1Char('0'))
                            .arg(d->getHour(), 2, 10, QLatin1Char('0'))
                            .arg(d->getMinute(), 2, 10, QLatin1Char('0'));
    }
}

// Where the header ends: at the first empty line, or the end; a header runs no longer than
// a megabyte (vmime copies it out to parse it).
size_t headerEnd(QByteArrayView bytes)
{
    bytes = bytes.first(std::min<qsizetype>(bytes.size(), 1 << 20));
    const qsizetype crlf = bytes.indexOf(QByteArrayView("\r\n\r\n"));
    const qsizetype lf = bytes.indexOf(QByteArrayView("\n\n"));
    qsizetype end = bytes.size();
    if (crlf >= 0)
        end = crlf + 4;
    if (lf >= 0 && lf + 2 < end)
        end = lf + 2;
    return size_t(end);
}

}  // namespace

QString mailName(const ReadMail& mail)
{
    const QString sender = mail.sender.isEmpty() ? QStringLiteral("unbekanntem Absender") : mail.sender;
    const QString subject = mail.subject.isEmpty() ? QStringLiteral("(ohne Betreff)") : mail.subject;
    QString name = QStringLiteral("Mail von %1: %2").arg(sender, subject);
    if (!mail.date.isEmpty())
        name += QStringLiteral(" (%1)").arg(mail.date);
    return name;
}

ReadMail readMail(const QByteArray& bytes)
{
    ReadMail mail;
    const auto stream = std::make_shared<vu::inputStreamByteBufferAdapter>(
        reinterpret_cast<const vmime::byte_t*>(bytes.constData()), size_t(bytes.size()));
    auto refuse = [&](const QString& reason) {
        mail.attachments.clear();
        mail.refusal = QStringLiteral("%1 wird nicht gelesen: %2").arg(mailName(mail), reason);
        return mail;
    };
    try {
        // The header alone first: a mail refused before its parts are parsed is still named.
        vmime::header header;
        header.parse(vmime::parsingContext::getDefaultContext(), stream, 0, headerEnd(bytes), nullptr);
        readHeader(header, mail);
        if (bytes.size() > kMaxMailBytes)
            return refuse(QStringLiteral("Die Mail ist größer als 150 MB."));
        if (multipartWords(bytes, kMaxMultipartWords) > kMaxMultipartWords)
            return refuse(kBroken.arg(QStringLiteral("Seine Teile sind zu tief ineinander verschachtelt.")));
        const auto message = std::make_shared<vmime::message>();
        message->parse(stream, size_t(bytes.size()));
        MailWalk(bytes, mail).part(message);
    } catch (const MailRefusal& refusal) {
        return refuse(refusal.reason);
    } catch (const std::exception& e) {
        // The MIME library's own words go in brackets, behind a German sentence.
        return refuse(
            kBroken.arg(QStringLiteral("Er lässt sich nicht lesen (%1).").arg(QString::fromLocal8Bit(e.what()))));
    }
    if (mail.attachments.empty())
        return refuse(QStringLiteral("Die Mail hat keinen Anhang."));
    return mail;
}

bool looksLikeMailbox(const QByteArray& start)
{
    return start.startsWith("From ");
}

void readMailbox(const QByteArray& bytes, const std::function<void(const ReadMail&)>& each)
{
    const char* const data = bytes.constData();
    const qsizetype size = bytes.size();
    auto lineEnd = [&](qsizetype from) {
        const void* nl = std::memchr(data + from, '\n', size_t(size - from));
        return nl ? qsizetype(static_cast<const char*>(nl) - data) + 1 : size;
    };
    auto isSeparator = [&](qsizetype at) { return size - at >= 5 && std::memcmp(data + at, "From ", 5) == 0; };
    // ">From ", ">>From " ...: one '>' was put in front when the mail was stored.
    auto isQuoted = [&](qsizetype at) {
        qsizetype p = at;
        while (p < size && data[p] == '>')
            ++p;
        return p > at && size - p >= 5 && std::memcmp(data + p, "From ", 5) == 0;
    };

    qsizetype line = 0;
    while (line < size && !isSeparator(line))
        line = lineEnd(line);
    while (line < size) {
        const qsizetype start = lineEnd(line);
        qsizetype end = start;
        bool quoted = false;
        while (end < size && !isSeparator(end)) {
            quoted = quoted || isQuoted(end);
            end = lineEnd(end);
        }
        // The empty line before the next envelope belongs to the mailbox, not to the mail.
        qsizetype mailEnd = end;
        if (mailEnd > start && data[mailEnd - 1] == '\n')
            --mailEnd;
        if (mailEnd > start && data[mailEnd - 1] == '\r')
            --mailEnd;
        if (quoted) {
            QByteArray unquoted;
            unquoted.reserve(mailEnd - start);
            for (qsizetype at = start; at < mailEnd;) {
                const qsizetype next = std::min(lineEnd(at), mailEnd);
                const qsizetype skip = isQuoted(at) ? 1 : 0;
                unquoted.append(data + at + skip, next - at - skip);
                at = next;
            }
            each(readMail(unquoted));
        } else {
            each(readMail(QByteArray::fromRawData(data + start, mailEnd - start)));
        }
        line = end;
    }
}

}  // namespace klw::intake
