// Cost of the result output: writing the result file (record, Windows-1252 bytes, the
// temporary file and its rename) and making the report's compact record and drawing it as a
// QR code on a 600 dpi page.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "output/qr_record.h"
#include "output/qrcode.h"
#include "output/txtdatei.h"
#include "sheet/tables.h"
#include "support/fakes.h"

namespace {

void kopf(klw::Spielbogen& s, int bemerkungZeichen)
{
    s.setText("f_spieltag", "12");
    s.setText("f_liga", "Bezirksliga 2");
    s.setText("f_Heimteam", QStringLiteral("Höllenhunde Gelsenkirchen"));
    s.setText("f_gastteam", QStringLiteral("Bull's Eye Club"));
    int i = 0;
    for (const klw::PlayerRow& z : klw::kPlayerRows) {
        s.setText(z.passNr, QString::number(10000 + 37 * i));
        s.setText(z.points, QString::number(i++ % 9));
    }
    s.setText("m_bemerkung", QString(bemerkungZeichen, QChar(u'ä')));
}

void BM_TxtDateiErstellen(benchmark::State& state)
{
    klw::test::Harness h;
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("MEKO");
    h.c.programFolder = dir.path() + '/';
    kopf(h.sheet, 200);
    for (auto _ : state)
        klw::TxtDateiErstellen(h.c);  // the mail question is answered No
}
BENCHMARK(BM_TxtDateiErstellen)->Unit(benchmark::kMicrosecond);

// The record made from the sheet and drawn into the report's QR square (18.3 mm) at 600 dpi;
// the argument is the length of the home team's name, which the record shortens until the
// code fits.
void BM_QrCodeZeichnen(benchmark::State& state)
{
    klw::Spielbogen s;
    kopf(s, 0);
    s.setText("f_Heimteam", QString(int(state.range(0)), QChar(u'ä')));
    QImage seite(600, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&seite);
        klw::drawQrCode(p, QRectF(60, 60, 432, 432), klw::compactRecord(s));
    }
}
BENCHMARK(BM_QrCodeZeichnen)->Arg(20)->Arg(60)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
