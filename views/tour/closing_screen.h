#pragma once
// The closing screen: the celebration of a completed world trip. A
// firework of coloured boxes with congratulations over the world picture,
// then the player's whole record on the boxes drawn so far, its values
// appearing one a second. "戻る" returns to the main menu at any moment;
// at the end "賞状をプリント" prints or saves the certificate of the trip.

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <vector>

#include "drills/generators/random_sources.h"
#include "printouts/pdf/certificate_painter.h"
#include "tour/closing.h"
#include "ui/screen_view.h"

namespace tolvan {

// The screen's drawing surface beneath its labels: the world picture
// stretched over the whole screen (Image1) and the firework's boxes, kept in
// an image of their own so what was drawn stays. New boxes repaint only
// where they fell.
class FireworkCanvas : public QWidget {
    Q_OBJECT
public:
    FireworkCanvas(QWidget* screen, const ScreenScale& scale, const QString& programFolder);

    void setPictureShown(bool shown);
    bool pictureShown() const { return pictureShown_; }
    bool hasPicture() const { return !picture_.isNull(); }
    // Adds boxes to those drawn before.
    void drawBoxes(const std::vector<FireworkBox>& boxes);
    int boxesDrawn() const { return static_cast<int>(boxes_.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF boxRect(const FireworkBox& box) const;
    void paintBox(QPainter& painter, const FireworkBox& box) const;
    // The image of the boxes at the widget's size and pixel ratio, made
    // again from the boxes when either changed.
    void ensureLayer();

    const ScreenScale& scale_;
    QString folder_;
    QPixmap picture_;
    QImage layer_;
    std::vector<FireworkBox> boxes_;
    bool pictureShown_ = true;
};

class ClosingScreen : public ScreenViewOf<ClosingModel> {
    Q_OBJECT
public:
    explicit ClosingScreen(ScreenContext& context);

    FireworkCanvas& canvas() { return *canvas_; }

private:
    void apply() override;

    SeededRandom random_;
    PrintedCertificates certificates_{this};
    FireworkCanvas* canvas_ = nullptr;
    int drawnTick_ = 0;
};

}  // namespace tolvan
