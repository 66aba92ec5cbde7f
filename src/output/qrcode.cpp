#include "output/qrcode.h"

#include <QPainter>
#include <QPainterPath>
#include <memory>

#include <qrencode.h>

namespace klw {

namespace {

constexpr unsigned kEciUtf8 = 26;  // tells the scanner that the bytes are UTF-8
constexpr QRecLevel kLevel = QR_ECLEVEL_L;
constexpr qreal kInkSpread = 0.22;  // of a module

using Code = std::unique_ptr<QRcode, decltype(&QRcode_free)>;

// The code of the two segments; empty when they do not fit into the symbol. libqrencode
// takes the version as the least one and grows it for more data, so a code of another
// version means that the content does not fit.
Code encode(const QrContent& content)
{
    std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(kQrVersion, kLevel), &QRinput_free);
    Code code(nullptr, &QRcode_free);
    auto bytes = [](const QByteArray& a) { return reinterpret_cast<const unsigned char*>(a.constData()); };
    if (!input)
        return code;
    if (!content.digits.isEmpty() &&
        QRinput_append(input.get(), QR_MODE_NUM, int(content.digits.size()), bytes(content.digits)) != 0)
        return code;
    if (!content.text.isEmpty() &&
        (QRinput_appendECIheader(input.get(), kEciUtf8) != 0 ||
         QRinput_append(input.get(), QR_MODE_8, int(content.text.size()), bytes(content.text)) != 0))
        return code;
    code.reset(QRcode_encodeInput(input.get()));
    if (code && code->version != kQrVersion)
        code.reset();
    return code;
}

}  // namespace

bool qrCodeFits(const QrContent& content)
{
    return bool(encode(content));
}

bool drawQrCode(QPainter& painter, const QRectF& box, const QrContent& content)
{
    const Code code = encode(content);
    if (!code)
        return false;

    const int width = code->width;
    const qreal side = qMin(box.width(), box.height());
    const qreal module = side / width;
    const QPointF origin(box.center().x() - side / 2, box.center().y() - side / 2);

    // Each dark module gives up a margin on the sides where a light one adjoins it: ink spreads
    // on paper, a scan blurs it further into the light modules, and a scanner's threshold
    // near the paper's white then reads small light modules as dark.
    const qreal inset = kInkSpread * module;
    auto dark = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < width && (code->data[y * width + x] & 1);
    };
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!dark(x, y))
                continue;
            const QRectF cell(origin.x() + x * module, origin.y() + y * module, module, module);
            path.addRect(cell.adjusted(dark(x - 1, y) ? 0 : inset, dark(x, y - 1) ? 0 : inset,
                                       dark(x + 1, y) ? 0 : -inset, dark(x, y + 1) ? 0 : -inset));
        }
    }
    painter.save();
    painter.fillRect(QRectF(origin, QSizeF(side, side)), Qt::white);
    painter.fillPath(path, Qt::black);
    painter.restore();
    return true;
}

}  // namespace klw
