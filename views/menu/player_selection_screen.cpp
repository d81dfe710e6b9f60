#include "views/menu/player_selection_screen.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace tolvan {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// The names come before the buttons in the tab order: the frame is built
// first, its name buttons next, the buttons below it last.
const LayoutTable kLayout = {
    {"lblTitle", K::Label, "めざせ！ トルバン", 240, 240, 9240, 735, 24, true, kCentre},
    {"lblSelect", K::Label, "勉強する人をえらんでください。", 240, 1140, 9240, 495, 14, false, kCentre},
    {"frmPlayer", K::Frame, "", 2040, 1800, 5640, 3675, 0},
};

const LayoutTable kButtons = {
    {"cmdShiken", K::Button, "試験", 1560, 5880, 1935, 735, 16, true},
    {"cmdRenshu", K::Button, "練習", 3892, 5880, 1935, 735, 16, true},
    {"cmdCancel", K::Button, "戻る", 6225, 5880, 1935, 735, 14},
};

// The name buttons inside frmPlayer, in twips from the frame's corner.
constexpr int kOptionLeft = 600;
constexpr int kOptionTop = 195;
constexpr int kOptionStep = 675;
constexpr int kOptionWidth = 4560;
constexpr int kOptionHeight = 585;
constexpr int kOptionFontSize = 16;

}  // namespace

PlayerSelectionScreen::PlayerSelectionScreen(ScreenContext& context)
    : ScreenView(context, "PlayerSelectionScreen"),
      model_(std::make_unique<PlayerSelectionModel>(context.state, context.services)) {
    setBackground(QColor(0xff, 0xfb, 0xea));
    layout_.build(kLayout);
    layout_.label("lblTitle")->setStyleSheet(QStringLiteral("color: #c05000;"));
    layout_.label("lblSelect")->setStyleSheet(QStringLiteral("color: #0d2f66;"));
    QFrame* frame = layout_.frame("frmPlayer");
    frame->setStyleSheet(QStringLiteral(
        "QFrame#frmPlayer { background: #fff3d6; border: 2px solid #8a6a3a; border-radius: 8px; }"
        "QRadioButton { color: #1b1b1b; spacing: 12px; }"
        "QRadioButton::indicator { width: 20px; height: 20px; }"
        "QRadioButton:checked { color: #c05000; }"));

    for (int i = 0; i < kMaxPlayers; ++i) {
        auto* option = new QRadioButton(frame);
        option->setObjectName(QStringLiteral("optPlayer%1").arg(i));
        option->setProperty("tag", QStringLiteral("1"));
        option->setFont(scale().screenFont(kOptionFontSize));
        layout_.place(option, kOptionLeft, kOptionTop + kOptionStep * i, kOptionWidth, kOptionHeight);
        option->hide();
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) run([this, i] { model_->choose(i); });
        });
        options_[static_cast<std::size_t>(i)] = option;
    }
    layout_.build(kButtons);
    layout_.button("cmdShiken")->setStyleSheet(QStringLiteral("color: #c00000;"));
    layout_.button("cmdRenshu")->setStyleSheet(QStringLiteral("color: #0d5a2a;"));

    onClick("cmdShiken", [this] { model_->pressExam(); });
    onClick("cmdRenshu", [this] { model_->pressPractice(); });
    onClick("cmdCancel", [this] { model_->pressBack(); });
    // "練習" is the screen's cancel button: Escape presses it.
    setCancelControl(layout_.button("cmdRenshu"));

    bindModel(*model_, [] {});
    apply();
}

template <class F>
void PlayerSelectionScreen::onClick(const char* button, F&& event) {
    connect(layout_.button(button), &QPushButton::clicked, this, [this, event] { run(event); });
}

bool PlayerSelectionScreen::requestClose() {
    run([this] { model_->closeWindow(); });
    return true;
}

void PlayerSelectionScreen::apply() {
    const PlayerSelectionView& v = model_->view();
    for (int i = 0; i < kMaxPlayers; ++i) {
        QRadioButton* option = options_[static_cast<std::size_t>(i)];
        const PlayerOption& shown = v.players[static_cast<std::size_t>(i)];
        option->setText(QString::fromStdString(shown.name));
        option->setVisible(shown.visible);
        if (i == v.selected && !option->isChecked()) {
            const QSignalBlocker quiet(option);
            option->setChecked(true);
        }
    }
}

}  // namespace tolvan
