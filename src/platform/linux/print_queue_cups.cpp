// The print checks on Linux: the CUPS scheduler, asked on a fresh connection each time.
#include "window/print/print_queue.h"

#include <QStringList>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <cups/cups.h>

namespace klw::printqueue {

namespace {

// Appended to every error this file throws; it starts with a space because it follows the
// sentence's own full stop.
const QString kNichtsGedruckt = QStringLiteral(" Es wurde nichts gedruckt.");

// Never returns, so a check that calls it needs no else branch after it.
[[noreturn]] void fehler(const QString& text)
{
    throw std::runtime_error((text + kNichtsGedruckt).toStdString());
}

// A reason goes into a sentence of ours, without its own full stop.
QString alsGrund(QString text)
{
    // Example: "Paper jam.. " becomes "Paper jam", so the callers' "%2." ends with exactly one
    // full stop.
    text = text.trimmed();
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString letzterFehler()
{
    // The text of the last CUPS answer this thread got, ready to go into a sentence.
    return alsGrund(QString::fromUtf8(cupsLastErrorString()));
}

// Frees the answers of cupsDoRequest on every path, also when fehler throws in between.
struct IppFrei {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppFrei>;

// All values of the attribute joined with ", " and "none" dropped: printer-state-reasons
// ["media-empty", "none"] gives "media-empty", and ["none"] alone gives an empty string.
QString text(ipp_t* antwort, const char* attribut)
{
    ipp_attribute_t* a = ippFindAttribute(antwort, attribut, IPP_TAG_ZERO);
    if (!a)
        return {};
    QStringList werte;
    for (int i = 0; i < ippGetCount(a); ++i) {
        if (const char* wert = ippGetString(a, i, nullptr))
            werte << QString::fromUtf8(wert);
    }
    werte.removeAll(QStringLiteral("none"));
    return werte.join(QStringLiteral(", "));
}

}  // namespace

QStringList printers()
{
    // A new connection for each print: one kept from an earlier print fails once the
    // scheduler has been restarted in between.
    cupsSetServer(nullptr);
    // Only the names are asked for; cupsDoRequest takes over the request and frees it, so only the
    // answer is held here.
    ipp_t* anfrage = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    const Ipp antwort(cupsDoRequest(CUPS_HTTP_DEFAULT, anfrage, "/"));
    const ipp_status_t status = cupsLastError();
    if (!antwort || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        fehler(QStringLiteral("Der Druckdienst (CUPS) antwortet nicht: %1.").arg(letzterFehler()));
    // A scheduler without any queue answers "not found".
    if (status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND)
        fehler(QStringLiteral("Der Druckdienst (CUPS) nennt keine Drucker: %1.").arg(letzterFehler()));
    // One printer-name attribute per queue; a scheduler with no queue that answered "not found"
    // gets here with an empty list and ends in the hint about the PDF button.
    QStringList namen;
    for (ipp_attribute_t* a = ippFindAttribute(antwort.get(), "printer-name", IPP_TAG_NAME); a;
         a = ippFindNextAttribute(antwort.get(), "printer-name", IPP_TAG_NAME))
        namen << QString::fromUtf8(ippGetString(a, 0, nullptr));
    if (namen.isEmpty())
        fehler(QStringLiteral("Es ist kein Drucker eingerichtet; eine PDF-Datei speichert die Schaltfläche "
                              "\u201ePDF\u201c."));
    return namen;
}

void checkReady(const QString& queue)
{
    const QByteArray name = queue.toUtf8();
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     name.constData());
    ipp_t* anfrage = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const gefragt[] = {"printer-is-accepting-jobs", "printer-state", "printer-state-message",
                                          "printer-state-reasons"};
    ippAddStrings(anfrage, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(gefragt)), nullptr,
                  gefragt);
    const Ipp antwort(cupsDoRequest(CUPS_HTTP_DEFAULT, anfrage, "/"));
    if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || !antwort)
        fehler(QStringLiteral("Der Drucker %1 ist nicht erreichbar, der Druckdienst (CUPS) antwortet nicht: %2.")
                   .arg(queue, letzterFehler()));
    // Any status above the successful range means the queue's attributes could not be read.
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        fehler(QStringLiteral("Der Drucker %1 ist nicht erreichbar: %2.").arg(queue, letzterFehler()));

    // The state message is preferred as the reason; the state reasons only stand in when it is
    // empty.
    QString grund = alsGrund(text(antwort.get(), "printer-state-message"));
    if (grund.isEmpty())
        grund = text(antwort.get(), "printer-state-reasons");
    // Refusing jobs is checked before the stopped state, so a queue that is both reports the
    // refusal; a missing attribute lets the check pass.
    ipp_attribute_t* nimmtAn = ippFindAttribute(antwort.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (nimmtAn && !ippGetBoolean(nimmtAn, 0))
        fehler(QStringLiteral("Der Drucker %1 nimmt keine Aufträge an: %2.")
                   .arg(queue, grund.isEmpty() ? QStringLiteral("abgewiesen") : grund));
    ipp_attribute_t* zustand = ippFindAttribute(antwort.get(), "printer-state", IPP_TAG_ENUM);
    if (zustand && ippGetInteger(zustand, 0) == IPP_PSTATE_STOPPED)
        fehler(QStringLiteral("Der Drucker %1 ist angehalten: %2.")
                   .arg(queue, grund.isEmpty() ? QStringLiteral("gestoppt") : grund));
}

// The highest id among this user's jobs on the queue (the 1), finished ones included; 0 when there
// are none, -1 when CUPS cannot list them.
int lastJob(const QString& queue)
{
    cups_job_t* jobs = nullptr;
    const int anzahl = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 1, CUPS_WHICHJOBS_ALL);
    int letzter = 0;
    for (int i = 0; i < anzahl; ++i)
        letzter = qMax(letzter, jobs[i].id);
    cupsFreeJobs(anzahl, jobs);
    return anzahl < 0 ? -1 : letzter;
}

int checkJobTaken(const QString& queue, int lastBefore)
{
    // Qt hands the job over without looking at the answer; the answer is still the last
    // one this thread got from CUPS.
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        fehler(QStringLiteral("Der Drucker %1 hat den Druckauftrag abgelehnt: %2.").arg(queue, letzterFehler()));
    // Without a count from before the print there is nothing to compare a new job with, so the
    // check ends here.
    if (lastBefore < 0)
        return 0;
    const int neu = lastJob(queue);
    // Example: 41 before and 42 now returns 42; 41 again throws. A listing that fails now (-1)
    // passes and returns 0.
    if (neu >= 0 && neu <= lastBefore)
        fehler(QStringLiteral("Der Drucker %1 hat keinen Druckauftrag angenommen.").arg(queue));
    return qMax(neu, 0);
}

}  // namespace klw::printqueue
