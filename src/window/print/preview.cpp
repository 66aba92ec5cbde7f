#include "window/print/preview.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <exception>
#include <stdexcept>

#include "reportengine/report.h"
#include "window/print/print_queue.h"

namespace klw {

namespace {

void einrichten(QPrinter& printer, const reportengine::Report& report)
{
    printer.setPageLayout(report.page.layout());
    printer.setCopyCount(1);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setDocName(report.title);
}

// The preview lays its pages out on a picture engine of its own; a print goes to the
// printer's engine.
bool isPreview(QPrinter& printer)
{
    return printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Picture;
}

// Prints on the printer chosen in the print dialog, only when the queue takes jobs now;
// the job must then have been taken. Never into a file: the PDF button writes files.
void druckAuftrag(QPrinter& printer, reportengine::Report& report)
{
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
        throw std::runtime_error("Es ist kein Drucker gewählt. Es wurde nichts gedruckt.");
    const QString queue = printer.printerName();
    printqueue::checkReady(queue);
    const int letzter = printqueue::lastJob(queue);
    try {
        report.print(printer);
    } catch (const std::exception& e) {
        throw std::runtime_error(
            QStringLiteral("%1 (Drucker %2)").arg(QString::fromUtf8(e.what()), queue).toStdString());
    }
    printqueue::checkJobTaken(queue, letzter);
}

// The preview's print button: Qt's own would offer "Print to File (PDF)" in its print
// dialog, and only that when no printer can be reached. Ours asks the print system first and
// offers its printers only. False when the user cancelled the print dialog.
bool drucken(QPrintPreviewDialog& preview, QPrinter& printer)
{
    printqueue::printers();
    QPrintDialog dialog(&printer, &preview);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    preview.findChild<QPrintPreviewWidget*>()->print();
    return true;
}

QAction* druckKnopf(QPrintPreviewDialog& preview)
{
    const QString drucken = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->text() == drucken)
            return action;
    }
    throw std::logic_error("the print preview has no print button");
}

}  // namespace

void showPreview(QWidget* owner, reportengine::Report& report)
{
    QPrinter printer(QPrinter::HighResolution);
    einrichten(printer, report);
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(QStringLiteral("Druckvorschau"));
    // As large as the screen allows, so that the page can be read and the whole tool bar,
    // its print button included, shows.
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        preview.setGeometry(screen->availableGeometry());
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    // A failure must not travel through Qt's signal delivery: it closes the preview and
    // reaches the caller once the preview's event loop has ended.
    std::exception_ptr failure;
    // The first failure is the one to report; the preview does nothing more until it has
    // closed.
    const auto failed = [&] {
        if (failure)
            return;
        failure = std::current_exception();
        QMetaObject::invokeMethod(&preview, &QDialog::reject, Qt::QueuedConnection);
    };
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* p) {
        if (failure)
            return;
        try {
            if (isPreview(*p))
                report.print(*p);
            else
                druckAuftrag(*p, report);
        } catch (...) {
            failed();
        }
    });
    QAction* print = druckKnopf(preview);
    QObject::disconnect(print, &QAction::triggered, &preview, nullptr);
    QObject::connect(print, &QAction::triggered, &preview, [&] {
        if (failure)
            return;
        bool gedruckt = false;
        try {
            gedruckt = drucken(preview, printer);
        } catch (...) {
            failed();
        }
        if (gedruckt && !failure)
            preview.accept();
    });
    // The tool bar's buttons take no focus; Ctrl+P, which opened the preview, prints from it.
    print->setShortcut(QKeySequence::Print);
    preview.exec();
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace klw
