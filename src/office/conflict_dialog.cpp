/*
 * Shows the given conflicting match records side by side and lets the user keep one of them. The
 * table is transposed: each row is a field and each column a record, built as lists of strings and
 * handed to showRows. Each record gets its own keep button, which stores that record's receivedId
 * in kept_ and accepts the dialog; Abbrechen rejects the dialog and leaves kept_ untouched.
 */
#include "office/conflict_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "office/text_rows.h"

namespace klw::office {

namespace {

QString scoreText(const std::optional<FinalScore>& s)
{
    // A missing final score shows as an en dash rather than zeros.
    if (!s)
        return QStringLiteral("–");
    return QStringLiteral("Spiele %1:%2, Sätze %3:%4")
        .arg(s->gamesHome)
        .arg(s->gamesGuest)
        .arg(s->setsHome)
        .arg(s->setsGuest);
}

// Covers the six slots from from onward: 0 for home, 6 for guest. A slot without a pass number is
// left out, and one without points shows the dash; passes 123 and 456 with points 2 and none give
// "123: 2, 456: –".
QString pointsText(const MatchRecord& r, int from)
{
    QStringList parts;
    for (int i = from; i < from + 6; ++i) {
        if (!r.passNumbers[i].isEmpty())
            parts << QStringLiteral("%1: %2").arg(r.passNumbers[i],
                                                  r.points[i] ? QString::number(*r.points[i]) : QStringLiteral("–"));
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace

ConflictDialog::ConflictDialog(const std::vector<season::ConflictingRecord>& records, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Widerspruch klären"));
    setObjectName(QStringLiteral("WiderspruchKlaeren"));
    // Row 0 is the header: it starts with "Feld" and gets one "Datensatz n" per record. Rows 1 to
    // 11 each start with a field name, so values[f] lands in row f + 1.
    QList<QStringList> rows{{QStringLiteral("Feld")}};
    const QStringList fields{QStringLiteral("Quelle"),      QStringLiteral("Datei"),    QStringLiteral("Widerspruch"),
                             QStringLiteral("Spieltag"),    QStringLiteral("Datum"),    QStringLiteral("Heim"),
                             QStringLiteral("Gast"),        QStringLiteral("Endstand"), QStringLiteral("Punkte Heim"),
                             QStringLiteral("Punkte Gast"), QStringLiteral("Bemerkung")};
    for (const QString& field : fields)
        rows << QStringList{field};
    for (size_t i = 0; i < records.size(); ++i) {
        const season::ConflictingRecord& c = records[i];
        // Records are numbered from 1 for the user, matching the keep buttons' names below.
        rows[0] << QStringLiteral("Datensatz %1").arg(i + 1);
        const QStringList values{c.source,
                                 c.fileName,
                                 c.reason,
                                 c.record.matchDay,
                                 c.record.date,
                                 c.record.homeTeam,
                                 c.record.guestTeam,
                                 scoreText(c.record.totals),
                                 pointsText(c.record, 0),
                                 pointsText(c.record, 6),
                                 c.record.remark};
        // values lists exactly as many entries as fields, in the same order, so each value meets
        // its own field's row.
        for (int f = 0; f < values.size(); ++f)
            rows[f + 1] << values[f];
    }
    auto* table = newTextTable(QStringLiteral("Datensätze im Widerspruch"));
    table->setWordWrap(true);
    showRows(table, rows);

    auto* buttons = new QHBoxLayout;
    for (size_t i = 0; i < records.size(); ++i) {
        const QString name = QStringLiteral("Datensatz %1 behalten").arg(i + 1);
        auto* keep = new QPushButton(name);
        keep->setObjectName(name);
        keep->setAccessibleName(name);
        const qint64 id = records[i].receivedId;
        // The lambda captures the id by value, so each button keeps its own record's id after the
        // loop moves on.
        connect(keep, &QPushButton::clicked, this, [this, id] {
            kept_ = id;
            accept();
        });
        buttons->addWidget(keep);
    }
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"));
    cancel->setAccessibleName(QStringLiteral("Abbrechen"));
    // Cancelling sets no id, so the caller sees only a rejected dialog.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Welcher Datensatz gilt? Der andere wird verworfen.")));
    layout->addWidget(table);
    layout->addLayout(buttons);
    resize(900, 420);
}

}  // namespace klw::office
