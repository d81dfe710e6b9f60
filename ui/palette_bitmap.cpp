/*
 * Reads 8-bit palette BMP files, plain or run-length coded (RLE8), into RGB32 images. ReadHeader
 * checks the "BM" signature and the size limits and fills a Header. Both PaletteBitmapSize and
 * ReadPaletteBitmap use it. Every failure gives an empty size or a null image rather than a
 * partial picture.
 */
#include "ui/palette_bitmap.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace tolvan {
namespace {

constexpr int kFileHeader = 14;
constexpr int kInfoHeader = 40;   // BITMAPINFOHEADER; later headers start with it
constexpr std::uint32_t kPlain = 0, kRunLength8 = 1;

// Little-endian. The caller keeps at+4 within the data; ReadHeader's 54-byte minimum covers every
// field it reads, the last at offset 46.
std::uint32_t Read32(const QByteArray& b, int at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
int Read16(const QByteArray& b, int at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return p[0] | p[1] << 8;
}

struct Header {
    int width = 0, height = 0;   // height as stored: negative runs top down
    int bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t dataOffset = 0;
    int infoSize = 0;
    int colours = 0;
};

bool ReadHeader(const QByteArray& b, Header& h) {
    if (b.size() < kFileHeader + kInfoHeader || b[0] != 'B' || b[1] != 'M') return false;
    h.dataOffset = Read32(b, 10);
    h.infoSize = static_cast<int>(Read32(b, 14));
    h.width = static_cast<std::int32_t>(Read32(b, 18));
    h.height = static_cast<std::int32_t>(Read32(b, 22));
    h.bits = Read16(b, 28);
    h.compression = Read32(b, 30);
    const std::uint32_t used = Read32(b, 46);
    // A used count of 0 means a full table of 256 colours; larger counts are capped at 256, so the
    // palette vector below is never indexed past its end.
    h.colours = used == 0 ? 256 : static_cast<int>(std::min<std::uint32_t>(used, 256));
    return h.infoSize >= kInfoHeader && h.infoSize < b.size() && h.width > 0 && h.width <= 16384 &&
           h.height != 0 && std::abs(h.height) <= 16384;
}

}  // namespace

QSize PaletteBitmapSize(const QByteArray& bytes) {
    Header h;
    if (!ReadHeader(bytes, h)) return {};
    return {h.width, std::abs(h.height)};
}

QImage ReadPaletteBitmap(const QByteArray& b) {
    Header h;
    if (!ReadHeader(b, h) || h.bits != 8 || (h.compression != kPlain && h.compression != kRunLength8)) return {};
    // The palette follows the info header, whatever that header's size. Each entry is four bytes
    // in the order blue, green, red, reserved.
    const int paletteAt = kFileHeader + h.infoSize;
    if (paletteAt + 4 * h.colours > b.size() || h.dataOffset > static_cast<std::uint32_t>(b.size())) return {};
    // Indices beyond the colours read come out black.
    std::vector<QRgb> palette(256, qRgb(0, 0, 0));
    for (int k = 0; k < h.colours; ++k) {
        const int at = paletteAt + 4 * k;
        palette[static_cast<std::size_t>(k)] =
            qRgb(static_cast<unsigned char>(b[at + 2]), static_cast<unsigned char>(b[at + 1]),
                 static_cast<unsigned char>(b[at]));
    }
    const int width = h.width, height = std::abs(h.height);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return {};
    // Pixels skipped by a delta or an early end of line keep colour 0.
    image.fill(palette[0]);
    const bool bottomUp = h.height > 0;
    auto line = [&](int row) {
        return reinterpret_cast<QRgb*>(image.scanLine(bottomUp ? height - 1 - row : row));
    };
    const auto* data = reinterpret_cast<const unsigned char*>(b.constData());
    const long long end = b.size();
    long long at = h.dataOffset;

    if (h.compression == kPlain) {
        // Rows are padded to four bytes, so a width of 5 gives a stride of 8.
        const long long stride = (width + 3) / 4 * 4;
        // The whole pixel block must fit in the data before any row is read.
        if (at + stride * height > end) return {};
        for (int row = 0; row < height; ++row, at += stride) {
            QRgb* out = line(row);
            for (int x = 0; x < width; ++x) out[x] = palette[data[at + x]];
        }
        return image;
    }

    // Run-length coded: (count, index) runs, or 0 and an escape: 0 ends the
    // line, 1 the picture, 2 moves by (dx, dy), n >= 3 copies n indices
    // padded to an even length.
    int x = 0, row = 0;
    while (at + 1 < end) {
        const int count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) {
            // A run past the line's width or below the last row rejects the whole picture.
            if (row >= height || x + count > width) return {};
            QRgb* out = line(row);
            for (int k = 0; k < count; ++k) out[x++] = palette[static_cast<std::size_t>(value)];
        } else if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            return image;
        } else if (value == 2) {
            // A delta needs two more bytes, dx and dy.
            if (at + 1 >= end) return {};
            x += data[at];
            row += data[at + 1];
            at += 2;
            // x equal to the width, or row equal to the height, passes here; the next run's own
            // check rejects any write there.
            if (x > width || row > height) return {};
        } else {
            if (row >= height || x + value > width || at + value > end) return {};
            QRgb* out = line(row);
            for (int k = 0; k < value; ++k) out[x++] = palette[data[at + k]];
            // Absolute runs are padded to an even length: 3 indices take 4 bytes.
            at += value + (value & 1);
        }
    }
    // Bytes ran out before the end mark: a damaged file.
    return {};
}

}  // namespace tolvan
