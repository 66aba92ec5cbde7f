#pragma once
// The league's lists on paper and as PDF: a web page (league/html.h) laid out by
// QTextDocument on A4.

#include <QString>

class QWidget;

namespace klw::office {

// Writes `html` as an A4 PDF; false when the file cannot be written.
bool writePdf(const QString& html, const QString& fileName);
// Asks for the printer in Qt's print dialog and prints `html` there; false when cancelled.
bool printHtml(QWidget* parent, const QString& html);

}  // namespace klw::office
