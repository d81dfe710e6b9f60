#pragma once
// The screen-sized pictures (world5.bmp, back.bmp) are 8-bit palette BMPs,
// plain or run-length coded. Qt's BMP reader takes them a byte at a time
// through its device and then converts them to full colour; this one reads
// the bytes in memory straight into a full-colour image, which the first
// menu would otherwise wait several milliseconds for.

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace tolvan {

// The picture's width and height from its header; an empty size when the
// bytes are not a BMP.
QSize PaletteBitmapSize(const QByteArray& bytes);

// The picture in QImage::Format_RGB32, or a null image when the bytes are
// not an 8-bit palette BMP (plain or RLE8) or are damaged in any way; the
// caller then hands them to Qt's reader.
QImage ReadPaletteBitmap(const QByteArray& bytes);

}  // namespace tolvan
