/*
 * Converts between the values SQLite stores and the text, integer and QDateTime forms the program
 * reads and writes, guided by a ColumnType taken from a column's declared type. Dates are stored
 * as ISO text, 'yyyy-MM-dd' plus ' HH:mm:ss.zzz' for DateTime. They are shown and typed in German
 * form, 'dd.MM.yyyy' plus ' HH:mm:ss'. The to* functions read stored values and the from*
 * functions build values to store. Every refusal is an Error with SQLITE_MISMATCH, so its kind is
 * InvalidValue.
 */
#include "dbengine/values.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <sqlite3.h>

#include "dbengine/error.h"

namespace klw::db {

namespace {

const QString kIsoDate = QStringLiteral("yyyy-MM-dd");
const QString kGermanDate = QStringLiteral("dd.MM.yyyy");

[[noreturn]] void fail(const QString& message)
{
    throw Error(message, SQLITE_MISMATCH);
}

// Date and time kept apart, so that a wall-clock time that the local time zone skips
// (the hour of the change to summer time) is still stored and read as written.
struct Moment {
    QDate date;
    QTime time;
    bool isValid() const { return date.isValid() && time.isValid(); }
};

// "31.07.2006", also "1.8.2006" and the blanks that a masked date field leaves in its
// optional digits (" 1.08.2006"); optionally followed by "HH:MM", "HH:MM:SS" or
// "HH:MM:SS.zzz" when times are accepted.
Moment parseGerman(const QString& text, bool withTime)
{
    // Captures 1 to 3 are day, month and year; captures 4 to 7 are hour, minute, second and
    // milliseconds. For example, " 1.08.2006 9:05" gives 1 August 2006 at 09:05:00.000.
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*(\d{1,2})\s*\.\s*(\d{1,2})\s*\.\s*(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3}))?)?)?\s*$)"));
    const QRegularExpressionMatch m = form.match(text);
    // Without withTime, a text that carries a time is refused whole rather than cut down to its
    // date.
    if (!m.hasMatch() || (!withTime && m.hasCaptured(4)))
        return {};
    // QDate checks the calendar, so "31.02.2006" gives an invalid date, and the caller's isValid()
    // turns that into a refusal.
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    QTime time(0, 0);
    if (m.hasCaptured(4)) {
        // Milliseconds are padded on the right, so ".5" means 500 and ".05" means 50.
        const int ms = m.hasCaptured(7) ? m.captured(7).leftJustified(3, QLatin1Char('0')).toInt() : 0;
        // A missing seconds group reads as 0, because captured() of an unmatched group is empty
        // and toInt() of empty text is 0.
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    }
    return {date, time};
}

