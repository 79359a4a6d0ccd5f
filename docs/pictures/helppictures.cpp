/*
 * Writes the help pages' pictures as PNG files. WithColourTable tries to build an 8-bit indexed
 * copy whose table holds each distinct colour in the order it is first met, and gives a null image
 * once a colour beyond the table's room turns up. WritePicture writes that copy when there is one,
 * and otherwise the picture as 32-bit RGB, both at the strongest compression.
 */
#include "helppictures.h"

#include <QHash>
#include <QImageWriter>
#include <stdexcept>

namespace tessaly::pictures {
namespace {

// The most entries an 8-bit index can address.
constexpr int MaxTableColours = 256;

// The picture with a colour table of exactly its colours; a null image when it has more
// colours than a table holds.
QImage WithColourTable(const QImage& picture) {
    // With one QRgb per pixel whatever the source format; RGB32 forces alpha opaque, so colours
    // differing only in alpha share one entry.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> indexOf;
    QList<QRgb> table;
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            auto found = indexOf.constFind(in[x]);
            if (found == indexOf.constEnd()) {
                // A 257th distinct colour: give up, and the caller falls back to RGB32.
                if (table.size() == MaxTableColours) {
                    return {};
                }
                // The new index is the table's size before the append, so table[found] is this
                // colour; the third new colour gets index 2.
                found = indexOf.insert(in[x], static_cast<int>(table.size()));
                table.append(in[x]);
            }
            out[x] = static_cast<uchar>(*found);
        }
    }
    indexed.setColorTable(table);
    return indexed;
}

} // namespace

void WritePicture(const QImage& picture, const QString& path) {
    const QImage indexed = WithColourTable(picture);
    QImageWriter writer(path, "png");
    writer.setQuality(0); // for PNG: the strongest compression
    if (!writer.write(indexed.isNull() ? picture.convertToFormat(QImage::Format_RGB32) : indexed)) {
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 writer.errorString().toStdString());
    }
}

} // namespace tessaly::pictures
