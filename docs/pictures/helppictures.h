#pragma once

#include <QImage>
#include <QString>

namespace tessaly::pictures {

// Writes a picture as a PNG file at the strongest compression, with a colour table when
// the picture has no more than 256 colours (which loses nothing). Throws
// std::runtime_error when the file cannot be written.
void WritePicture(const QImage& picture, const QString& path);

} // namespace tessaly::pictures
