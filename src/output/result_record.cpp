/*
 * Writes and reads the result record, a single line of 33 tab-separated fields: match day, league
 * and both teams, a pass number and points for each player row, four totals, and the remark last.
 * The writer encodes the line as Windows-1252 ending in CRLF. The reader accepts that, UTF-8 or
 * UTF-8 with a BOM, checks the fields and fills a MatchRecord. resultFileName builds the matching
 * file name from league, match day and home team.
 */
#include "output/result_record.h"

#include <QStringDecoder>

#include "base/file_name.h"
#include "base/text.h"
#include "output/dm_dat_mail.h"
#include "sheet/spielbogen.h"
#include "sheet/tables.h"

namespace klw {

QStringList resultFields(const Spielbogen& s)
{
    QStringList f{s.text("f_spieltag"), s.text("f_liga"), s.text("f_Heimteam"), s.text("f_gastteam")};
    // Each player row adds two fields, pass number then points, so with the four header fields the
    // rows fill indices 4 to 27.
    for (const PlayerRow& z : kPlayerRows)
        f << s.text(z.passNr) << s.text(z.points);
    f << s.text("Edit50") << s.text("Edit85") << s.text("Edit49") << s.text("Edit84");
    // The remark is the last field because the reader gives everything after the 32nd tab to it.
    f << withCrLf(s.text("m_bemerkung"));
    return f;
}

QString resultRecord(const Spielbogen& sheet)
{
    return resultFields(sheet).join(QLatin1Char('\t'));
}

QByteArray resultRecordBytes(const Spielbogen& sheet)
{
    return toWindows1252(resultRecord(sheet) + QStringLiteral("\r\n"));
}

namespace {

constexpr int kFieldCount = 33;
constexpr int kFirstTotal = 28;  // index of the home sets total; points stand at 5, 7, ..., 27

// The field's name for a message, by its index.
QString fieldName(int index)
{
    static const char* const header[] = {"Spieltag", "Liga", "Heimmannschaft", "Gastmannschaft"};
    static const char* const totals[] = {"Sätze Heim", "Sätze Gast", "Spiele Heim", "Spiele Gast", "Bemerkung"};
    if (index < 4)
        return QString::fromUtf8(header[index]);
    if (index >= kFirstTotal)
        return QString::fromUtf8(totals[index - kFirstTotal]);
    // Example: index 9 gives (9 - 4) / 2 = 2, the third player row, and an odd offset of 5, so the
    // points of that row.
    const PlayerRow& row = kPlayerRows[size_t((index - 4) / 2)];
    return ((index - 4) % 2 == 0 ? QStringLiteral("Passnummer ") : QStringLiteral("Punkte ")) +
           QLatin1String(row.position);
}

bool isNumberField(int index)
{
    // Points stand at the odd indices 5 to 27, and the totals at 28 to 31; the remark at 32 is
    // text.
    return (index >= 4 && index < kFirstTotal && index % 2 == 1) || (index >= kFirstTotal && index < kFieldCount - 1);
}

}  // namespace

RecordRead readResultRecord(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {std::nullopt, QStringLiteral("Die Datei ist leer.")};
    if (bytes.size() > kResultRecordMaxBytes)
        return {std::nullopt, QStringLiteral("Die Datei ist mit %1 Bytes zu groß für einen Ergebnissatz (höchstens "
                                             "%2 Bytes).")
                                  .arg(bytes.size())
                                  .arg(kResultRecordMaxBytes)};
    if (bytes.contains('\0'))
        return {std::nullopt, QStringLiteral("Die Datei enthält Nullbytes und ist damit keine Textdatei (vielleicht "
                                             "als UTF-16 gespeichert).")};
    QString text = decodedRecordText(bytes);
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);

