// Any bytes as a result file that reaches the league office: refused with a reason, or read
// into a record that the program writes again as the same record.
#include <QByteArray>

#include "base/text.h"
#include "fuzz_check.h"
#include "output/result_record.h"
#include "sheet/spielbogen.h"
#include "sheet/tables.h"

namespace {

// An empty optional becomes an empty text, so a value the record lacks is written as an empty
// field rather than as 0.
QString number(const std::optional<int>& n)
{
    return n ? QString::number(*n) : QString();
}

// The sheet that would write the record.
void fill(klw::Spielbogen& sheet, const klw::MatchRecord& r)
{
    // Points, totals and remark are all set below on every call, so none of those fields keeps
    // text from the previous input in the static sheet.
    klw::fillSheetFromSingles(sheet, r);
    for (size_t i = 0; i < klw::kPlayerRows.size(); ++i)
        sheet.setText(klw::kPlayerRows[i].points, number(r.points[i]));
    // Reads one part of the final score through a pointer to member: with gamesHome 9,
    // total(&klw::FinalScore::gamesHome) gives "9". Without totals, each of the four fields is
    // empty.
    const auto total = [&](int klw::FinalScore::*part) {
        return r.totals ? QString::number((*r.totals).*part) : QString();
    };
    sheet.setText("Edit50", total(&klw::FinalScore::setsHome));
    sheet.setText("Edit85", total(&klw::FinalScore::setsGuest));
    sheet.setText("Edit49", total(&klw::FinalScore::gamesHome));
    sheet.setText("Edit84", total(&klw::FinalScore::gamesGuest));
    sheet.setText("m_bemerkung", r.remark);
}

// The writer puts '?' for text that Windows-1252 lacks, so only a record whose texts survive that
// round trip can come back equal.
bool inWindows1252(const klw::MatchRecord& r)
{
    QString all = r.matchDay + r.league + r.homeTeam + r.guestTeam + r.remark;
    for (const QString& nr : r.passNumbers)
        all += nr;
    return klw::fromWindows1252(klw::toWindows1252(all)) == all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const klw::RecordRead read = klw::readResultRecord(bytes);
    FUZZ_CHECK(read.record.has_value() == read.refusal.isEmpty(), read.refusal);
    if (!read.record)
        return 0;
    const klw::MatchRecord& r = *read.record;
    FUZZ_CHECK(!r.singles && r.date.isEmpty(), QStringLiteral("a result file has no games and no date"));
    for (const auto& points : r.points)
        FUZZ_CHECK(!points || (*points >= 0 && *points <= 999), QString::number(*points));

    static klw::Spielbogen sheet;
    fill(sheet, r);
    // Whatever the record holds, the bytes written from its sheet must be read again without a
    // refusal.
    const klw::RecordRead again = klw::readResultRecord(klw::resultRecordBytes(sheet));
    FUZZ_CHECK(again.record, again.refusal);
    if (inWindows1252(r))
        FUZZ_CHECK(*again.record == r, QString::fromLatin1(klw::resultRecordBytes(sheet)));
    return 0;
}
