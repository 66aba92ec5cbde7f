#include "intake/qr_scan.h"

#include <QImage>
#include <cstring>
#include <memory>
#include <zbar.h>

namespace klw::intake {

namespace {

// zbar.h puts its C interface into namespace zbar when included from C++.
using namespace zbar;

struct ScannerDeleter {
    void operator()(zbar_image_scanner_t* s) const { zbar_image_scanner_destroy(s); }
};
struct ImageDeleter {
    void operator()(zbar_image_t* i) const { zbar_image_destroy(i); }
};

// zbar wants grey rows without padding; QImage pads each row to four bytes.
QByteArray greyRows(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const qsizetype width = grey.width();
    QByteArray rows(width * grey.height(), Qt::Uninitialized);
    for (int y = 0; y < grey.height(); ++y)
        std::memcpy(rows.data() + y * width, grey.constScanLine(y), size_t(width));
    return rows;
}

}  // namespace

QList<QByteArray> readQrCodes(const QImage& picture)
{
    if (picture.isNull())
        return {};
    const std::unique_ptr<zbar_image_scanner_t, ScannerDeleter> scanner(zbar_image_scanner_create());
    zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    // The record's text is UTF-8 in the code's byte mode; zbar would otherwise guess a
    // character set for it.
    zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);

    const QByteArray rows = greyRows(picture);
    const std::unique_ptr<zbar_image_t, ImageDeleter> image(zbar_image_create());
    zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image.get(), unsigned(picture.width()), unsigned(picture.height()));
    zbar_image_set_data(image.get(), rows.constData(), unsigned(rows.size()), nullptr);

    QList<QByteArray> codes;
    if (zbar_scan_image(scanner.get(), image.get()) <= 0)
        return codes;
    for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image.get()); symbol; symbol = zbar_symbol_next(symbol))
        codes << QByteArray(zbar_symbol_get_data(symbol), qsizetype(zbar_symbol_get_data_length(symbol)));
    return codes;
}

QList<QByteArray> readQrCodesOfScan(const QImage& picture)
{
    QList<QByteArray> codes = readQrCodes(picture);
    if (codes.isEmpty() && qint64(picture.width()) * picture.height() <= kUpscaleMaxPixels)
        codes = readQrCodes(picture.convertToFormat(QImage::Format_Grayscale8)
                                .scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return codes;
}

}  // namespace klw::intake
