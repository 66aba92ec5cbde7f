#pragma once
// Small files that claim to be huge, made in a moment: a PNG header of any size with no
// pixels, a TIFF of many pages sharing one byte of pixels, and a PDF of many empty pages.

#include <QByteArray>
#include <QList>
#include <QtEndian>

namespace klw::test {

inline QByteArray bigEndian32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

inline quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    return bigEndian32(quint32(data.size())) + type + data + bigEndian32(crc32(type + data));
}

// A grey PNG's signature and header claiming width x height, with an empty stream of pixels.
inline QByteArray pngHeader(quint32 width, quint32 height)
{
    const QByteArray header = bigEndian32(width) + bigEndian32(height) + QByteArray("\x08\x00\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + pngChunk("IEND", {});
}

// A little-endian TIFF of `pages` uncompressed grey pages of width x height, their
// directories chained one after another, all pointing at the same single byte of pixels.
inline QByteArray tiffPages(quint32 width, quint32 height, int pages)
{
    QByteArray out("II\x2a\x00", 4);
    auto u16 = [&out](quint16 v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&out, &u16](quint32 v) {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    };
    constexpr quint32 kEntries = 8;
    constexpr quint32 kDirectoryBytes = 2 + kEntries * 12 + 4;
    const quint32 pixels = 8 + quint32(pages) * kDirectoryBytes;
    u32(8);
    for (int page = 0; page < pages; ++page) {
        u16(kEntries);
        auto entry = [&](quint16 tag, quint16 type, quint32 value) {
            u16(tag);
            u16(type);
            u32(1);
            if (type == 3) {
                u16(quint16(value));
                u16(0);
            } else {
                u32(value);
            }
        };
        entry(256, 4, width);
        entry(257, 4, height);
        entry(258, 3, 8);
        entry(259, 3, 1);
        entry(262, 3, 1);
        entry(273, 4, pixels);
        entry(278, 4, height);
        entry(279, 4, width * height);
        u32(page + 1 < pages ? quint32(out.size() + 4) : 0);
    }
    out.append('\xff');
    return out;
}

// A PDF of `pages` empty pages of width x height points, written object by object with its
// cross-reference table.
inline QByteArray pdfPages(int pages, int widthPt, int heightPt)
{
    QByteArray out("%PDF-1.4\n");
    QList<qsizetype> offsets;
    auto object = [&](const QByteArray& body) {
        offsets << out.size();
        out += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kids;
    for (int i = 0; i < pages; ++i)
        kids += QByteArray::number(3 + i) + " 0 R ";
    object("<< /Type /Pages /Count " + QByteArray::number(pages) + " /Kids [" + kids + "] >>");
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /Resources << >> /MediaBox [0 0 " +
                            QByteArray::number(widthPt) + ' ' + QByteArray::number(heightPt) + "] >>";
    for (int i = 0; i < pages; ++i)
        object(page);
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

}  // namespace klw::test
