// The reader of the screen-sized pictures against Qt's own BMP reader: the
// same pixels for plain and run-length coded 8-bit pictures (odd widths,
// top-down rows, moves, odd copies), nothing for kinds it leaves to Qt, and
// no crash and no picture from a file cut short anywhere.

#include <QBuffer>
#include <QImageReader>
#include <QtTest>

#include <cstdint>

#include "ui/palette_bitmap.h"

using namespace tolvan;

namespace {

void Put16(QByteArray& b, int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
void Put32(QByteArray& b, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) b.append(char((v >> (8 * k)) & 0xFF));
}

// A BMP of 8-bit indices with a three-colour palette around `data`.
QByteArray Bitmap(int width, int height, std::uint32_t compression, const QByteArray& data) {
    QByteArray b("BM");
    const std::uint32_t offset = 14 + 40 + 3 * 4;
    Put32(b, offset + data.size());
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(width));
    Put32(b, static_cast<std::uint32_t>(height));
    Put16(b, 1);
    Put16(b, 8);
    Put32(b, compression);
    Put32(b, data.size());
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 3);
    Put32(b, 3);
    for (QRgb c : {qRgb(10, 20, 30), qRgb(200, 0, 0), qRgb(0, 150, 250)})
        Put32(b, static_cast<std::uint32_t>(qBlue(c) | qGreen(c) << 8 | qRed(c) << 16));
    return b + data;
}

QImage QtReads(QByteArray bytes) {
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "bmp");
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) b.append(char(v));
    return b;
}

}  // namespace

class PaletteBitmapTest : public QObject {
    Q_OBJECT

private slots:
    void readsAsQtDoes_data() {
        QTest::addColumn<QByteArray>("bitmap");
        // 3 x 2, rows padded to four bytes, bottom row first.
        QTest::newRow("plain, odd width") << Bitmap(3, 2, 0, Bytes({0, 1, 2, 0, 2, 2, 1, 0}));
        QTest::newRow("plain, top down") << Bitmap(3, -2, 0, Bytes({0, 1, 2, 0, 2, 2, 1, 0}));
        // 5 x 3: runs, an odd and an even absolute copy (the odd one padded),
        // the ends of the lines and of the picture.
        QTest::newRow("run-length coded")
            << Bitmap(5, 3, 1, Bytes({2, 1, 0, 3, 2, 0, 1, 0, 0, 0, 5, 0, 0, 0, 1, 2, 0, 4, 1, 1, 2, 0, 0, 1}));
    }
    void readsAsQtDoes() {
        QFETCH(QByteArray, bitmap);
        const QImage ours = ReadPaletteBitmap(bitmap);
        QVERIFY(!ours.isNull());
        QCOMPARE(ours.format(), QImage::Format_RGB32);
        QCOMPARE(PaletteBitmapSize(bitmap), ours.size());
        QCOMPARE(ours, QtReads(bitmap));
    }

    void otherKindsAreLeftToQt() {
        QImage colour(4, 4, QImage::Format_RGB32);
        colour.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(colour.save(&buffer, "BMP"));
        QCOMPARE(PaletteBitmapSize(bytes), QSize(4, 4));
        QVERIFY(ReadPaletteBitmap(bytes).isNull());
        QVERIFY(ReadPaletteBitmap("GIF89a").isNull());
        QVERIFY(PaletteBitmapSize("").isEmpty());
    }

    void aFileCutShortAnywhereGivesNoPicture() {
        const QByteArray whole =
            Bitmap(5, 3, 1, Bytes({2, 1, 0, 3, 2, 0, 1, 0, 0, 0, 5, 0, 0, 0, 1, 2, 0, 4, 1, 1, 2, 0, 0, 1}));
        for (int length = 0; length < whole.size(); ++length)
            QVERIFY2(ReadPaletteBitmap(whole.left(length)).isNull(), qPrintable(QString::number(length)));
        // Runs past the end of a line or moves off the picture are damage too.
        QVERIFY(ReadPaletteBitmap(Bitmap(5, 3, 1, Bytes({6, 1, 0, 1}))).isNull());
        QVERIFY(ReadPaletteBitmap(Bitmap(5, 3, 1, Bytes({0, 2, 9, 9, 0, 1}))).isNull());
    }
};

QTEST_GUILESS_MAIN(PaletteBitmapTest)
#include "palette_bitmap_qtest.moc"
