/*
 * A placeholder main menu: a titled screen whose "終わり" button and window close button both ask the
 * navigator for the exit screen, so the program still ends through its exit sequence.
 */
#include "app/pending_menu.h"

#include <QLabel>
#include <QPushButton>

namespace tolvan {

// CancelAction gives the window a close button, and that button's request reaches runCloseAction
// below.
PendingMenu::PendingMenu(ScreenContext& context) : ScreenFrame(context, CloseControl::CancelAction) {
    setObjectName(QStringLiteral("PendingMenu"));
    setBackground(QColor(0xff, 0xfb, 0xea));
    makeLabel("lblTitle", QStringLiteral("めざせ！　トルバン (５年用)"), 600, 600, 8400, 735, 24)->setStyleSheet(
        QStringLiteral("color: #c05000; font-weight: bold;"));
    makeLabel("lblHint", QStringLiteral("練習するステージは tolvan5 --practice STAGE --player N で開きます。"), 600,
              2040, 8400, 495, 11);
    QPushButton* end = makeButton("cmdEnd", QStringLiteral("終わり"), 3840, 5400, 2055, 735, 14);
    connect(end, &QPushButton::clicked, this, [this] { context_.services.navigator.show(Screen::Exit); });
    normaliseScreen();
}

// Returning true lets the close event be accepted after the exit screen has been asked for.
bool PendingMenu::runCloseAction() {
    context_.services.navigator.show(Screen::Exit);
    return true;
}

}  // namespace tolvan
