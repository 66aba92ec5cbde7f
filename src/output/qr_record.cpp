#include "output/qr_record.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>

#include "base/file_name.h"
#include "sheet/chosen_row.h"
#include "sheet/spielbogen.h"
#include "sheet/tables.h"

namespace klw {

namespace {

constexpr char kFormat = '1';
constexpr char kNotEntered = '9';  // a game digit for sets or a line-up that is not 0..2 each

bool digitsOnly(const QString& text)
{
    for (QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// Two digits of the match day; 00 for a text that is not a number of one or two digits.
QByteArray matchDay(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 2 || !digitsOnly(t))
        return "00";
    return t.rightJustified(2, QLatin1Char('0')).toLatin1();
}

// DDMMYYYY; eight zeros for a date that is not written as DD.MM.YYYY.
QByteArray date(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.(\\d\\d\\d\\d)$"));
    const auto m = form.match(text.trimmed());
    if (!m.hasMatch())
        return "00000000";
    return (m.captured(1) + m.captured(2) + m.captured(3)).toLatin1();
}

// Its length (0..9) and its digits; a pass number of other characters, or of more than nine
// digits, counts as length 0 here and goes into the text.
QByteArray passNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() > 9 || !digitsOnly(t))
        return "0";
    return QByteArray::number(t.size()) + t.toLatin1();
}

bool passNumberInDigits(const QString& text)
{
    const QString t = text.trimmed();
    return t.size() <= 9 && digitsOnly(t);
}

// One digit for two small numbers: 3 × home + guest when both are 0, 1 or 2.
char pair(int home, int guest)
{
    if (home < 0 || home > 2 || guest < 0 || guest > 2)
        return kNotEntered;
    return char('0' + 3 * home + guest);
}

int setCount(const QString& text)
{
    const QString t = text.trimmed();
    return t.size() == 1 && digitsOnly(t) ? t.toInt() : -1;
}

// 0 for the scheduled position, 1 and 2 for the team's substitutes; -1 for a text that is
// none of the choice's items.
int itemPlayed(const Spielbogen& s, const Game& game, bool home)
{
    const QString& text = s.text(home ? game.homeChoice : game.guestChoice);
    const auto items = choiceItems(game, home);
    for (int i = 0; i < int(items.size()); ++i)
        if (text == QLatin1String(items[size_t(i)]))
            return i;
    return -1;
}

QString oneLine(const QString& text)
{
    QString out = text;
    for (QChar& ch : out)
        if (ch.category() == QChar::Other_Control || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator)
            ch = QLatin1Char(' ');
    return out;
}

}  // namespace

QByteArray compactRecordDigits(const Spielbogen& s)
{
    QByteArray d;
    d += kFormat;
    d += matchDay(s.text("f_spieltag"));
    d += date(s.text("f_datum"));
    for (const PlayerRow& row : kPlayerRows)
        d += passNumber(s.text(row.passNr));
    for (const Game& game : kSingles)
        d += pair(itemPlayed(s, game, true), itemPlayed(s, game, false));
    for (const Game& game : kSingles)
        d += pair(setCount(s.text(game.homeSets)), setCount(s.text(game.guestSets)));
    return d;
}

QStringList compactRecordTexts(const Spielbogen& s)
{
    QStringList texts{oneLine(s.text("f_liga")), oneLine(s.text("f_Heimteam")), oneLine(s.text("f_gastteam"))};
    for (const PlayerRow& row : kPlayerRows) {
        const QString nr = s.text(row.passNr);
        if (!passNumberInDigits(nr))
            texts << QString::fromLatin1(row.position) + QLatin1Char(':') + oneLine(nr.trimmed());
    }
    return texts;
}

char luhnCheckDigit(QByteArrayView digits)
{
    // From the right, every second digit, starting with the last, is doubled.
    int sum = 0;
    bool doubled = true;
    for (qsizetype i = digits.size() - 1; i >= 0; --i, doubled = !doubled) {
        int v = digits[i] - '0';
        if (doubled) {
            v *= 2;
            if (v > 9)
                v -= 9;
        }
        sum += v;
    }
    return char('0' + (10 - sum % 10) % 10);
}

