#pragma once
// The QR codes on one picture, read with zbar: the bytes each code holds, as printed (no
// guessing of a character set), in the order zbar finds them.

#include <QByteArray>
#include <QList>

class QImage;

namespace klw::intake {

QList<QByteArray> readQrCodes(const QImage& picture);

}  // namespace klw::intake
