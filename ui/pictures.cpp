/*
 * Finds or makes the program's pictures. LoadPicture tries a PNG in the pictures folder, taking
 * the @2x file when the plain one has fewer pixels than the display needs, then an SVG through
 * QIcon, and last draws the picture itself; PictureName gives the file name it looks for.
 * LoadScreenPicture reads a BMP of the program folder, or its @2x version, through the in-memory
 * palette reader and falls back to Qt's BMP reader. The PNG, BMP and drawn pictures are made at
 * size times the device pixel ratio and marked with that ratio, so they paint at the logical size.
 */
#include "ui/pictures.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <memory>

#include "ui/palette_bitmap.h"

namespace tolvan {

const char* PictureName(Picture picture) {
    switch (picture) {
        case Picture::ArrowRight: return "switch_right";
        case Picture::ArrowLeft: return "switch_left";
        case Picture::FieldMarker: return "marker";
        case Picture::Calculator: return "calculator";
        case Picture::RightIcon: return "right";
        case Picture::WrongIcon: return "wrong";
        case Picture::HandRight: return "hand_right";
        case Picture::HandLeft: return "hand_left";
        case Picture::MoveAnswer: return "move_answer";
        case Picture::PaperArrowUp: return "arrow_up";
        case Picture::PaperArrowDown: return "arrow_down";
        case Picture::PaperArrowLeft: return "arrow_left";
        case Picture::PaperArrowRight: return "arrow_right";
        case Picture::PlaneRight: return "plane_right";
        case Picture::PlaneLeft: return "plane_left";
        case Picture::SoundOn: return "sound_on";
        case Picture::SoundOff: return "sound_off";
    }
    return "";
}

namespace {

// A reader of one of the formats Qt reads itself. Told the format and not to
// guess, it goes straight to the built-in reader: guessing would first load
// every image format plugin (GIF, ICO, JPEG, SVG and the SVG module) just to
// ask whether they read it, which the first screen would wait for.
template <class Source>
std::unique_ptr<QImageReader> BuiltInReader(Source source, const char* format) {
    // Source is a file path or a device; LoadScreenPicture passes a QBuffer over bytes it has
    // already read. The reader is handed out by unique_ptr, so a caller can use it for one call
    // and drop it.
    auto reader = std::make_unique<QImageReader>(source, format);
    reader->setAutoDetectImageFormat(false);
    return reader;
}

// A missing or unreadable file gives an empty array, which PaletteBitmapSize treats as not a BMP,
// so LoadScreenPicture returns a null pixmap for it.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A PNG read straight at the size it is shown, from its twice-size version
// when the display needs more pixels than the plain one has. (Reading it
// through QIcon would first look for icon engine plugins, which costs the
// first screen several milliseconds.)
QPixmap ReadPng(const QString& base, QSize size) {
    // With no QGuiApplication the ratio is 1. The device size is size times ratio, rounded: 32 x
    // 32 shown at ratio 1.5 needs 48 x 48 pixels.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QSize device = size * ratio;
    QString file = base + QStringLiteral(".png");
    // The plain file must exist for any PNG to be used: a lone @2x file is passed over and
    // LoadPicture goes on to the SVG.
    if (!QFileInfo::exists(file)) return {};
    const QString twice = base + QStringLiteral("@2x.png");
    // QImageReader::size() gives the size without decoding the pixels, so choosing between the two
    // files costs only a header read.
    const QSize own = BuiltInReader(file, "png")->size();
    // Either side too small is enough: a 40 x 40 file shown at 40 x 40 with ratio 1.5 (60 x 60
    // pixels) takes the @2x file when it exists and keeps the plain one otherwise.
    if ((own.width() < device.width() || own.height() < device.height()) && QFileInfo::exists(twice)) file = twice;
    QImage image = BuiltInReader(file, "png")->read();
    // A file that fails to decode gives a null pixmap, so LoadPicture tries the SVG and then its
    // own drawing.
    if (image.isNull()) return {};
    // The pictures are palette PNGs: scale them in full colour.
    if (image.size() != device)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                    .scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The image now has exactly the device size, stretched without keeping its shape; with the
    // ratio set, 64 x 64 pixels at ratio 2 paint as 32 x 32.
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace

QPixmap LoadScreenPicture(const QString& programFolder, const QString& name, QSize size, qreal ratio) {
    const QSize device = size * ratio;
    const QString base = programFolder + QLatin1Char('/') + name;
    QByteArray bytes = ReadAll(base + QStringLiteral(".bmp"));
    const QSize own = PaletteBitmapSize(bytes);
    // The ratio comes from the caller, not the application. Without a readable plain BMP the
    // result is null, and the @2x file is never read.
    if (own.isEmpty()) return {};
    // The twice-size bytes replace the plain ones only when their header parses; otherwise the
    // plain picture is scaled up.
    if (own.width() < device.width() || own.height() < device.height())
        if (QByteArray larger = ReadAll(base + QStringLiteral("@2x.bmp")); !PaletteBitmapSize(larger).isEmpty())
            bytes = std::move(larger);
    QImage image = ReadPaletteBitmap(bytes);
    if (image.isNull()) {
        // Some other kind of BMP: Qt's own reader.
        QBuffer buffer(&bytes);
        // The reader is declared after the buffer, so it is destroyed first, while the device it
        // points at still exists.
        const std::unique_ptr<QImageReader> reader = BuiltInReader(&buffer, "bmp");
        image = reader->read();
    }
    if (image.isNull()) return {};
    // A 640 x 480 picture shown at 640 x 480 with ratio 1.25 is scaled to 800 x 600 pixels.
    if (image.size() != device) image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// Each source is tried only when the one before gave nothing, so the SVG and QIcon are touched
// only when no PNG is usable.
QPixmap LoadPicture(const QString& programFolder, Picture picture, QSize size) {
    const QString base = programFolder + QStringLiteral("/pictures/") + QString::fromLatin1(PictureName(picture));
    if (QPixmap png = ReadPng(base, size); !png.isNull()) return png;
    const QString svg = base + QStringLiteral(".svg");
    if (QFileInfo::exists(svg)) {
        // QIcon renders the SVG at the logical size itself; the result is not scaled or given a
        // ratio here.
        const QPixmap loaded = QIcon(svg).pixmap(size);
        if (!loaded.isNull()) return loaded;
    }
    return DrawPicture(picture, size);
}

namespace {

// Points are fractions of the button: the shaft runs from 8% to 58% of the width between 36% and
// 64% of the height, and the head reaches 92% at mid-height. The left arrow maps x to w - x, so
// the tip at 0.92 w lands at 0.08 w.
void DrawArrow(QPainter& p, QSizeF s, bool right) {
    // A fat rounded arrow across the button.
    const double w = s.width(), h = s.height();
    QPainterPath path;
    path.moveTo(0.08 * w, 0.36 * h);
    path.lineTo(0.58 * w, 0.36 * h);
    path.lineTo(0.58 * w, 0.12 * h);
    path.lineTo(0.92 * w, 0.5 * h);
    path.lineTo(0.58 * w, 0.88 * h);
    path.lineTo(0.58 * w, 0.64 * h);
    path.lineTo(0.08 * w, 0.64 * h);
    path.closeSubpath();
    if (!right) {
        QTransform mirror;
        mirror.translate(w, 0);
        mirror.scale(-1, 1);
        path = mirror.map(path);
    }
    p.setPen(QPen(QColor(0xb3, 0x4a, 0x00), std::max(1.0, h * 0.06), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xff, 0x99, 0x22));
    p.drawPath(path);
}

void DrawMarker(QPainter& p, QSizeF s) {
    // An upward triangle pointing at the field above it.
    const double w = s.width(), h = s.height();
    QPainterPath path;
    path.moveTo(0.5 * w, 0.08 * h);
    path.lineTo(0.9 * w, 0.92 * h);
    path.lineTo(0.1 * w, 0.92 * h);
    path.closeSubpath();
    p.setPen(QPen(QColor(0xa0, 0x10, 0x10), std::max(1.0, h * 0.07), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xe8, 0x30, 0x30));
    p.drawPath(path);
}

// Three rows of three keys, each 13% of the width with a step of 16.5%: the columns start at 27%,
// 43.5% and 60% and the last ends at 73%, inside the body's 18% to 82%. The bottom-right key is
// orange.
void DrawCalculator(QPainter& p, QSizeF s) {
    const double w = s.width(), h = s.height();
    const QRectF body(0.18 * w, 0.06 * h, 0.64 * w, 0.88 * h);
    p.setPen(QPen(QColor(0x33, 0x44, 0x55), std::max(1.0, w * 0.04)));
    p.setBrush(QColor(0x7a, 0x8c, 0x9e));
    p.drawRoundedRect(body, 0.08 * w, 0.08 * w);
    p.setBrush(QColor(0xd8, 0xf0, 0xd0));
    p.drawRect(QRectF(0.26 * w, 0.14 * h, 0.48 * w, 0.2 * h));
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            p.setBrush(row == 2 && col == 2 ? QColor(0xff, 0x99, 0x22) : QColor(0xf4, 0xf4, 0xf4));
            p.drawRoundedRect(QRectF((0.27 + col * 0.165) * w, (0.42 + row * 0.165) * h, 0.13 * w, 0.12 * h),
                              0.02 * w, 0.02 * w);
        }
    }
}

void DrawFace(QPainter& p, QSizeF s, bool happy) {
    const double w = s.width(), h = s.height();
    const double line = std::max(1.0, w * 0.06);
    const QRectF face(0.06 * w, 0.06 * h, 0.88 * w, 0.88 * h);
    if (happy) {
        p.setPen(QPen(QColor(0xd0, 0x70, 0x00), line));
        p.setBrush(QColor(0xff, 0xd8, 0x3a));
        p.drawEllipse(face);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x40, 0x28, 0x10));
        p.drawEllipse(QRectF(0.3 * w, 0.3 * h, 0.11 * w, 0.15 * h));
        p.drawEllipse(QRectF(0.59 * w, 0.3 * h, 0.11 * w, 0.15 * h));
        p.setPen(QPen(QColor(0x40, 0x28, 0x10), line, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree, counted counter-clockwise from three o'clock: 200
        // to 340 degrees is the lower part of the ellipse, a smile.
        p.drawArc(QRectF(0.26 * w, 0.3 * h, 0.48 * w, 0.42 * h), 200 * 16, 140 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xff, 0x90, 0x90, 160));
        p.drawEllipse(QRectF(0.16 * w, 0.5 * h, 0.14 * w, 0.1 * h));
        p.drawEllipse(QRectF(0.7 * w, 0.5 * h, 0.14 * w, 0.1 * h));
    } else {
        p.setPen(QPen(QColor(0x30, 0x50, 0x90), line));
        p.setBrush(QColor(0xd6, 0xe4, 0xf8));
        p.drawEllipse(face);
        p.setPen(QPen(QColor(0xd0, 0x20, 0x30), w * 0.13, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0.3 * w, 0.3 * h), QPointF(0.7 * w, 0.7 * h));
        p.drawLine(QPointF(0.7 * w, 0.3 * h), QPointF(0.3 * w, 0.7 * h));
    }
}

// A fist with its forefinger stretched out, pointing right (or left).
void DrawHand(QPainter& p, QSizeF s, bool right) {
    const double w = s.width(), h = s.height();
    // save() and restore() keep the mirror off the caller's painter; DrawMoveAnswer goes on
    // drawing after this with the painter as it was.
    p.save();
    if (!right) {
        p.translate(w, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(QColor(0x2e, 0x4a, 0x6b), std::max(1.0, h * 0.06), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0x5b, 0x9b, 0xd5));
    p.drawRoundedRect(QRectF(0.04 * w, 0.3 * h, 0.16 * w, 0.44 * h), 0.04 * w, 0.04 * w);   // the cuff
    p.setBrush(QColor(0xff, 0xd9, 0xb8));
    p.drawRoundedRect(QRectF(0.2 * w, 0.26 * h, 0.42 * w, 0.52 * h), 0.12 * w, 0.12 * w);   // the fist
    p.drawRoundedRect(QRectF(0.5 * w, 0.28 * h, 0.46 * w, 0.16 * h), 0.08 * h, 0.08 * h);  // the forefinger
    p.setBrush(Qt::NoBrush);
    for (double y : {0.52, 0.64}) p.drawLine(QPointF(0.38 * w, y * h), QPointF(0.58 * w, y * h));
    p.restore();
}

// The arrow turned about the middle of a square inside the picture.
void DrawTurnedArrow(QPainter& p, QSizeF s, double degrees) {
    // The arrow is drawn in a square of the shorter side centred on the picture; positive degrees
    // turn clockwise on screen, so 90 points down and -90 up. A 40 x 30 picture gets a 30 x 30
    // arrow from x 5 to 35.
    const double side = std::min(s.width(), s.height());
    p.save();
    p.translate(s.width() / 2, s.height() / 2);
    p.rotate(degrees);
    p.translate(-side / 2, -side / 2);
    DrawArrow(p, QSizeF(side, side), true);
    p.restore();
}

// The hand under a curved arrow: the hand moves on to the next field.
void DrawMoveAnswer(QPainter& p, QSizeF s) {
    const double w = s.width(), h = s.height();
    p.save();
    // The hand is shrunk to 80% of the width and 66% of the height and moved down by 34%, so its
    // fist, 26% to 78% high in its own frame, lands at about 51% to 85%, leaving room above for
    // the curved arrow.
    p.translate(0, 0.34 * h);
    p.scale(0.8, 0.66);
    DrawHand(p, s, true);
    p.restore();
    QPainterPath arc;
    arc.moveTo(0.16 * w, 0.36 * h);
    arc.cubicTo(0.16 * w, 0.06 * h, 0.7 * w, 0.02 * h, 0.76 * w, 0.3 * h);
    p.setPen(QPen(QColor(0xe0, 0x7a, 0x10), std::max(1.0, h * 0.08), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    QPainterPath head;
    head.moveTo(0.62 * w, 0.26 * h);
    head.lineTo(0.9 * w, 0.24 * h);
    head.lineTo(0.78 * w, 0.46 * h);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe0, 0x7a, 0x10));
    p.drawPath(head);
}

// A side view of a small plane, nose to the right unless mirrored.
void DrawPlane(QPainter& p, QSizeF s, bool right) {
    const double w = s.width(), h = s.height();
    // The mirror maps x to w - x, as in DrawHand, but without save() and restore(), so it stays on
    // the painter for the rest of this drawing.
    if (!right) {
        p.translate(w, 0);
        p.scale(-1, 1);
    }
    const QColor outline(0x24, 0x44, 0x6e);
    p.setPen(QPen(outline, std::max(1.0, h * 0.03), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tail;
    tail.moveTo(0.11 * w, 0.47 * h);
    tail.lineTo(0.06 * w, 0.2 * h);
    tail.lineTo(0.17 * w, 0.2 * h);
    tail.lineTo(0.34 * w, 0.44 * h);
    tail.closeSubpath();
    // Tail, then body, then wing: each is painted over the one before, so the body covers the
    // tail's root and the wing lies on the body.
    p.setBrush(QColor(0xef, 0x5a, 0x4c));
    p.drawPath(tail);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0.1 * w, 0.48 * h, 0.86 * w, 0.18 * h), 0.09 * h, 0.09 * h);
    QPainterPath wing;
    wing.moveTo(0.42 * w, 0.56 * h);
    wing.lineTo(0.62 * w, 0.56 * h);
    wing.lineTo(0.47 * w, 0.85 * h);
    wing.lineTo(0.36 * w, 0.85 * h);
    wing.closeSubpath();
    p.setBrush(QColor(0x4a, 0x90, 0xd9));
    p.drawPath(wing);
}

// A loudspeaker with sound waves, or crossed out in red when silent.
void DrawSpeaker(QPainter& p, QSizeF s, bool on) {
    const double w = s.width(), h = s.height();
    const QColor outline(0x24, 0x44, 0x6e);
    p.setPen(QPen(outline, std::max(1.0, h * 0.05), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath speaker;
    speaker.moveTo(0.1 * w, 0.38 * h);
    speaker.lineTo(0.26 * w, 0.38 * h);
    speaker.lineTo(0.48 * w, 0.16 * h);
    speaker.lineTo(0.48 * w, 0.84 * h);
    speaker.lineTo(0.26 * w, 0.62 * h);
    speaker.lineTo(0.1 * w, 0.62 * h);
    speaker.closeSubpath();
    p.setBrush(QColor(0x4a, 0x90, 0xd9));
    p.drawPath(speaker);
    p.setBrush(Qt::NoBrush);
    if (on) {
        p.setPen(QPen(QColor(0xff, 0x99, 0x22), std::max(1.0, h * 0.07), Qt::SolidLine, Qt::RoundCap));
        // Two wave arcs centred on the picture's middle, with radii of 16% and 30% of the size,
        // each from -45 to +45 degrees, the right-hand quarter.
        for (const double r : {0.16, 0.3}) {
            const QRectF arc(0.5 * w - r * w, 0.5 * h - r * h, 2 * r * w, 2 * r * h);
            p.drawArc(arc, -45 * 16, 90 * 16);
        }
    } else {
        p.setPen(QPen(QColor(0xe8, 0x30, 0x30), std::max(1.0, h * 0.08), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0.6 * w, 0.34 * h), QPointF(0.9 * w, 0.66 * h));
        p.drawLine(QPointF(0.9 * w, 0.34 * h), QPointF(0.6 * w, 0.66 * h));
    }
}

}  // namespace

QPixmap DrawPicture(Picture picture, QSize size) {
    // Drawn at the display's own pixels, so it stays sharp when scaled up.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pixmap has the device's pixels, but with its ratio set before painting, the drawing
    // functions work in logical units: size 32 at ratio 2 is a 64-pixel pixmap drawn as 32 x 32.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF s(size);
    switch (picture) {
        case Picture::ArrowRight: DrawArrow(p, s, true); break;
        case Picture::ArrowLeft: DrawArrow(p, s, false); break;
        case Picture::FieldMarker: DrawMarker(p, s); break;
        case Picture::Calculator: DrawCalculator(p, s); break;
        case Picture::RightIcon: DrawFace(p, s, true); break;
        case Picture::WrongIcon: DrawFace(p, s, false); break;
        case Picture::HandRight: DrawHand(p, s, true); break;
        case Picture::HandLeft: DrawHand(p, s, false); break;
        case Picture::MoveAnswer: DrawMoveAnswer(p, s); break;
        case Picture::PaperArrowUp: DrawTurnedArrow(p, s, -90); break;
        case Picture::PaperArrowDown: DrawTurnedArrow(p, s, 90); break;
        case Picture::PaperArrowLeft: DrawTurnedArrow(p, s, 180); break;
        case Picture::PaperArrowRight: DrawTurnedArrow(p, s, 0); break;
        case Picture::PlaneRight: DrawPlane(p, s, true); break;
        case Picture::PlaneLeft: DrawPlane(p, s, false); break;
        case Picture::SoundOn: DrawSpeaker(p, s, true); break;
        case Picture::SoundOff: DrawSpeaker(p, s, false); break;
    }
    return pixmap;
}

}  // namespace tolvan
