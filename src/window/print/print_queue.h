#pragma once
// What Qt does not tell about a print job: whether the print system answers and has
// printers, whether a printer takes jobs now, and whether the job handed to it was taken.
// Linux asks the CUPS scheduler, Windows the print spooler. Each failure is an exception
// whose text names the printer and the reason and ends "Es wurde nichts gedruckt.".

#include <QString>
#include <QStringList>

namespace klw::printqueue {

// The printers of the print system, asked anew. Fails when it cannot be reached or has no
// printer.
QStringList printers();
// Fails when the print system cannot be reached, the printer is unknown, does not accept
// jobs, is stopped or offline.
void checkReady(const QString& printer);
// The highest job id this user has had on the printer so far (0 for none).
int lastJob(const QString& printer);
// To be called right after Qt has handed the job over: fails when the print system refused
// it or holds it in error; otherwise the new job's id (0 when the jobs cannot be listed or
// the job is already done).
int checkJobTaken(const QString& printer, int lastBefore);

}  // namespace klw::printqueue
