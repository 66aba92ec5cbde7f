#pragma once
// The QR codes on one picture, read with zbar: the bytes each code holds, as printed (no
// guessing of a character set), in the order zbar finds them.

#include <QByteArray>
#include <QList>

class QImage;

namespace klw::intake {

QList<QByteArray> readQrCodes(const QImage& picture);

// The codes on a scanned page: read as it is, and where nothing was found on a picture of at
// most kUpscaleMaxPixels, again at twice its size. A sharp scan at 150 dpi has modules of
// about 2.5 pixels, too few for zbar's finder; smoothed to twice the size it reads.
inline constexpr qint64 kUpscaleMaxPixels = 6'000'000;  // A4 at 250 dpi
QList<QByteArray> readQrCodesOfScan(const QImage& picture);

}  // namespace klw::intake
