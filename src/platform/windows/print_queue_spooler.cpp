// The print checks on Windows: the print spooler, asked through the Win32 printing API.
#include "window/print/print_queue.h"

#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>
#include <windows.h>
#include <winspool.h>

#include "base/file_system.h"

namespace klw::printqueue {

namespace {

// Appended to every error of this file, so each message ends by saying that nothing was printed.
const QString kNichtsGedruckt = QStringLiteral(" Es wurde nichts gedruckt.");

[[noreturn]] void fehler(const QString& text)
{
    throw std::runtime_error((text + kNichtsGedruckt).toStdString());
}

// The system's text for the last error, without its full stop, to go into a sentence of ours.
QString letzterFehler()
{
    // Trailing full stops are chopped so that the text fits before a "." of ours; an empty system
    // text falls back to the bare error number.
    QString text = fs::errorText(int(GetLastError()));
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.isEmpty() ? QStringLiteral("Fehler %1").arg(GetLastError()) : text;
}

// The spooler's records may hold null string pointers; these become empty strings.
QString alsText(const wchar_t* wert)
{
    return wert ? QString::fromWCharArray(wert) : QString();
}

// The spooler's answers come in a buffer whose size it names on the first call.
template <typename Ask> std::vector<BYTE> queries(Ask ask)
{
    // The first call has an empty buffer and fails with ERROR_INSUFFICIENT_BUFFER, naming the size
    // it needs; the loop resizes and asks again, also when the answer grew in between, e.g.
    // through a new job. Any other error, or a need no larger than the buffer, returns an empty
    // vector, which callers read as failure.
    DWORD needed = 0;
    std::vector<BYTE> buffer;
    while (!ask(buffer.data(), DWORD(buffer.size()), &needed)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= buffer.size())
            return {};
        buffer.resize(needed);
    }
    // An empty answer still counts as an answer.
    if (buffer.empty())
        buffer.resize(1);
    return buffer;
}

// Opens the printer for the checks and closes it when leaving scope; copying is forbidden so
// ClosePrinter runs once, and a failing open throws before any destructor can run.
struct Drucker {
    HANDLE handle = nullptr;
    explicit Drucker(const QString& name)
    {
        std::wstring wname = name.toStdWString();
        if (!OpenPrinterW(wname.data(), &handle, nullptr)) {
            handle = nullptr;
            if (GetLastError() == ERROR_INVALID_PRINTER_NAME)
                fehler(QStringLiteral("Den Drucker %1 gibt es nicht.").arg(name));
            fehler(QStringLiteral("Der Drucker %1 ist nicht erreichbar: %2.").arg(name, letzterFehler()));
        }
    }
    ~Drucker() { ClosePrinter(handle); }
    Drucker(const Drucker&) = delete;
    Drucker& operator=(const Drucker&) = delete;
};

// Why a printer in this state and with these attributes prints nothing; empty when it does.
QString druckerGrund(DWORD status, DWORD attribute)
{
    // Each set status bit adds its reason: status PAUSED|PAPER_OUT gives "angehalten, kein
    // Papier"; no bit set gives an empty string, read as ready.
    static const std::pair<DWORD, const char*> gruende[] = {
        {PRINTER_STATUS_PAUSED, "angehalten"},
        {PRINTER_STATUS_ERROR, "Fehler"},
        {PRINTER_STATUS_OFFLINE, "offline"},
        {PRINTER_STATUS_PAPER_OUT, "kein Papier"},
        {PRINTER_STATUS_PAPER_JAM, "Papierstau"},
        {PRINTER_STATUS_DOOR_OPEN, "Klappe offen"},
        {PRINTER_STATUS_USER_INTERVENTION, "wartet auf einen Eingriff am Gerät"},
        {PRINTER_STATUS_NOT_AVAILABLE, "nicht verfügbar"},
        {PRINTER_STATUS_PENDING_DELETION, "wird gelöscht"},
    };
    QStringList liste;
    for (const auto& [bit, grund] : gruende) {
        if (status & bit)
            liste << QString::fromUtf8(grund);
    }
    // An attribute, not a status bit: the user set the printer to be used offline.
    if (attribute & PRINTER_ATTRIBUTE_WORK_OFFLINE)
        liste << QStringLiteral("auf \u201eDrucker offline verwenden\u201c gestellt");
    return liste.join(QStringLiteral(", "));
}

// Why the spooler holds a job back; empty when it goes on.
QString auftragGrund(DWORD status)
{
    // A printed job is deleted from the queue as well.
    if (status & (JOB_STATUS_PRINTED | JOB_STATUS_COMPLETE))
        return {};
    // Same scheme as druckerGrund, for the job's own status bits.
    static const std::pair<DWORD, const char*> gruende[] = {
        {JOB_STATUS_ERROR, "Fehler"},
        {JOB_STATUS_OFFLINE, "Drucker offline"},
        {JOB_STATUS_PAPEROUT, "kein Papier"},
        {JOB_STATUS_BLOCKED_DEVQ, "vom Druckertreiber blockiert"},
        {JOB_STATUS_USER_INTERVENTION, "wartet auf einen Eingriff am Gerät"},
        {JOB_STATUS_DELETING, "wird gelöscht"},
        {JOB_STATUS_DELETED, "gelöscht"},
    };
    QStringList liste;
    for (const auto& [bit, grund] : gruende) {
        if (status & bit)
            liste << QString::fromUtf8(grund);
    }
    return liste.join(QStringLiteral(", "));
}

std::vector<BYTE> druckerDaten(const Drucker& drucker, const QString& name)
{
    // Level 2 yields a PRINTER_INFO_2W with Status and Attributes; anything shorter, including the
    // one-byte empty answer, counts as not reachable.
    std::vector<BYTE> daten = queries(
        [&](BYTE* buffer, DWORD size, DWORD* needed) { return GetPrinterW(drucker.handle, 2, buffer, size, needed); });
    if (daten.size() < sizeof(PRINTER_INFO_2W))
        fehler(QStringLiteral("Der Drucker %1 ist nicht erreichbar: %2.").arg(name, letzterFehler()));
    return daten;
}

QString benutzer()
{
    // 257 wide characters leave room for a 256-character name and its terminator; on failure the
    // name is empty.
    wchar_t name[256 + 1] = {};
    DWORD size = 256 + 1;
    return GetUserNameW(name, &size) ? QString::fromWCharArray(name) : QString();
}

// This user's jobs on the printer; nothing when the spooler does not list them.
std::optional<std::vector<JOB_INFO_1W>> auftraege(const Drucker& drucker, std::vector<BYTE>& daten)
{
    DWORD anzahl = 0;
    // FirstJob 0 and 0xFFFFFFFF jobs ask for every job at level 1, and anzahl is set by the
    // successful call. The JOB_INFO_1W copies keep string pointers into daten, so the caller owns
    // that buffer and keeps it alive.
    daten = queries([&](BYTE* buffer, DWORD size, DWORD* needed) {
        return EnumJobsW(drucker.handle, 0, 0xFFFFFFFF, 1, buffer, size, needed, &anzahl);
    });
    if (daten.empty())
        return std::nullopt;
    const QString ich = benutzer();
    std::vector<JOB_INFO_1W> meine;
    const auto* jobs = reinterpret_cast<const JOB_INFO_1W*>(daten.data());
    for (DWORD i = 0; i < anzahl; ++i) {
        // An empty user name lets every job through; otherwise only jobs of this user, compared
        // without case.
        if (ich.isEmpty() || alsText(jobs[i].pUserName).compare(ich, Qt::CaseInsensitive) == 0)
            meine.push_back(jobs[i]);
    }
    return meine;
}

}  // namespace

