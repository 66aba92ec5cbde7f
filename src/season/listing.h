#pragma once
// Rows of texts as aligned plain text for a terminal: each column as wide as its widest
// cell, numbers to the right.

#include <QList>
#include <QString>
#include <QStringList>

namespace klw::season {

QString alignedText(const QList<QStringList>& rows, const QList<bool>& numberColumns);

}  // namespace klw::season
