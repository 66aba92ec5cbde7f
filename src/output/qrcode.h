#pragma once
// The QR code of the printed report, drawn as dark squares with a painter, so that it stays
// sharp on any device (printer, PDF, preview).
//
// The symbol has one size, so that its modules are as large as the report's square allows:
// version 4 (33 × 33 modules) at error correction level L, 80 bytes. It holds two segments:
// digits in numeric mode (10 bits for three digits) and a text as UTF-8 bytes, announced as
// UTF-8.

#include <QByteArray>
#include <QRectF>

class QPainter;

namespace klw {

inline constexpr int kQrVersion = 4;
inline constexpr int kQrModules = 17 + 4 * kQrVersion;  // across, without the quiet zone
inline constexpr int kQrQuietZone = 4;  // modules of white around the code that scanners need

struct QrContent {
    QByteArray digits;  // '0' .. '9' only
    QByteArray text;  // UTF-8
};

// Whether the content fits into the symbol.
bool qrCodeFits(const QrContent& content);

// Draws the code's modules so that they fill the square `box` exactly; the quiet zone lies
// outside it and is left to the caller. False, and nothing drawn, when the content does not
// fit into the symbol.
bool drawQrCode(QPainter& painter, const QRectF& box, const QrContent& content);

}  // namespace klw