QStringList printers()
{
    DWORD anzahl = 0;
    // Local printers and connections to shared ones; level 4 carries little more than the names.
    const DWORD welche = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    const std::vector<BYTE> daten = queries([&](BYTE* buffer, DWORD size, DWORD* needed) {
        return EnumPrintersW(welche, nullptr, 4, buffer, size, needed, &anzahl);
    });
    // An empty buffer means the spooler failed to answer; an answer with no printers gets its own
    // message, which points to saving a PDF.
    if (daten.empty())
        fehler(QStringLiteral("Der Druckdienst (Druckwarteschlange) antwortet nicht: %1.").arg(letzterFehler()));
    QStringList namen;
    const auto* drucker = reinterpret_cast<const PRINTER_INFO_4W*>(daten.data());
    for (DWORD i = 0; i < anzahl; ++i)
        namen << alsText(drucker[i].pPrinterName);
    if (namen.isEmpty())
        fehler(QStringLiteral("Es ist kein Drucker eingerichtet; eine PDF-Datei speichert die Schaltfläche "
                              "\u201ePDF\u201c."));
    return namen;
}

void checkReady(const QString& printer)
{
    // Throws when the printer cannot be opened, or when its status or attributes give a reason;
    // returns quietly when ready.
    const Drucker drucker(printer);
    const std::vector<BYTE> daten = druckerDaten(drucker, printer);
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(daten.data());
    if (const QString grund = druckerGrund(info->Status, info->Attributes); !grund.isEmpty())
        fehler(QStringLiteral("Der Drucker %1 nimmt keine Aufträge an: %2.").arg(printer, grund));
}

// The highest job id of this user on the printer, 0 when there are none, -1 when the spooler does
// not list jobs; checkJobTaken takes this value from before printing.
int lastJob(const QString& printer)
{
    const Drucker drucker(printer);
    std::vector<BYTE> daten;
    const auto jobs = auftraege(drucker, daten);
    if (!jobs)
        return -1;
    int letzter = 0;
    for (const JOB_INFO_1W& job : *jobs)
        letzter = qMax(letzter, int(job.JobId));
    return letzter;
}

int checkJobTaken(const QString& printer, int lastBefore)
{
    const Drucker drucker(printer);
    std::vector<BYTE> daten;
    int neu = 0;
    // Only jobs above lastBefore are new: with lastBefore 41 and jobs 40, 42 and 43, jobs 42 and
    // 43 are checked and 43 is returned. A lastBefore of -1, or an unlisted queue, skips this
    // part.
    if (const auto jobs = auftraege(drucker, daten); jobs && lastBefore >= 0) {
        for (const JOB_INFO_1W& job : *jobs) {
            if (int(job.JobId) <= lastBefore)
                continue;
            neu = qMax(neu, int(job.JobId));
            if (const QString grund = auftragGrund(job.Status); !grund.isEmpty())
                fehler(QStringLiteral("Der Drucker %1 druckt den Auftrag nicht: %2; er wartet in der "
                                      "Druckwarteschlange.")
                           .arg(printer, grund));
        }
    }
    // A job already printed is no longer listed; the printer then tells whether it failed.
    const std::vector<BYTE> zustand = druckerDaten(drucker, printer);
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(zustand.data());
    // The printer state is checked in every case, so a job finished before the listing still
    // reports a printer that failed; with no new job listed, 0 is returned.
    if (const QString grund = druckerGrund(info->Status, info->Attributes); !grund.isEmpty())
        fehler(QStringLiteral("Der Drucker %1 meldet nach dem Druckauftrag: %2.").arg(printer, grund));
    return neu;
}

}  // namespace klw::printqueue
