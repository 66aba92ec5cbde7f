#pragma once
// PDF files, from a scanner or printed from KLW: each page rendered with poppler and looked
// at for QR codes at 150 dpi (as a scan: enlarged where nothing was found) and, where
// nothing was found there, again at 300 dpi.

#include "intake/scanned_pages.h"

namespace klw::intake {

ScannedFile scanPdfFile(const QString& path);
// The same for a PDF held in memory, as a mail's attachment.
ScannedFile scanPdfBytes(const QByteArray& bytes);

}  // namespace klw::intake
