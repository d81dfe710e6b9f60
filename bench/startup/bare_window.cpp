// The floor of the start-up measurement: a bare Qt Widgets window of the
// game's size (648 x 488 pixels, 9720 x 7320 twips) that ends after its
// first paint.

#include <QApplication>
#include <QWidget>

#include "app/first_paint_exit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(648, 488);
    tolvan::FirstPaintExit exit(&window);
    window.show();
    return QApplication::exec();
}