    QStringList fields;
    qsizetype from = 0;
    // At most 32 fields are split off here, so tabs inside the remark stay part of it.
    while (fields.size() < kFieldCount - 1) {
        const qsizetype tab = text.indexOf(QLatin1Char('\t'), from);
        if (tab < 0)
            break;
        fields << text.mid(from, tab - from);
        from = tab + 1;
    }
    fields << text.mid(from);
    if (fields.size() < kFieldCount)
        return {
            std::nullopt,
            QStringLiteral("Der Satz hat nur %1 von 33 Feldern und ist damit kein Ergebnissatz.").arg(fields.size())};

    MatchRecord r;
    std::array<std::optional<int>, kFieldCount> numbers;
    for (int i = 0; i < kFieldCount - 1; ++i) {
        const QString& f = fields[i];
        // Only the first 32 fields are checked for line breaks; the remark may hold them.
        if (f.contains(QLatin1Char('\n')) || f.contains(QLatin1Char('\r')))
            return {std::nullopt, QStringLiteral("Das Feld %1 (%2) enthält einen Zeilenumbruch: die Datei ist kein "
                                                 "einzelner Ergebnissatz.")
                                      .arg(i + 1)
                                      .arg(fieldName(i))};
        // An empty number field stays unset instead of being refused.
        if (!isNumberField(i) || f.isEmpty())
            continue;
        // At most three digits and no sign, so toInt cannot overflow and never gives a negative
        // value.
        bool digits = f.size() <= 3;
        for (QChar ch : f)
            digits = digits && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        if (!digits)
            return {std::nullopt,
                    QStringLiteral("Das Feld %1 (%2) ist keine Zahl: „%3“.").arg(i + 1).arg(fieldName(i), f.left(40))};
        numbers[size_t(i)] = f.toInt();
    }

    r.matchDay = fields[0];
    r.league = fields[1];
    r.homeTeam = fields[2];
    r.guestTeam = fields[3];
    for (size_t p = 0; p < kPlayerRows.size(); ++p) {
        r.passNumbers[p] = fields[qsizetype(4 + 2 * p)];
        r.points[p] = numbers[4 + 2 * p + 1];
    }
    int totalsGiven = 0;
    for (int i = kFirstTotal; i < kFirstTotal + 4; ++i)
        totalsGiven += numbers[size_t(i)] ? 1 : 0;
    // The totals count only when all four are given; none at all leaves r.totals unset.
    if (totalsGiven == 4)
        r.totals = FinalScore{*numbers[kFirstTotal], *numbers[kFirstTotal + 1], *numbers[kFirstTotal + 2],
                              *numbers[kFirstTotal + 3]};
    else if (totalsGiven > 0)
        return {std::nullopt, QStringLiteral("Die Summen (Felder 29 bis 32) sind nur zum Teil ausgefüllt.")};
    r.remark = withLineFeeds(fields[kFieldCount - 1]);
    return {r, QString()};
}

QString decodedRecordText(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    // Pure ASCII goes to the Windows-1252 decoder, which reads it the same way as UTF-8 would.
    bool ascii = true;
    for (char b : bytes)
        ascii = ascii && uchar(b) < 0x80;
    if (!ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(bytes);
        // Bytes that are not valid UTF-8 fall back to Windows-1252, the encoding the writer uses.
        if (!utf8.hasError())
            return text;
    }
    return fromWindows1252(bytes);
}

QString resultFileName(const Spielbogen& s, const QString& ext)
{
    QString liga = fileNamePart(s.text("f_liga"));
    const QString rest = fileNamePart(QStringLiteral("_SPT") + s.text("f_spieltag") + QLatin1Char('_') +
                                      TDM_DAT_Mail::ReplaceStr(s.text("f_Heimteam"), QStringLiteral(" "), QString()));
    // A name too long is cut in the league first, so that match day and home team stay.
    const int platzFuerLiga = kNameMaxBytes - utf8Bytes(rest + ext);
    // When match day and home team already fill the allowed length, the league is not cut and
    // stays as it is.
    if (platzFuerLiga > 0)
        liga = cutToUtf8Bytes(liga, platzFuerLiga);
    return fileName(liga + rest, ext);
}

}  // namespace klw