QrContent compactRecord(const Spielbogen& sheet)
{
    QrContent content;
    content.digits = compactRecordDigits(sheet);
    content.digits += luhnCheckDigit(content.digits);
    const QStringList texts = compactRecordTexts(sheet);
    auto withNamesWithin = [&](qsizetype bytes) {
        QStringList cut = texts;
        for (int i = 0; i < 3; ++i)  // league and teams
            cut[i] = cutToUtf8Bytes(cut[i], int(bytes));
        return cut.join(QLatin1Char('\t')).toUtf8();
    };
    content.text = withNamesWithin(kQrModules * kQrModules);  // more than the symbol holds
    if (qrCodeFits(content))
        return content;
    // The longest length in bytes to which the names can be cut: those up to `fits` fit,
    // those from `tooLong` on do not.
    qsizetype fits = -1;
    qsizetype tooLong = kQrModules * kQrModules;
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        content.text = withNamesWithin(middle);
        if (qrCodeFits(content))
            fits = middle;
        else
            tooLong = middle;
    }
    if (fits < 0)
        return {};  // even without names it does not fit
    content.text = withNamesWithin(fits);
    return content;
}

namespace {

// The digits of the record, taken from the left; each field knows its length.
class DigitCursor {
public:
    explicit DigitCursor(QByteArrayView scanned) : scanned_(scanned) {}

    // The next n digits; nothing when the input ends or holds another character there.
    std::optional<QByteArrayView> take(qsizetype n)
    {
        for (qsizetype i = pos_; i < pos_ + n; ++i)
            if (i >= scanned_.size() || scanned_[i] < '0' || scanned_[i] > '9') {
                missing_ = i;
                return std::nullopt;
            }
        const QByteArrayView part = scanned_.sliced(pos_, n);
        pos_ += n;
        return part;
    }
    // Where the last take found no digit.
    qsizetype missing() const { return missing_; }
    QByteArrayView read() const { return scanned_.first(pos_); }
    QByteArrayView rest() const { return scanned_.sliced(pos_); }

private:
    QByteArrayView scanned_;
    qsizetype pos_ = 0;
    qsizetype missing_ = 0;
};

RecordRead refusal(const QString& reason)
{
    return {std::nullopt, reason};
}

QString incomplete(qsizetype position)
{
    return QStringLiteral("Der Ziffernteil des Codes ist unvollständig: an Stelle %1 steht keine Ziffer.")
        .arg(position + 1);
}

// Two values of 0..2 from one digit (3 × home + guest); nothing for 9.
std::optional<std::array<int, 2>> pairOf(char digit)
{
    if (digit == kNotEntered)
        return std::nullopt;
    const int d = digit - '0';
    return std::array<int, 2>{d / 3, d % 3};
}

int rowIndex(const Game& game, bool home, int item)
{
    return int(rowAtPosition(QString::fromLatin1(choiceItems(game, home)[size_t(item)])) - kPlayerRows.data());
}

// The text's place in kPlayerRows for "H1" .. "G6"; -1 for any other text.
int rowOf(QStringView position)
{
    const PlayerRow* row = rowAtPosition(position);
    return row ? int(row - kPlayerRows.data()) : -1;
}

// Names that may have been cut: the symbol is full, and the name is one of the longest,
// the length to which the writer cuts them all (within one character's bytes).
void markMaybeShortened(MatchRecord& r, QByteArrayView digits, const QByteArray& text)
{
    if (qrCodeFits(QrContent{digits.toByteArray(), text + QByteArray(4, 'x')}))
        return;
    const qsizetype lengths[] = {r.league.toUtf8().size(), r.homeTeam.toUtf8().size(), r.guestTeam.toUtf8().size()};
    const qsizetype longest = std::max({lengths[0], lengths[1], lengths[2]});
    r.leagueMaybeShortened = lengths[0] >= longest - 3;
    r.homeTeamMaybeShortened = lengths[1] >= longest - 3;
    r.guestTeamMaybeShortened = lengths[2] >= longest - 3;
}

}  // namespace

