// The sheet's texts as the user may type or paste them, made into the result record, its
// file name and the compact record of the QR code.
#include <QByteArray>
#include <QStringDecoder>
#include <vector>

#include "base/file_name.h"
#include "base/text.h"
#include "fuzz_check.h"
#include "output/qr_record.h"
#include "output/qrcode.h"
#include "output/result_record.h"
#include "sheet/spielbogen.h"
#include "sheet/tables.h"

namespace {

// The fields the records read, one input line each; the remark takes the rest.
std::vector<klw::FieldId> recordFields()
{
    std::vector<klw::FieldId> f{"f_liga", "f_spieltag", "f_datum", "f_Heimteam", "f_gastteam"};
    for (const klw::PlayerRow& row : klw::kPlayerRows) {
        f.push_back(row.passNr);
        f.push_back(row.points);
    }
    for (const klw::Game& game : klw::kSingles) {
        f.push_back(game.homeChoice);
        f.push_back(game.guestChoice);
        f.push_back(game.homeSets);
        f.push_back(game.guestSets);
    }
    for (const klw::FieldId total : {klw::FieldId("Edit50"), klw::FieldId("Edit85"), klw::FieldId("Edit49"),
                                     klw::FieldId("Edit84"), klw::FieldId("m_bemerkung")})
        f.push_back(total);
    return f;
}

bool breaksLine(const QString& text)
{
    for (const QChar ch : text)
        if (ch.category() == QChar::Other_Control || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator)
            return true;
    return false;
}

bool isLuhnValid(const QByteArray& digits)
{
    int sum = 0;
    for (qsizetype i = digits.size() - 1, n = 0; i >= 0; --i, ++n) {
        int v = digits[i] - '0';
        if (n % 2 == 1) {
            v *= 2;
            if (v > 9)
                v -= 9;
        }
        sum += v;
    }
    return sum % 10 == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static klw::Spielbogen sheet;
    static const std::vector<klw::FieldId> fields = recordFields();
    const QList<QByteArray> lines = klw::fuzz::inputLines(data, size, int(fields.size()));
    for (size_t i = 0; i < fields.size(); ++i)
        sheet.setText(fields[i], QString::fromUtf8(lines[qsizetype(i)]));

    // The file name stays one name in the result folder.
    const QString name = klw::resultFileName(sheet);
    FUZZ_CHECK(name.endsWith(QLatin1String(".txt")), name);
    FUZZ_CHECK(!name.contains(QLatin1Char('/')), name);
    FUZZ_CHECK(!name.contains(QChar()), name);
    FUZZ_CHECK(klw::utf8Bytes(name) <= klw::kNameMaxBytes, name);
    FUZZ_CHECK(!breaksLine(name), name);

    // The record holds every field's text as it stands, separated by TAB.
    const QStringList record = klw::resultFields(sheet);
    FUZZ_CHECK(record.size() == 33, QString::number(record.size()));
    const QString line = klw::resultRecord(sheet);
    if (!record.join(QString()).contains(QLatin1Char('\t')))
        FUZZ_CHECK(line.split(QLatin1Char('\t')) == record, line);
    // The result file holds one byte for each character, '?' for those Windows-1252 lacks.
    FUZZ_CHECK(klw::toWindows1252(line).size() == line.toUcs4().size(), line);

    // The compact record: digits that pass their check, texts as whole UTF-8 that fit the
    // symbol, one line each.
    const klw::QrContent qr = klw::compactRecord(sheet);
    if (qr.digits.isEmpty() && qr.text.isEmpty())
        return 0;
    for (const char c : qr.digits)
        FUZZ_CHECK(c >= '0' && c <= '9', QString::fromLatin1(qr.digits));
    FUZZ_CHECK(isLuhnValid(qr.digits), QString::fromLatin1(qr.digits));
    FUZZ_CHECK(klw::qrCodeFits(qr), QString::fromUtf8(qr.text));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texts = utf8.decode(qr.text);
    FUZZ_CHECK(!utf8.hasError(), texts);
    const QStringList parts = texts.split(QLatin1Char('\t'));
    FUZZ_CHECK(parts.size() == klw::compactRecordTexts(sheet).size(), texts);
    for (const QString& part : parts)
        FUZZ_CHECK(!breaksLine(part), part);
    return 0;
}
