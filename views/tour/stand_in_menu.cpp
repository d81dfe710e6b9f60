/*
 * Builds a screen of a title, a hint line and an 終わり button from a fixed layout table. The button
 * and the window's close control both go through run() to show Screen::Exit.
 */
#include "views/tour/stand_in_menu.h"

#include <QLabel>
#include <QPushButton>

namespace tolvan {

namespace {

using K = ControlKind;

const LayoutTable kLayout = {
    {"lblTitle", K::Label, "めざせ！　トルバン (５年用)", 600, 600, 8400, 735, 24},
    {"lblHint", K::Label, "練習するステージは tolvan5 --practice STAGE --player N で開きます。", 600, 2040, 8400, 495, 11},
    {"cmdEnd", K::Button, "終わり", 3840, 5400, 2055, 735, 14},
};

}  // namespace

StandInMenu::StandInMenu(ScreenContext& context) : ScreenView(context, "StandInMenu") {
    setBackground(QColor(0xff, 0xfb, 0xea));
    layout_.build(kLayout);
    layout_.widget("lblTitle")->setStyleSheet(QStringLiteral("color: #c05000; font-weight: bold;"));
    connect(layout_.button("cmdEnd"), &QPushButton::clicked, this,
            [this] { run([this] { context_.services.navigator.show(Screen::Exit); }); });
}

// Closing the window takes the same path as pressing 終わり.
bool StandInMenu::requestClose() {
    run([this] { context_.services.navigator.show(Screen::Exit); });
    return true;
}

}  // namespace tolvan
