#include "output/qr_record.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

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

// The longest start of the text, cut between two characters (a letter with its accents
// stays whole), whose UTF-8 takes at most `bytes` bytes.
QString startWithin(const QString& text, qsizetype bytes)
{
    if (text.toUtf8().size() <= bytes)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype cut = 0;
    qsizetype used = 0;
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        used += QStringView(text).mid(cut, next - cut).toUtf8().size();
        if (used > bytes)
            break;
        cut = next;
    }
    return text.left(cut);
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
            cut[i] = startWithin(cut[i], bytes);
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

}  // namespace klw
