#pragma once
// Scans and photos as picture files (PNG, JPEG, TIFF with one or many pages), read through
// Qt's image readers page by page; a page's size is checked from its header before it is
// decoded.

#include <QStringList>

#include "intake/scanned_pages.h"

namespace klw::intake {

// png, jpg, jpeg; tif and tiff where Qt has its TIFF plugin.
QStringList imageFileSuffixes();

ScannedFile scanImageFile(const QString& path);
// The same for a picture held in memory, as a mail's attachment.
ScannedFile scanImageBytes(const QByteArray& bytes);

}  // namespace klw::intake
