// Cost of reading the address book: a crafted vCard whose folded lines end in '=' under a
// header that never ends (the reader's worst case), and an ordinary exported address book,
// each of the size given in KiB. The time per byte stays the same as the file grows.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "output/vcard.h"

namespace {

QByteArray gefuellt(const QByteArray& anfang, const QByteArray& folge, qsizetype groesse)
{
    QByteArray inhalt = anfang;
    while (inhalt.size() < groesse)
        inhalt += folge;
    return inhalt + "\r\nFN:Gut\r\nEMAIL:gut@club.example\r\nEND:VCARD\r\n";
}

void BM_VCardsLesen_Gefaltet(benchmark::State& state)
{
    const QByteArray inhalt =
        gefuellt("BEGIN:VCARD\r\nVERSION:2.1\r\nX-FUZZ;A\r\n", " aaaaaaaa=\r\n", state.range(0) * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(klw::readVCards(inhalt));
    state.SetBytesProcessed(state.iterations() * inhalt.size());
}
BENCHMARK(BM_VCardsLesen_Gefaltet)->Arg(100)->Arg(400)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_VCardsLesen_Adressbuch(benchmark::State& state)
{
    const QByteArray karte = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Dartclub B\xC3\xA4renh\xC3\xB6hle - G\xC3\xBCnther M\r\n"
                             " \xC3\xBCller\r\nN:M\xC3\xBCller;G\xC3\xBCnther;;;\r\n"
                             "EMAIL;TYPE=WORK:guenther@dc-baerenhoehle.example\r\nTEL;TYPE=CELL:+49 170 1234567\r\n"
                             "END:VCARD\r\n";
    const QByteArray inhalt = gefuellt("", karte, state.range(0) * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(klw::readVCards(inhalt));
    state.SetBytesProcessed(state.iterations() * inhalt.size());
}
BENCHMARK(BM_VCardsLesen_Adressbuch)->Arg(100)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
