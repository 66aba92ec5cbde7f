// The league office reading the report's QR code: zbar on one page at 150 dpi (KLW's page as
// rendered, and the same page scanned: grey, turned, blurred, JPEG), and whole files through
// readIncomingFile, in files per second: KLW's PDF, the scanned page as JPEG, a scanner's PDF
// of three pages with the report on page 2 (the two other pages are looked at again at
// 300 dpi), and a two-page fax-compressed TIFF at 300 dpi.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "intake/incoming.h"
#include "intake/qr_scan.h"
#include "output/qr_klw.h"
#include "support/fakes.h"
#include "support/filled_sheet.h"
#include "support/run_program.h"

namespace {

using namespace klw;

// The files, made once from the filled match: bericht.pdf, seite150.png, scan.jpg,
// drei_seiten.pdf, zwei_seiten.tif.
const QTemporaryDir& files()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        auto path = [](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
        test::Harness h;
        test::fillMatch(h.c, false);
        {
            TQRKLW form(h.sheet);
            QPdfWriter writer(path("bericht.pdf"));
            form.print(writer);
        }
        bool ok = test::run("pdftoppm", {"-r", "150", "-png", "-singlefile", path("bericht.pdf"), path("seite150")}) &&
                  test::run("pdftoppm", {"-r", "300", "-png", "-singlefile", path("bericht.pdf"), path("seite300")}) &&
                  test::run("convert", {path("seite150.png"), "-colorspace", "Gray", "-rotate", "3", "-blur", "0x0.8",
                                        "-modulate", "115", "-quality", "60", path("scan.jpg")});
        QImage blank(2480, 3508, QImage::Format_Grayscale8);
        blank.fill(Qt::white);
        ok = ok && blank.save(path("leer.png")) &&
             test::run("convert", {path("leer.png"), path("seite300.png"), "-monochrome", "-compress", "Group4",
                                   path("zwei_seiten.tif")});
        QPdfWriter writer(path("drei_seiten.pdf"));
        QPainter painter(&writer);
        painter.drawText(QPointF(300, 300), QStringLiteral("Anlage"));
        writer.newPage();
        painter.drawImage(QRect(QPoint(0, 0), painter.viewport().size()), QImage(path("scan.jpg")));
        writer.newPage();
        painter.drawText(QPointF(300, 300), QStringLiteral("Anlage"));
        return ok && painter.end();
    }();
    if (!made)
        qFatal("the scanned pages could not be made (pdftoppm, convert)");
    return dir;
}

void decodePage(benchmark::State& state, const char* name)
{
    const QImage page(files().filePath(QString::fromLatin1(name)));
    for (auto _ : state) {
        const QList<QByteArray> codes = intake::readQrCodes(page);
        if (codes.size() != 1)
            state.SkipWithError("no code read");
        benchmark::DoNotOptimize(codes);
    }
}

void BM_QrDecode_Seite150dpi(benchmark::State& state)
{
    decodePage(state, "seite150.png");
}
BENCHMARK(BM_QrDecode_Seite150dpi)->Unit(benchmark::kMillisecond);

void BM_QrDecode_Scan150dpi(benchmark::State& state)
{
    decodePage(state, "scan.jpg");
}
BENCHMARK(BM_QrDecode_Scan150dpi)->Unit(benchmark::kMillisecond);

void readFile(benchmark::State& state, const char* name, size_t pages)
{
    const QString file = files().filePath(QString::fromLatin1(name));
    for (auto _ : state) {
        const intake::IncomingFile incoming = intake::readIncomingFile(file);
        if (!incoming.refusal.isEmpty() || incoming.records.size() != pages)
            state.SkipWithError("file not read");
    }
    state.SetItemsProcessed(state.iterations());  // files per second
}

void BM_Intake_BerichtPdf(benchmark::State& state)
{
    readFile(state, "bericht.pdf", 1);
}
BENCHMARK(BM_Intake_BerichtPdf)->Unit(benchmark::kMillisecond);

void BM_Intake_ScanJpeg(benchmark::State& state)
{
    readFile(state, "scan.jpg", 1);
}
BENCHMARK(BM_Intake_ScanJpeg)->Unit(benchmark::kMillisecond);

void BM_Intake_ScannerPdfDreiSeiten(benchmark::State& state)
{
    readFile(state, "drei_seiten.pdf", 3);
}
BENCHMARK(BM_Intake_ScannerPdfDreiSeiten)->Unit(benchmark::kMillisecond);

void BM_Intake_Tiff300dpiZweiSeiten(benchmark::State& state)
{
    readFile(state, "zwei_seiten.tif", 2);
}
BENCHMARK(BM_Intake_Tiff300dpiZweiSeiten)->Unit(benchmark::kMillisecond);

}  // namespace
