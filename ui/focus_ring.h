#pragma once
// The focused control's ring: a thick orange frame just outside whichever
// control has the keyboard focus, on every screen, paper and message box,
// so a pupil playing with the keyboard sees at once where they are. There
// is one ring for the whole program; it follows the focus, takes no clicks
// and draws nothing on any other control. A screen that took the focus
// itself (to take keys for a cursor of its own) gets no ring.

#include <QFocusFrame>

namespace tolvan {

class FocusRing : public QFocusFrame {
    Q_OBJECT
public:
    // Starts the ring following the focus; later calls do nothing.
    static void Install();
    // The ring around the focused control, while one is shown.
    static FocusRing* Current();

    static QColor colour();
    // Pixels the ring stands out around its control, and its thickness.
    static constexpr int kMargin = 5;
    static constexpr int kThickness = 5;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FocusRing();
};

}  // namespace tolvan
