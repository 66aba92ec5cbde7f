// Any text as a scanner may hand it over from a QR code: refused with a reason, or read into
// a record whose digits the program writes again as they were scanned.
#include <QByteArray>

#include "fuzz_check.h"
#include "output/qr_record.h"
#include "sheet/spielbogen.h"
#include "sheet/tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray scanned(reinterpret_cast<const char*>(data), qsizetype(size));
    const klw::RecordRead read = klw::readCompactRecord(scanned);
    FUZZ_CHECK(read.record.has_value() == read.refusal.isEmpty(), read.refusal);
    if (!read.record)
        return 0;
    const klw::MatchRecord& r = *read.record;
    FUZZ_CHECK(r.singles && r.totals, QStringLiteral("the code's record has its games"));
    int sum = 0;
    for (const auto& points : r.points)
        sum += points.value_or(0);
    FUZZ_CHECK(sum <= 48, QString::number(sum));
    FUZZ_CHECK(r.totals->gamesHome + r.totals->gamesGuest <= 16, QString::number(r.totals->gamesHome));
    for (const klw::SingleRecord& single : *r.singles) {
        if (single.players) {
            FUZZ_CHECK(klw::kPlayerRows[size_t((*single.players)[0])].home, QStringLiteral("home player"));
            FUZZ_CHECK(!klw::kPlayerRows[size_t((*single.players)[1])].home, QStringLiteral("guest player"));
        }
    }

    // Without pass numbers in the text, the sheet of the record gives the same digits.
    static klw::Spielbogen sheet;
    klw::fillSheetFromSingles(sheet, r);
    QByteArray digits = klw::compactRecordDigits(sheet);
    digits += klw::luhnCheckDigit(digits);
    const bool textHasPassNumbers = scanned.count('\t') > 2;
    if (!textHasPassNumbers)
        FUZZ_CHECK(scanned.startsWith(digits), QString::fromLatin1(digits));
    return 0;
}
