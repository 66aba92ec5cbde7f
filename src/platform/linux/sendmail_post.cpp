// GLib's headers go before Qt's, whose 'signals' keyword they would otherwise meet.
#include <gmime/gmime.h>

#include "platform/linux/gmime_ref.h"

#include "platform/linux/sendmail_post.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "output/recipients.h"

namespace klw {

namespace {

// Throws the text as it stands; unlike the print checks, no sentence is appended.
[[noreturn]] void fehler(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

// The text as UTF-8, labelled so. (g_mime_text_part_set_text would convert it to the
// smallest charset that holds it, and the label would then no longer fit the bytes.)
GMimeObject* textTeil(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    GMimeTextPart* teil = g_mime_text_part_new_with_subtype("plain");
    g_mime_text_part_set_charset(teil, "utf-8");
    GRef<GMimeStream> strom(g_mime_stream_mem_new_with_buffer(utf8.constData(), size_t(utf8.size())));
    GRef<GMimeDataWrapper> daten(g_mime_data_wrapper_new_with_stream(strom.p, GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(GMIME_PART(teil), daten.p);
    // Base64 keeps the text's line ends exactly as they are.
    g_mime_part_set_content_encoding(GMIME_PART(teil), GMIME_CONTENT_ENCODING_BASE64);
    // The caller gets the new part and wraps it in GRef, as message() does.
    return GMIME_OBJECT(teil);
}

// Reads the whole file into memory and throws when it cannot be opened, before any part is made.
GMimeObject* anhangTeil(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        fehler(QStringLiteral("Der Anhang \"%1\" kann nicht gelesen werden: %2").arg(pfad, datei.errorString()));
    const QByteArray inhalt = datei.readAll();
    const QString typ = QMimeDatabase().mimeTypeForFile(pfad).name();

    // The type found for the file is split at the slash, e.g. "application/pdf" into "application"
    // and "pdf".
    GMimePart* teil = g_mime_part_new_with_type(typ.section(QLatin1Char('/'), 0, 0).toUtf8().constData(),
                                                typ.section(QLatin1Char('/'), 1).toUtf8().constData());
    GRef<GMimeStream> strom(g_mime_stream_mem_new_with_buffer(inhalt.constData(), size_t(inhalt.size())));
    GRef<GMimeDataWrapper> daten(g_mime_data_wrapper_new_with_stream(strom.p, GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(teil, daten.p);
    // Only the file's own name goes into the message, never the folder it lies in.
    g_mime_part_set_filename(teil, QFileInfo(pfad).fileName().toUtf8().constData());
    g_mime_part_set_content_encoding(teil, GMIME_CONTENT_ENCODING_BASE64);
    return GMIME_OBJECT(teil);
}

}  // namespace

// The program is checked here, so a missing one is reported before any mail is built.
SendmailPost::SendmailPost(const QString& program, const QStringList& arguments, const QString& addressBookFolder)
    : AddressBookPost(addressBookFolder), program_(program), arguments_(arguments)
{
    const QFileInfo info(program_);
    if (!info.isFile() || !info.isExecutable())
        fehler(QStringLiteral("Das Mailprogramm %1 ist nicht installiert.").arg(program_));
}

QByteArray SendmailPost::message(const Mail& mail)
{
    const auto nachName = [this](const QString& name) { return addressOfName(name); };
    // Entries given by name are resolved through the address book of AddressBookPost.
    const QList<Recipient> an = readRecipients(mail.to, nachName);
    const QList<Recipient> cc = readRecipients(mail.cc, nachName);

    startGmime();
    // TRUE asks GMime for its default header lines, such as MIME-Version, which checkEnvelope lets
    // through.
    GRef<GMimeMessage> m(g_mime_message_new(TRUE));
    g_mime_message_set_subject(m.p, mail.subject.toUtf8().constData(), "utf-8");

    // Every recipient is made a mailbox of its checked parts; GMime writes display names,
    // like the subject, as RFC 2047 words in UTF-8.
    auto empfaenger = [&](const QList<Recipient>& liste, GMimeAddressType art) {
        InternetAddressList* ziel = g_mime_message_get_addresses(m.p, art);
        for (const Recipient& r : liste) {
            GRef<InternetAddress> a(internet_address_mailbox_new(
                r.name.isEmpty() ? nullptr : r.name.toUtf8().constData(), r.address.toUtf8().constData()));
            internet_address_set_charset(a.p, "utf-8");
            internet_address_list_add(ziel, a.p);
        }
    };
    empfaenger(an, GMIME_ADDRESS_TYPE_TO);
    empfaenger(cc, GMIME_ADDRESS_TYPE_CC);

    GDateTime* jetzt = g_date_time_new_now_local();
    g_mime_message_set_date(m.p, jetzt);
    g_date_time_unref(jetzt);
    // The .invalid top-level domain is reserved, so the Message-ID names no real host.
    char* kennung = g_mime_utils_generate_message_id("klw.invalid");
    g_mime_message_set_message_id(m.p, kennung);
    g_free(kennung);

    // Without attachments the text is the whole body; with them it becomes multipart/mixed, the
    // text first and the attachments in the order listed.
    if (mail.attachments.isEmpty()) {
        GRef<GMimeObject> text(textTeil(mail.text));
        g_mime_message_set_mime_part(m.p, text.p);
    } else {
        GRef<GMimeMultipart> teile(g_mime_multipart_new_with_subtype("mixed"));
        {
            GRef<GMimeObject> text(textTeil(mail.text));
            g_mime_multipart_add(teile.p, text.p);
        }
        for (const QString& pfad : mail.attachments) {
            GRef<GMimeObject> anhang(anhangTeil(pfad));
            g_mime_multipart_add(teile.p, anhang.p);
        }
        g_mime_message_set_mime_part(m.p, GMIME_OBJECT(teile.p));
    }

    GRef<GMimeStream> strom(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(GMIME_OBJECT(m.p), nullptr, strom.p);
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(strom.p));
    // The bytes belong to the stream, so they are copied while strom still holds it.
    QByteArray daten(reinterpret_cast<const char*>(bytes->data), qsizetype(bytes->len));
    // Throws before anything is returned, so a message whose headers differ from the recipients
    // never reaches send().
    checkEnvelope(daten, an, cc);
    return daten;
}

void SendmailPost::send(const Mail& mail)
{
    // Built and checked before the program starts, so an invalid mail never starts it.
    const QByteArray daten = message(mail);

    // The submission program runs while the event loop goes on, so that the windows are
    // still drawn; the caller keeps the user's input away meanwhile (a disabled window).
    QProcess prozess;
    QEventLoop warten;
    bool gestartet = false;
    QObject::connect(&prozess, &QProcess::started, &warten, [&] {
        gestartet = true;
        // Written only once the program runs; closing the write channel ends its input, which -t
        // reads to the end for the recipients.
        prozess.write(daten);
        prozess.closeWriteChannel();
    });
    QObject::connect(&prozess, &QProcess::finished, &warten, &QEventLoop::quit);
    // Only FailedToStart needs its own exit from the loop, since no finished signal follows it.
    QObject::connect(&prozess, &QProcess::errorOccurred, &warten, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            warten.quit();
    });
    QTimer uhr;
    uhr.setSingleShot(true);
    QObject::connect(&uhr, &QTimer::timeout, &warten, &QEventLoop::quit);

    // Started before the program, so the whole wait, including the start, stays within timeout.
    uhr.start(timeout);
    prozess.start(program_, arguments_ + QStringList{QStringLiteral("-t"), QStringLiteral("-oi")});
    // When the start fails at once, the state is already NotRunning and the loop would wait only
    // for the timer.
    if (prozess.state() != QProcess::NotRunning)
        warten.exec();

    if (!gestartet)
        fehler(QStringLiteral("Das Mailprogramm %1 konnte nicht gestartet werden: %2")
                   .arg(program_, prozess.errorString()));
    // Still running means the timer ended the loop; it is killed and waited for up to 5 seconds
    // before the error, e.g. "30" seconds for the default 30000 ms.
    if (prozess.state() != QProcess::NotRunning) {
        prozess.kill();
        prozess.waitForFinished(5000);
        fehler(
            QStringLiteral(
                "Das Mailprogramm %1 hat nicht innerhalb von %2 Sekunden geantwortet; die Mail wurde nicht gesendet.")
                .arg(program_)
                .arg(timeout.count() / 1000.0));
    }
    // A crash or a kill by a signal, whatever the exit code.
    if (prozess.exitStatus() != QProcess::NormalExit)
        fehler(QStringLiteral("Das Mailprogramm %1 ist abgebrochen; die Mail wurde nicht gesendet.").arg(program_));
    // Standard error is shown first and standard output only when the former is empty; exit code
    // 75 with both empty gives the message that names just the code.
    if (prozess.exitCode() != 0) {
        QString meldung = QString::fromLocal8Bit(prozess.readAllStandardError()).trimmed();
        if (meldung.isEmpty())
            meldung = QString::fromLocal8Bit(prozess.readAllStandardOutput()).trimmed();
        if (meldung.isEmpty())
            fehler(QStringLiteral("Das Mailprogramm %1 hat mit dem Fehlercode %2 geendet, ohne den Grund zu nennen; "
                                  "die Mail wurde nicht gesendet.")
                       .arg(program_)
                       .arg(prozess.exitCode()));
        fehler(QStringLiteral("Das Mailprogramm %1 meldet einen Fehler (%2): %3")
                   .arg(program_)
                   .arg(prozess.exitCode())
                   .arg(meldung));
    }
}

std::unique_ptr<MailService> systemPost(const QString& addressBookFolder)
{
    // No extra arguments, so the system program runs as "/usr/sbin/sendmail -t -oi".
    return std::make_unique<SendmailPost>(QString::fromLatin1(SendmailPost::kSendmail), QStringList(),
                                          addressBookFolder);
}

}  // namespace klw
