/*
 * Builds the player selection screen from its layout rows, ties the name options and the three
 * buttons to PlayerSelectionModel, and copies the model's view onto the options in apply().
 * Turning an option on runs model().choose with its index. apply() then sets each option's name,
 * its visibility and the checked one from the view, blocking signals while it checks so the
 * model's own choice is not sent back to it as a new one.
 */
#include "views/menu/player_selection_screen.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <string>

namespace tolvan {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// The names come before the buttons in the tab order: the frame is built
// first, its name buttons next, the buttons below it last. The name buttons
// stand inside frmPlayer, placed from its corner.
LayoutRows Layout() {
    LayoutRows rows = {
        {"lblTitle", K::Label, "めざせ！ トルバン", 240, 240, 9240, 735, 24, true, kCentre},
        {"lblSelect", K::Label, "勉強する人をえらんでください。", 240, 1140, 9240, 495, 14, false, kCentre},
        {"frmPlayer", K::Frame, "", 2040, 1800, 5640, 3675, 0},
    };
    // One option per player, named optPlayer0, optPlayer1 and so on, each 675 twips below the one
    // before inside frmPlayer: tops 195, 870, 1545 and onward.
    rows.repeat(kMaxPlayers, 0, 675,
                {{"optPlayer", K::Option, "", 600, 195, 4560, 585, 16, false, kLeft, "frmPlayer"}});
    rows.add({
        {"cmdShiken", K::Button, "試験", 1560, 5880, 1935, 735, 16, true},
        {"cmdRenshu", K::Button, "練習", 3892, 5880, 1935, 735, 16, true},
        {"cmdCancel", K::Button, "戻る", 6225, 5880, 1935, 735, 14},
    });
    return rows;
}

}  // namespace

PlayerSelectionScreen::PlayerSelectionScreen(ScreenContext& context)
    : ScreenViewOf(context, "PlayerSelectionScreen",
                   std::make_unique<PlayerSelectionModel>(context.state, context.services)) {
    setBackground(QColor(0xff, 0xfb, 0xea));
    layout_.build(Layout());
    layout_.label("lblTitle")->setStyleSheet(QStringLiteral("color: #c05000;"));
    layout_.label("lblSelect")->setStyleSheet(QStringLiteral("color: #0d2f66;"));
    // The #frmPlayer selector keeps the border and ground on the frame itself, while the
    // QRadioButton rules reach the options inside it.
    layout_.frame("frmPlayer")->setStyleSheet(QStringLiteral(
        "QFrame#frmPlayer { background: #fff3d6; border: 2px solid #8a6a3a; border-radius: 8px; }"
        "QRadioButton { color: #1b1b1b; spacing: 12px; }"
        "QRadioButton::indicator { width: 20px; height: 20px; }"
        "QRadioButton:checked { color: #c05000; }"));
    for (int i = 0; i < kMaxPlayers; ++i) {
        QRadioButton* option = layout_.option(("optPlayer" + std::to_string(i)).c_str());
        // Hidden until apply() shows the ones the view marks visible.
        option->hide();
        // Options sharing the frame are auto-exclusive, so a change of choice emits toggled twice,
        // off for the old option and on for the new; only the on signal calls choose, so the model
        // hears of each choice once.
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) run([this, i] { model().choose(i); });
        });
        options_[static_cast<std::size_t>(i)] = option;
    }
    layout_.button("cmdShiken")->setStyleSheet(QStringLiteral("color: #c00000;"));
    layout_.button("cmdRenshu")->setStyleSheet(QStringLiteral("color: #0d5a2a;"));

    onClick("cmdShiken", &PlayerSelectionModel::pressExam);
    onClick("cmdRenshu", &PlayerSelectionModel::pressPractice);
    onClick("cmdCancel", &PlayerSelectionModel::pressBack);
    onClose(&PlayerSelectionModel::closeWindow);
    // "練習" is the screen's cancel button: Escape presses it.
    setCancelControl(layout_.button("cmdRenshu"));
    // The model opens straight away, not on first showing.
    start(ModelOpens::WhenBuilt);
}

void PlayerSelectionScreen::apply() {
    const PlayerSelectionView& v = model().view();
    for (int i = 0; i < kMaxPlayers; ++i) {
        QRadioButton* option = options_[static_cast<std::size_t>(i)];
        const PlayerOption& shown = v.players[static_cast<std::size_t>(i)];
        option->setText(QString::fromStdString(shown.name));
        option->setVisible(shown.visible);
        // When v.selected matches no index, no option is checked here. The blocker keeps this
        // setChecked from reaching the toggled handler and calling choose again.
        if (i == v.selected && !option->isChecked()) {
            const QSignalBlocker quiet(option);
            option->setChecked(true);
        }
    }
}

}  // namespace tolvan