RecordRead readCompactRecord(QByteArrayView scanned)
{
    if (scanned.isEmpty() || scanned.front() != kFormat)
        return refusal(QStringLiteral("Der Code ist kein Spielberichtscode im Format 1."));
    DigitCursor digits(scanned);
    digits.take(1);
    MatchRecord r;

    const auto day = digits.take(2);
    if (!day)
        return refusal(incomplete(digits.missing()));
    if (*day != "00")
        r.matchDay = QString::number(day->toByteArray().toInt());
    const auto date = digits.take(8);
    if (!date)
        return refusal(incomplete(digits.missing()));
    if (*date != "00000000")
        r.date = QString::fromLatin1(date->first(2)) + QLatin1Char('.') + QString::fromLatin1(date->sliced(2, 2)) +
                 QLatin1Char('.') + QString::fromLatin1(date->sliced(4));
    for (QString& nr : r.passNumbers) {
        const auto length = digits.take(1);
        const auto number = length ? digits.take(length->front() - '0') : std::nullopt;
        if (!number)
            return refusal(incomplete(digits.missing()));
        nr = QString::fromLatin1(*number);
    }
    const auto lineUp = digits.take(16);
    const auto sets = lineUp ? digits.take(16) : std::nullopt;
    if (!sets)
        return refusal(incomplete(digits.missing()));
    const QByteArrayView checked = digits.read();
    const auto check = digits.take(1);
    if (!check)
        return refusal(incomplete(digits.missing()));
    if (check->front() != luhnCheckDigit(checked))
        return refusal(QStringLiteral("Die Prüfziffer des Codes stimmt nicht: der Code wurde falsch gelesen."));

    std::array<SingleRecord, 16> singles;
    for (size_t i = 0; i < kSingles.size(); ++i) {
        if (const auto items = pairOf((*lineUp)[qsizetype(i)]))
            singles[i].players =
                std::array<int, 2>{rowIndex(kSingles[i], true, (*items)[0]), rowIndex(kSingles[i], false, (*items)[1])};
        singles[i].sets = pairOf((*sets)[qsizetype(i)]);
    }
    r.singles = singles;

    const QByteArray textBytes = digits.rest().toByteArray();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(textBytes);
    if (utf8.hasError())
        return refusal(QStringLiteral("Der Textteil des Codes ist kein gültiges UTF-8."));
    const QStringList parts = text.split(QLatin1Char('\t'));
    if (parts.size() < 3)
        return refusal(QStringLiteral("Der Textteil des Codes nennt nicht Liga, Heim- und Gastmannschaft."));
    r.league = parts[0];
    r.homeTeam = parts[1];
    r.guestTeam = parts[2];
    for (qsizetype i = 3; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const int row = rowOf(QStringView(part).left(2));
        if (row < 0 || part.size() < 4 || part[2] != QLatin1Char(':'))
            return refusal(
                QStringLiteral("Der Textteil des Codes enthält „%1“, das keine Passnummer wie „G3:AB-12“ ist.")
                    .arg(part.left(40)));
        if (!r.passNumbers[size_t(row)].isEmpty())
            return refusal(QStringLiteral("Der Code nennt die Passnummer von %1 zweimal.").arg(part.left(2)));
        r.passNumbers[size_t(row)] = part.mid(3);
    }
    markMaybeShortened(r, digits.read(), textBytes);

    const auto scored = scoreSingles(r);
    r.totals = scored->totals;
    // A game played by someone the choices did not name leaves the players' points open.
    const bool lineUpKnown = std::all_of(singles.begin(), singles.end(),
                                         [](const SingleRecord& single) { return single.players || !single.sets; });
    if (lineUpKnown)
        for (size_t i = 0; i < r.points.size(); ++i)
            r.points[i] = scored->points[i];
    return {r, QString()};
}

}  // namespace klw
