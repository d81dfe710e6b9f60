#pragma once
// Letters drawn with an outline of a contrasting colour and no background,
// so a text on the world map reads over sea and land alike. The label's
// text colour (its palette's WindowText) fills the letters.
//
// A screen puts it in its layout table as ControlKind::OutlinedText and
// sets its outline with setOutline(); setFill() colours the letters. The
// tour's marks on a map (a city's marker, "スタート", "東京") are such
// labels, moved with showMark().

#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QStaticText>
#include <QString>

namespace tolvan {

class OutlinedLabel : public QLabel {
    Q_OBJECT
public:
    enum class Outline {
        // The text drawn round about in the outline colour, eight times:
        // glyphs from the font cache, far cheaper than stroking a path of
        // every glyph on each tick of the menu's clock.
        Around,
        // The letters' path stroked with a round pen, smoothed.
        Stroked,
    };

    OutlinedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

    void setOutline(Outline style, const QColor& colour, qreal width);
    // Colours the letters; nothing to repaint when the colour is the same.
    void setFill(const QColor& colour);
    // A mark on the map: its text, its top-left corner in pixels, and
    // whether it shows; only what changed is set again.
    void showMark(const QString& text, QPoint at, bool visible);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintAround(QPainter& p, const QString& shown);
    void paintStroked(QPainter& p, const QString& shown);

    Outline style_ = Outline::Stroked;
    QColor outline_ = Qt::white;
    qreal width_ = 1.0;
    QStaticText laidOut_;
    QFont laidOutFont_;
};

}  // namespace tolvan
