// The delivered pictures as Qt loads them: each one readable, at the size its
// control shows, with a twin at twice the size for high-density displays;
// and the tour's cities on the land of the map picture they are drawn over.

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include "core/files/data_files.h"
#include "core/state/program_state.h"
#include "support/build_paths.h"

namespace {

struct Picture {
    const char* file;
    int width;
    int height;
    const char* format;
};

// Sizes in pixels at 96 dpi (15 twips a pixel).
const Picture kPictures[] = {
    {"world5.bmp", 656, 387, "bmp"},                 // 9840 x 5805 twips
    {"back.bmp", 648, 488, "bmp"},                   // the whole screen
    {"pictures/plane_right.png", 32, 32, "png"},     // 480 x 480 twips
    {"pictures/plane_left.png", 32, 32, "png"},
    {"pictures/right.png", 33, 33, "png"},           // 495 x 495 twips
    {"pictures/wrong.png", 33, 33, "png"},
    {"pictures/marker.png", 32, 24, "png"},
    {"pictures/point_marker.png", 16, 16, "png"},
    {"pictures/hand_right.png", 32, 32, "png"},
    {"pictures/hand_left.png", 32, 32, "png"},
    {"pictures/move_answer.png", 32, 32, "png"},
    {"pictures/arrow_up.png", 32, 32, "png"},
    {"pictures/arrow_down.png", 32, 32, "png"},
    {"pictures/arrow_left.png", 32, 32, "png"},
    {"pictures/arrow_right.png", 32, 32, "png"},
    {"pictures/point_left.png", 32, 32, "png"},
    {"pictures/point_right.png", 32, 32, "png"},
    {"pictures/switch_right.png", 64, 24, "png"},
    {"pictures/switch_left.png", 64, 24, "png"},
    {"pictures/calculator.png", 32, 32, "png"},
};

QString ProgramFile(const QString& name) { return QDir(QString::fromUtf8(TOLVAN_PROGRAM_DIR)).filePath(name); }

QString Twin(const QString& file) {
    const int dot = file.lastIndexOf('.');
    return file.left(dot) + QStringLiteral("@2x") + file.mid(dot);
}

// The map's sea, and the sea under the faint equator line.
bool IsSea(QRgb c) {
    auto near = [c](int r, int g, int b) {
        return std::abs(qRed(c) - r) + std::abs(qGreen(c) - g) + std::abs(qBlue(c) - b) < 30;
    };
    return near(0xa6, 0xd8, 0xf4) || near(0xd7, 0xed, 0xfa);
}

// Whether any pixel within `radius` of (x, y) is land or coast.
bool LandNear(const QImage& map, int x, int y, int radius) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (map.valid(p) && !IsSea(map.pixel(p))) return true;
        }
    }
    return false;
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureLoadsAtItsSizeWithATwiceAsLargeTwin_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");
        for (const Picture& p : kPictures) {
            QTest::newRow(p.file) << QString::fromLatin1(p.file) << QSize(p.width, p.height) << QByteArray(p.format);
        }
    }

    void everyPictureLoadsAtItsSizeWithATwiceAsLargeTwin() {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        for (const auto& [name, expected] : {std::pair{file, size}, std::pair{Twin(file), size * 2}}) {
            QImageReader reader(ProgramFile(name));
            // The program loads world5.bmp and back.bmp by name: they must really be BMP.
            QCOMPARE(reader.format(), format);
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(name + ": " + reader.errorString()));
            QCOMPARE(image.size(), expected);
        }
    }

    void citiesLieOnTheLandTheMapShows() {
        QTemporaryDir records;
        tolvan::ProgramState state;
        state.AppPath = TOLVAN_PROGRAM_DIR;
        state.RecordPath = records.path().toStdString();
        QVERIFY(tolvan::LoadDataFiles(state).ok());
        // Coastal cities may sit on the sea's edge: allow about 40 km.
        const struct {
            const char* file;
            double pixelsPerTwip;
            int radius;
        } maps[] = {{"world5.bmp", 1.0 / 15, 2}, {"world5@2x.bmp", 2.0 / 15, 4}};
        for (const auto& m : maps) {
            const QImage map(ProgramFile(m.file));
            QVERIFY(!map.isNull());
            for (int k = 1; k <= 86; ++k) {
                const tolvan::CityRecord& c = state.Cities[static_cast<std::size_t>(k)];
                const int x = static_cast<int>(c.MapX * m.pixelsPerTwip);
                const int y = static_cast<int>(c.MapY * m.pixelsPerTwip);
                QVERIFY2(LandNear(map, x, y, m.radius),
                         qPrintable(QStringLiteral("%1: city %2 %3 at (%4, %5) is at sea")
                                        .arg(m.file).arg(k).arg(QString::fromStdString(c.CityName)).arg(x).arg(y)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(PicturesTest)
#include "pictures_qtest.moc"
