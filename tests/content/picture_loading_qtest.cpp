// The screens' pictures as the program loads them: a picture file is shown
// as drawn (not replaced by the program's own drawing), the screen-sized
// pictures come at the size asked and from their twice-size files on a
// dense display, a picture without a file is the program's own drawing, and
// none of it loads Qt's image format plugins (they would cost the first
// screen several milliseconds).

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QtTest>

#include "ui/pictures.h"
#include "support/build_paths.h"

using namespace tolvan;

namespace {

const QString kProgram = QString::fromUtf8(TOLVAN_PROGRAM_DIR);

QImage Pixels(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }
QImage FilePixels(const QString& name) {
    return QImage(kProgram + QLatin1Char('/') + name).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool ImageFormatPluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("imageformats");
}

}  // namespace

class PictureLoadingTest : public QObject {
    Q_OBJECT

private slots:
    void picturesAreReadFromTheirFilesWithoutFormatPlugins() {
        QVERIFY(!ImageFormatPluginLoaded());
        const QPixmap plane = LoadPicture(kProgram, Picture::PlaneRight, QSize(32, 32));
        const QPixmap map = LoadScreenPicture(kProgram, QStringLiteral("world5"), QSize(656, 387), 1.0);
        // Drawn twice as large: the twice-size file, at the display's pixels.
        const QPixmap dense = LoadScreenPicture(kProgram, QStringLiteral("world5"), QSize(656, 387), 2.0);
        QVERIFY(LoadScreenPicture(kProgram, QStringLiteral("no-such-picture"), QSize(10, 10), 1.0).isNull());
        QVERIFY(!ImageFormatPluginLoaded());

        // What the files hold (read here as any program would, plugins and all).
        QCOMPARE(plane.size(), QSize(32, 32));
        QCOMPARE(Pixels(plane), FilePixels(QStringLiteral("pictures/plane_right.png")));
        QVERIFY(Pixels(plane) != Pixels(DrawPicture(Picture::PlaneRight, QSize(32, 32))));
        QCOMPARE(Pixels(map), FilePixels(QStringLiteral("world5.bmp")));
        QCOMPARE(dense.devicePixelRatio(), 2.0);
        QCOMPARE(Pixels(dense), FilePixels(QStringLiteral("world5@2x.bmp")));
    }

    void aPictureWithoutAFileIsTheProgramsOwnDrawing() {
        const QPixmap on = LoadPicture(kProgram, Picture::SoundOn, QSize(24, 24));
        const QPixmap off = LoadPicture(kProgram, Picture::SoundOff, QSize(24, 24));
        QCOMPARE(Pixels(on), Pixels(DrawPicture(Picture::SoundOn, QSize(24, 24))));
        QVERIFY(Pixels(on) != Pixels(off));
    }
};

QTEST_MAIN(PictureLoadingTest)
#include "picture_loading_qtest.moc"
