/*
 * Hands a mail to the user's own mail program through MAPISendMailW, loaded at each send from the
 * library named at construction. send first resolves the To and Cc fields through readRecipients,
 * using addressOfName for bare names. It then builds UTF-16 copies of every string, the recipient
 * and attachment records and the MapiMessageW that points to them, and calls the mail program
 * parented to the focused window. Every failure leaves as std::runtime_error carrying a German
 * sentence built by grund or keinMailprogramm.
 */
#include "platform/windows/mapi_post.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "output/recipients.h"
#include "platform/windows/mapi_unicode.h"

namespace klw {

namespace {

// Every failure in this file ends here; toStdString encodes the German text as UTF-8 in the
// exception.
[[noreturn]] void fehler(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

// Maps a Simple MAPI result code to a German sentence; a code not listed keeps its number, so code
// 99 gives "Das Mailprogramm meldet einen unbekannten Fehler (99)."
QString grund(ULONG code)
{
    switch (code) {
    case MAPI_USER_ABORT:
        return QStringLiteral("Das Senden wurde im Mailprogramm abgebrochen.");
    case MAPI_E_FAILURE:
        return QStringLiteral("Das Mailprogramm meldet einen Fehler. Ist ein Standard-Mailprogramm eingerichtet?");
    case MAPI_E_LOGON_FAILURE:
        return QStringLiteral("Es ist kein Mailprogramm eingerichtet, oder die Anmeldung am Mailprogramm ist "
                              "fehlgeschlagen.");
    case MAPI_E_DISK_FULL:
        return QStringLiteral("Der Datenträger ist voll.");
    case MAPI_E_INSUFFICIENT_MEMORY:
        return QStringLiteral("Das Mailprogramm hat nicht genug Arbeitsspeicher.");
    case MAPI_E_ACCESS_DENIED:
        return QStringLiteral("Das Mailprogramm verweigert den Zugriff.");
    case MAPI_E_TOO_MANY_SESSIONS:
        return QStringLiteral("Im Mailprogramm sind zu viele Sitzungen offen.");
    case MAPI_E_TOO_MANY_FILES:
        return QStringLiteral("Die Mail hat zu viele Anhänge.");
    case MAPI_E_TOO_MANY_RECIPIENTS:
        return QStringLiteral("Die Mail hat zu viele Empfänger.");
    case MAPI_E_ATTACHMENT_NOT_FOUND:
        return QStringLiteral("Ein Anhang wurde nicht gefunden.");
    case MAPI_E_ATTACHMENT_OPEN_FAILURE:
        return QStringLiteral("Ein Anhang kann nicht geöffnet werden.");
    case MAPI_E_ATTACHMENT_WRITE_FAILURE:
        return QStringLiteral("Ein Anhang kann nicht geschrieben werden.");
    case MAPI_E_UNKNOWN_RECIPIENT:
        return QStringLiteral("Ein Empfänger ist dem Mailprogramm unbekannt.");
    case MAPI_E_BAD_RECIPTYPE:
        return QStringLiteral("Das Mailprogramm kennt die Art eines Empfängers nicht.");
    case MAPI_E_TEXT_TOO_LARGE:
        return QStringLiteral("Der Text ist für das Mailprogramm zu lang.");
    case MAPI_E_AMBIGUOUS_RECIPIENT:
        return QStringLiteral("Ein Empfänger ist im Mailprogramm nicht eindeutig.");
    case MAPI_E_NETWORK_FAILURE:
        return QStringLiteral("Das Mailprogramm meldet einen Netzwerkfehler.");
    case MAPI_E_INVALID_RECIPS:
        return QStringLiteral("Ein Empfänger ist für das Mailprogramm ungültig.");
    case MAPI_E_NOT_SUPPORTED:
    // Both codes mean the same thing to the user, so they share one sentence;
    // MAPI_E_UNICODE_NOT_SUPPORTED may be the fallback value that mapi_unicode.h defines.
    case MAPI_E_UNICODE_NOT_SUPPORTED:
        return QStringLiteral("Das Mailprogramm kann Mails von anderen Programmen nicht annehmen.");
    default:
        return QStringLiteral("Das Mailprogramm meldet einen unbekannten Fehler (%1).").arg(code);
    }
}

// Used when the library cannot be loaded or lacks the entry point; `warum` says which, and the
// sentence adds that nothing was sent.
[[noreturn]] void keinMailprogramm(const QString& warum)
{
    fehler(QStringLiteral("Es ist kein Mailprogramm eingerichtet, das Mails von anderen Programmen annimmt (%1). "
                          "Die Mail wurde nicht gesendet.")
               .arg(warum));
}

// The window the mail program's window belongs to: the one with the focus, if any.
ULONG_PTR aktivesFenster()
{
    // Without a QGuiApplication there is no focus window to ask, so 0 is passed, standing for no
    // parent window.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0;
    const QWindow* fenster = QGuiApplication::focusWindow();
    return fenster ? ULONG_PTR(fenster->winId()) : 0;
}

}  // namespace

MapiPost::MapiPost(const QString& addressBookFolder, const QString& mapiLibrary)
    : AddressBookPost(addressBookFolder), mapiLibrary_(mapiLibrary)
{}

void MapiPost::send(const Mail& mail)
{
    const auto nachName = [this](const QString& name) { return addressOfName(name); };
    const QList<Recipient> an = readRecipients(mail.to, nachName);
    const QList<Recipient> cc = readRecipients(mail.cc, nachName);

    // The strings stay here, at fixed places, while the mail program reads them.
    std::deque<std::wstring> texte;
    // A deque does not move its elements on emplace_back, unlike a vector, so each data() pointer
    // handed out stays valid while later strings are added, until texte ends with send.
    const auto wide = [&texte](const QString& text) { return texte.emplace_back(text.toStdWString()).data(); };

    std::vector<MapiRecipDescW> empfaenger;
    // A recipient shows its display name, or its address when it has none, and always carries its
    // address with the "SMTP:" prefix that names the address type.
    const auto hinzu = [&](const QList<Recipient>& liste, ULONG art) {
        for (const Recipient& r : liste)
            empfaenger.push_back(MapiRecipDescW{0, art, wide(r.name.isEmpty() ? r.address : r.name),
                                                wide(QStringLiteral("SMTP:") + r.address), 0, nullptr});
    };
    hinzu(an, MAPI_TO);
    hinzu(cc, MAPI_CC);

    // Paths are made absolute with native separators because the mail program opens them itself;
    // the shown name is only the last path component.
    std::vector<MapiFileDescW> attachments;
    for (const QString& pfad : mail.attachments) {
        const QFileInfo datei(pfad);
        attachments.push_back(MapiFileDescW{0, 0, ULONG(-1), wide(QDir::toNativeSeparators(datei.absoluteFilePath())),
                                            wide(datei.fileName()), nullptr});
    }

    MapiMessageW nachricht{};
    nachricht.lpszSubject = wide(mail.subject);
    nachricht.lpszNoteText = wide(mail.text);
    nachricht.nRecipCount = ULONG(empfaenger.size());
    // Empty lists pass null with a count of 0 instead of the data() pointer of an empty vector.
    nachricht.lpRecips = empfaenger.empty() ? nullptr : empfaenger.data();
    nachricht.nFileCount = ULONG(attachments.size());
    nachricht.lpFiles = attachments.empty() ? nullptr : attachments.data();

    const std::wstring bibliothek = QDir::toNativeSeparators(mapiLibrary_).toStdWString();
    const QString name = QFileInfo(mapiLibrary_).fileName();
    // Never unloaded once it holds MAPISendMailW: a mail program may keep its window open
    // after the call returns, with its code loaded through this library.
    const HMODULE mapi = LoadLibraryW(bibliothek.c_str());
    // LoadLibraryW searches the usual DLL paths for a bare name such as the default mapi32.dll.
    if (!mapi)
        keinMailprogramm(QStringLiteral("%1 fehlt").arg(name));
    const auto sendMail =
        reinterpret_cast<LPMAPISENDMAILW>(reinterpret_cast<void*>(GetProcAddress(mapi, "MAPISendMailW")));
    // The library is freed only here, where it lacks MAPISendMailW and none of its code can be
    // running.
    if (!sendMail) {
        FreeLibrary(mapi);
        keinMailprogramm(QStringLiteral("%1 kennt MAPISendMailW nicht").arg(name));
    }

    // Session 0 with MAPI_LOGON_UI lets the mail program log on by itself, and MAPI_DIALOG shows
    // it the mail; any result but SUCCESS_SUCCESS throws, including MAPI_USER_ABORT when the user
    // cancels.
    const ULONG code = sendMail(0, aktivesFenster(), &nachricht, MAPI_DIALOG | MAPI_LOGON_UI, 0);
    if (code != SUCCESS_SUCCESS)
        fehler(grund(code) + QStringLiteral(" Die Mail wurde nicht gesendet."));
}

// The Windows factory for the mail service, keeping the default library name from the constructor.
std::unique_ptr<MailService> systemPost(const QString& addressBookFolder)
{
    return std::make_unique<MapiPost>(addressBookFolder);
}

}  // namespace klw
