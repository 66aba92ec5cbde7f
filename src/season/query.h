#pragma once
// Short forms for the season's statements on the one database connection.

#include <QVariant>
#include <QVariantList>
#include <functional>

#include "dbengine/connection.h"

namespace klw::season {

// Runs one statement with `values` bound in order and hands each row to `row`.
void run(db::Connection& db, const QString& sql, const QVariantList& values = {},
         const std::function<void(const db::PreparedStatement&)>& row = {});
// The first column of the first row; null when there is none.
QVariant firstValue(db::Connection& db, const QString& sql, const QVariantList& values = {});
// The id the last insert gave its row.
qint64 lastInsertId(db::Connection& db);

}  // namespace klw::season
