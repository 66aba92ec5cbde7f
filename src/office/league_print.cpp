/*
 * Lays out HTML with QTextDocument on A4 pages, either into a PDF file or onto a printer the user
 * picks in Qt's print dialog.
 */
#include "office/league_print.h"

#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace klw::office {

bool writePdf(const QString& html, const QString& fileName)
{
    QPdfWriter writer(fileName);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("KLW Liga"));
    QTextDocument document;
    document.setHtml(html);
    document.print(&writer);
    // Success is judged by size alone: a file that could not be created or written reads as size
    // 0.
    return QFile(fileName).size() > 0;
}

bool printHtml(QWidget* parent, const QString& html)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    // Cancelling the print dialog returns before anything is laid out.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QTextDocument document;
    document.setHtml(html);
    document.print(&printer);
    return true;
}

}  // namespace klw::office
