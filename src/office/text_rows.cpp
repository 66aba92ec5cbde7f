/*
 * Builds read-only text tables and moves rows of strings into and out of them, with the first row
 * always holding the column names. showRows fills a table from such rows, shownRows reads the same
 * shape back, and rowsHtml renders rows as an escaped HTML table.
 */
#include "office/text_rows.h"

#include <QHeaderView>
#include <QTableWidget>

namespace klw::office {

QTableWidget* newTextTable(const QString& name)
{
    auto* table = new QTableWidget;
    table->setObjectName(name);
    table->setAccessibleName(name);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

void showRows(QTableWidget* table, const QList<QStringList>& rows, const QList<bool>& numberColumns)
{
    // clear() drops the items and header labels, so a refill keeps no text from an earlier call.
    table->clear();
    if (rows.isEmpty()) {
        table->setRowCount(0);
        table->setColumnCount(0);
        return;
    }
    // The column count comes from the header row alone; a shorter data row leaves its last cells
    // without an item.
    table->setColumnCount(int(rows.front().size()));
    table->setHorizontalHeaderLabels(rows.front());
    // Data rows start at index 1 of rows but at table row 0, hence r - 1. For example, three rows
    // give two table rows under the header.
    table->setRowCount(int(rows.size() - 1));
    for (int r = 1; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(rows[r][c]);
            // numberColumns may be shorter than a row; columns past its end stay left-aligned.
            if (c < numberColumns.size() && numberColumns[c])
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(r - 1, c, item);
        }
    }
    table->resizeColumnsToContents();
}

QList<QStringList> shownRows(const QTableWidget* table)
{
    QList<QStringList> rows;
    QStringList header;
    for (int c = 0; c < table->columnCount(); ++c)
        header << (table->horizontalHeaderItem(c) ? table->horizontalHeaderItem(c)->text() : QString());
    // An empty table still yields one empty header row, not the empty list on which showRows
    // clears the table.
    rows << header;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columnCount(); ++c)
            row << (table->item(r, c) ? table->item(r, c)->text() : QString());
        rows << row;
    }
    return rows;
}

QString rowsHtml(const QString& title, const QList<QStringList>& rows)
{
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head><body><h1>%1</h1>"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">")
                       .arg(title.toHtmlEscaped());
    for (int r = 0; r < rows.size(); ++r) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : rows[r])
            html += (r == 0 ? QStringLiteral("<th>%1</th>") : QStringLiteral("<td>%1</td>")).arg(cell.toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table></body></html>");
}

}  // namespace klw::office
