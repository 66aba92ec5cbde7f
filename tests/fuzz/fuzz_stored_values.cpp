// Values as the database file hands them over: any storage class in any declared column
// type (a damaged file or another program may have written them), read as the program
// reads them and written into the sheet as a restore does.
#include <QDateTime>
#include <QVariant>

#include "dbengine/error.h"
#include "dbengine/values.h"
#include "fuzz_check.h"
#include "sheet/spielbogen.h"
#include "snapshots/snapshot_columns.h"

using klw::db::ColumnType;

namespace {

// One stored value as SQLite's statement hands it over: integer, real, text, blob or null.
QVariant storedValue(const QByteArray& storageClass, const QByteArray& value)
{
    if (storageClass == "integer")
        return QVariant(value.toLongLong());
    if (storageClass == "real")
        return QVariant(value.toDouble());
    if (storageClass == "text")
        return QVariant(QString::fromUtf8(value));
    if (storageClass == "blob")
        return QVariant(value);
    return QVariant();
}

template <typename F> bool throwsMismatch(F&& f)
{
    try {
        f();
        return false;
    } catch (const klw::db::Error&) {
        return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static klw::Spielbogen sheet;
    // The column's declared type, the value's storage class, the value, a text the user
    // types into that column, and the snapshot column whose field the value restores.
    const QList<QByteArray> lines = klw::fuzz::inputLines(data, size, 5);
    const ColumnType type = klw::db::columnTypeOf(lines[0].constData());
    const QVariant stored = storedValue(lines[1], lines[2]);
    const QString typed = QString::fromUtf8(lines[3]);

    const QString text = klw::db::toText(stored, type);
    int number = 0;
    const bool isNumber = !throwsMismatch([&] { number = klw::db::toInteger(stored, type); });
    throwsMismatch([&] { klw::db::toDateTime(stored, type); });

    // A date read as German text is assigned back unchanged.
    if ((type == ColumnType::Date || type == ColumnType::DateTime) && stored.typeId() == QMetaType::QString &&
        text != stored.toString()) {
        QVariant again;
        FUZZ_CHECK(!throwsMismatch([&] { again = klw::db::fromText(text, type); }), text);
        FUZZ_CHECK(klw::db::toText(again, type) == text, text + QStringLiteral(" -> ") + again.toString());
    }
    // A number read is assigned back as the same number.
    if (isNumber && type == ColumnType::Integer) {
        int again = 0;
        FUZZ_CHECK(!throwsMismatch([&] {
            again = klw::db::toInteger(klw::db::fromText(QString::number(number), type), type);
        }) && again == number,
                   QString::number(number));
    }

    // What the user types is assigned and read back.
    QVariant assigned;
    if (!throwsMismatch([&] { assigned = klw::db::fromText(typed, type); })) {
        klw::db::toText(assigned, type);
        throwsMismatch([&] { klw::db::toInteger(assigned, type); });
    }

    // The restore: a text column as its text, a number column as its number, a set or
    // game-point column without a value as an empty field.
    const QString columnName = QString::fromUtf8(lines[4]).trimmed();
    for (const klw::SnapshotColumn& column : klw::snapshotColumns()) {
        if (column.name != columnName)
            continue;
        if (column.kind == klw::ColumnKind::OptionalNumber && !stored.isValid())
            sheet.setText(column.field, QString());
        else if (column.kind == klw::ColumnKind::Number || column.kind == klw::ColumnKind::OptionalNumber)
            sheet.setText(column.field, QString::number(isNumber ? number : 0));
        else
            sheet.setText(column.field, text);
    }
    return 0;
}
