#pragma once
// Rows of display texts, the column names first (league/columns.h), in a named table.

#include <QList>
#include <QStringList>

class QTableWidget;

namespace klw::office {

// A read-only table with whole-row selection and the accessible name `name`.
QTableWidget* newTextTable(const QString& name);
// Fills the table: the first row gives the column names; numbers right-aligned.
void showRows(QTableWidget* table, const QList<QStringList>& rows, const QList<bool>& numberColumns = {});
// The table's texts as rows, the column names first, as the user reads them.
QList<QStringList> shownRows(const QTableWidget* table);
// The rows as a simple web page with `title` as its heading, for print and PDF.
QString rowsHtml(const QString& title, const QList<QStringList>& rows);

}  // namespace klw::office
