#include "snapshots/snapshot_table.h"

#include <QStringList>

#include "dbengine/connection.h"
#include "dbengine/statement.h"
#include "snapshots/snapshot_columns.h"

namespace klw {

namespace {

QStringList vorhandeneSpalten(db::Connection& db)
{
    db::PreparedStatement info(db.handle(), QStringLiteral("pragma table_info(SICHERUNG)"));
    QStringList spalten;
    // Column 1 of each table_info row is the column's name. Names are upper-cased before they are
    // compared.
    while (info.step())
        spalten << info.column(1).toString().toUpper();
    return spalten;
}

}  // namespace

void addMissingSnapshotColumns(db::Connection& db)
{
    const QStringList present = vorhandeneSpalten(db);
    // A table that does not exist gives no rows, so nothing is altered.
    if (present.isEmpty())
        return;
    for (const QString& column : {kPlaceColumn, kRunColumn}) {
        if (!present.contains(column))
            db.execute(QStringLiteral("alter table SICHERUNG add column ") + column + QStringLiteral(" TEXT"));
    }
}

}  // namespace klw