Moment parseIso(const QString& text)
{
    // Only "yyyy-MM-dd" is accepted, alone or followed by a space and "HH:mm:ss" (19 characters)
    // or "HH:mm:ss.zzz". Any other time part fails in QTime::fromString.
    const QDate date = QDate::fromString(text.left(10), kIsoDate);
    if (text.size() == 10)
        return {date, QTime(0, 0)};
    if (text.size() < 19 || text[10] != QLatin1Char(' '))
        return {};
    const QString rest = text.mid(11);
    return {date,
            QTime::fromString(rest, rest.size() == 8 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm:ss.zzz"))};
}

QString formatted(const Moment& m, ColumnType type, bool german)
{
    if (type == ColumnType::Date)
        return m.date.toString(german ? kGermanDate : kIsoDate);
    // German output drops the milliseconds. A DateTime shown by toText and typed back through
    // fromText therefore loses only its milliseconds.
    return m.date.toString(german ? kGermanDate : kIsoDate) + QLatin1Char(' ') +
           m.time.toString(german ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm:ss.zzz"));
}

bool isDateType(ColumnType type)
{
    return type == ColumnType::Date || type == ColumnType::DateTime;
}

}  // namespace

// Order matters. Any type containing "INT", even "POINT", is Integer, and "DATETIME" must be
// tested before "DATE". A null declared type is Untyped.
ColumnType columnTypeOf(const char* declaredType)
{
    if (!declaredType)
        return ColumnType::Untyped;
    const QString t = QString::fromUtf8(declaredType).toUpper();
    if (t.contains(QLatin1String("INT")))
        return ColumnType::Integer;
    if (t.contains(QLatin1String("DATETIME")) || t.contains(QLatin1String("TIMESTAMP")))
        return ColumnType::DateTime;
    if (t.contains(QLatin1String("DATE")))
        return ColumnType::Date;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return ColumnType::Text;
    if (t.contains(QLatin1String("BLOB")))
        return ColumnType::Blob;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return ColumnType::Real;
    return ColumnType::Untyped;
}

QString toText(const QVariant& stored, ColumnType type)
{
    if (!stored.isValid())
        return QString();
    // Only valid ISO text is reformatted. Any other text, or a number in a date column, is shown
    // as stored.
    if (isDateType(type) && stored.typeId() == QMetaType::QString) {
        const Moment m = parseIso(stored.toString());
        if (m.isValid())
            return formatted(m, type, true);
    }
    if (stored.typeId() == QMetaType::Double)
        return QString::number(stored.toDouble(), 'g', 15);
    return stored.toString();
}

// The result must fit an int. A stored 3000000000 or 2.5 fails, 2.0 gives 2, and blank text or
// NULL gives 0.
int toInteger(const QVariant& stored, ColumnType type)
{
    if (!stored.isValid())
        return 0;
    if (isDateType(type))
        fail(QStringLiteral("a date column cannot be read as an integer"));
    bool ok = false;
    qint64 value = 0;
    switch (stored.typeId()) {
    case QMetaType::LongLong:
        value = stored.toLongLong();
        ok = true;
        break;
    case QMetaType::Double: {
        // Checked before it is converted: Inf, NaN or a value beyond qint64 (which a damaged
        // or foreign file can hold in an integer column) has no integer to convert to.
        const double d = stored.toDouble();
        ok = std::isfinite(d) && d >= double(std::numeric_limits<int>::min()) &&
             d <= double(std::numeric_limits<int>::max()) && d == std::trunc(d);
        if (ok)
            value = qint64(d);
        break;
    }
    default: {
        const QString text = stored.toString().trimmed();
        if (text.isEmpty())
            return 0;
        // Text with anything beyond an optional sign and digits, such as "12abc", fails.
        value = text.toLongLong(&ok);
        break;
    }
    }
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        fail(QStringLiteral("'%1' is not a valid integer value").arg(stored.toString()));
    return int(value);
}

QDateTime toDateTime(const QVariant& stored, ColumnType type)
{
    if (!stored.isValid())
        return QDateTime();
    Moment m;
    if (stored.typeId() == QMetaType::QString)
        m = isDateType(type) ? parseIso(stored.toString()) : parseGerman(stored.toString(), true);
    if (!m.isValid())
        fail(QStringLiteral("'%1' is not a valid date").arg(stored.toString()));
    return QDateTime(m.date, m.time);
}

// Empty text becomes NULL only for number and date columns. Text and untyped columns keep the
// empty string, and blob columns get empty bytes.
QVariant fromText(const QString& text, ColumnType type)
{
    switch (type) {
    case ColumnType::Text:
    case ColumnType::Untyped:
        return text;
    case ColumnType::Blob:
        return text.toUtf8();
    default:
        break;
    }
    if (text.isEmpty())
        return QVariant();
    if (type == ColumnType::Date || type == ColumnType::DateTime) {
        const Moment m = parseGerman(text, type == ColumnType::DateTime);
        if (!m.isValid())
            fail(QStringLiteral("'%1' is not a valid %2")
                     .arg(text, type == ColumnType::Date ? QStringLiteral("date") : QStringLiteral("date and time")));
        // For example, "1.8.2006" in a Date column becomes "2006-08-01". "1.8.2006 9:05" in a
        // DateTime column becomes "2006-08-01 09:05:00.000".
        return formatted(m, type, false);
    }
    bool ok = false;
    if (type == ColumnType::Integer) {
        // An Integer column takes the full qint64 range here, while toInteger reads back only int.
        const qint64 value = text.trimmed().toLongLong(&ok);
        if (ok)
            return value;
        fail(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        fail(QStringLiteral("'%1' is not a valid number").arg(text));
    return value;
}

QVariant fromInteger(int value, ColumnType type)
{
    switch (type) {
    case ColumnType::Date:
    case ColumnType::DateTime:
        fail(QStringLiteral("an integer cannot be assigned to a date column"));
    case ColumnType::Text:
        return QString::number(value);
    case ColumnType::Real:
        return double(value);
    default:
        return qint64(value);
    }
}

QVariant fromDateTime(const QDateTime& value, ColumnType type)
{
    // A QDateTime with an invalid date or time is refused before the column type is looked at.
    const Moment m{value.date(), value.time()};
    if (!m.isValid())
        fail(QStringLiteral("not a valid date"));
    switch (type) {
    case ColumnType::Date:
    case ColumnType::DateTime:
        return formatted(m, type, false);
    case ColumnType::Text:
    case ColumnType::Untyped:
        // Text and untyped columns get the German form with seconds, the same form toText shows
        // for a DateTime.
        return formatted(m, ColumnType::DateTime, true);
    default:
        fail(QStringLiteral("a date cannot be assigned to a number column"));
    }
}

}  // namespace klw::db
