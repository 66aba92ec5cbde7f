// The report as the PDF button writes it on Windows, for both forms of the sheet, into the
// folder named by KLW_WINDOWS_OUT (a temporary one when unset). Beside each PDF go the
// texts the page must show and, for the form that has one, the QR record it must carry;
// tests/windows/check_report_pdf.sh reads the PDFs back on the host with pdfinfo, pdftotext and zbarimg and compares.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "output/druck.h"
#include "output/qr_record.h"
#include "support/fakes.h"
#include "support/filled_sheet.h"

using namespace klw;

class ReportPdfTest : public QObject {
    Q_OBJECT

    QTemporaryDir fallback;

    QString outFolder() const
    {
        const QString out = qEnvironmentVariable("KLW_WINDOWS_OUT");
        return out.isEmpty() ? fallback.path() : out;
    }

private slots:
    void pdfButtonWritesBothForms_data()
    {
        QTest::addColumn<bool>("withDoubles");
        QTest::newRow("doubles") << true;
        QTest::newRow("singles") << false;
    }

    // One A4 page per form; the texts a reader checks against the sheet as typed.
    void pdfButtonWritesBothForms()
    {
        QFETCH(bool, withDoubles);
        test::Harness h;
        test::fillMatch(h.c, withDoubles);
        const QString stem = QDir(outFolder()).filePath(QStringLiteral("report-") + QTest::currentDataTag());
        QFile::remove(stem + ".pdf");
        h.dialogs.saveFile = stem + ".pdf";
        h.dialogs.answers.enqueue(true);  // the remark question
        bt_druckClick(h.c, "bt_pdf");
        QVERIFY2(QFileInfo(stem + ".pdf").size() > 1000, qPrintable(h.dialogs.texts().join(" | ")));

        QStringList expected{h.sheet.text("f_liga"), h.sheet.text("f_Heimteam"), h.sheet.text("f_gastteam"),
                             QStringLiteral("H3: 4713"), QStringLiteral("Spiel 7 nach Stromausfall wiederholt.")};
        for (const char* name : test::kNamen)
            expected << QString::fromUtf8(name);
        QFile words(stem + ".expected");
        QVERIFY(words.open(QIODevice::WriteOnly | QIODevice::Truncate));
        words.write(expected.join(QLatin1Char('\n')).toUtf8() + '\n');

        // Only the form without doubles carries the code; the other has the league's emblem there.
        QFile::remove(stem + ".qr");
        if (!withDoubles) {
            const QrContent qr = compactRecord(h.sheet);
            QFile record(stem + ".qr");
            QVERIFY(record.open(QIODevice::WriteOnly | QIODevice::Truncate));
            record.write(qr.digits + qr.text);
        }
    }
};

QTEST_MAIN(ReportPdfTest)
#include "test_report_pdf.moc"
