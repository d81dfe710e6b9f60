/*
 * Gives every calculation paper its shared wiring: the digit keys' placement, the four cursor
 * arrows and their pictures, cancel and help, and the routing of keys and clicks to the paper
 * model. attach() binds the model and installs the screen as event filter on the children that
 * exist at that moment. From then on, eventFilter() sends cursor keys and typed characters through
 * paperKey(), and sends presses on registered cells to the handlers stored by onCellClick().
 */
#include "views/calculation_papers/paper_screen.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/keypad.h"

namespace tolvan {

namespace {

// Links each arrow button to its picture, its cursor key and the model event its click runs.
struct Arrow {
    const char* button;
    Picture picture;
    int key;
    void (PaperModel::*press)();
};

// cmdForward moves the cursor left, cmdBack right.
constexpr Arrow kArrows[] = {{"cmdUp", Picture::PaperArrowUp, Qt::Key_Up, &PaperModel::pressUp},
                             {"cmdDown", Picture::PaperArrowDown, Qt::Key_Down, &PaperModel::pressDown},
                             {"cmdForward", Picture::PaperArrowLeft, Qt::Key_Left, &PaperModel::pressForward},
                             {"cmdBack", Picture::PaperArrowRight, Qt::Key_Right, &PaperModel::pressBack}};

const char* const kDigitCaptions[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

}  // namespace

void AddDigitKeys(LayoutRows& rows, const char* name, const int (&lefts)[3], const int (&tops)[4], int width,
                  int height, int fontSize) {
    // The keys are made in the order 7 8 9 4 5 6 1 2 3 0, and each is named `name` plus its digit.
    // DigitKeyCell chooses the entry of `lefts` by column and the entry of `tops` by row.
    rows.generate(name, {7, 8, 9, 4, 5, 6, 1, 2, 3, 0}, [&](int d) {
        const KeypadCell cell = DigitKeyCell(d);
        return ControlSpec{nullptr, ControlKind::Button, kDigitCaptions[d], lefts[cell.column], tops[cell.row], width,
                           height, fontSize, true};
    });
}

PaperScreen::PaperScreen(ScreenContext& context, const char* objectName) : ScreenView(context, objectName) {}

void PaperScreen::attach(PaperModel& model, const Habits& habits) {
    paper_ = &model;
    habits_ = habits;
    for (const Arrow& arrow : kArrows) {
        QPushButton* button = layout_.button(arrow.button);
        // The icon size is the button's size less the margin. For example, a 600 x 480 button with
        // a margin of 10 x 8 gets a 590 x 472 icon.
        button->setIconSize(button->size() - habits.arrowMargin);
        connectClick(arrow.button, [this, press = arrow.press] { (paper_->*press)(); });
    }
    // Pictures are loaded at the icon size, so this must come after the sizes are set above.
    loadPictures();
    connectClick("cmdCancel", [this] { paper_->pressCancel(); });
    connectClick("cmdHelp", [this] { showHelpTopic(); });
    if (!habits.enterPressesButtons)
        for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);

    // The paper sees every key before its controls.
    setFocusPolicy(Qt::StrongFocus);
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    setCancelControl(layout_.button("cmdCancel"));
}

void PaperScreen::onCellClick(QWidget* cell, std::function<void()> event) { cellClicks_[cell] = std::move(event); }

void PaperScreen::activated() {
    // focusFirst decides whether the paper takes the focus before or after the model's activate()
    // runs.
    if (habits_.focusFirst) setFocus();
    run([this] { paper_->activate(); });
    if (!habits_.focusFirst) setFocus();
}

void PaperScreen::loadPictures() {
    for (const Arrow& arrow : kArrows) showPicture(arrow.button, arrow.picture);
}

void PaperScreen::showPicture(const char* button, Picture picture) {
    QPushButton* shown = layout_.button(button);
    shown->setIcon(LoadPicture(programFolder(), picture, shown->iconSize()));
}

QString PaperScreen::programFolder() const { return QString::fromStdString(context_.state.AppPath); }

std::string PaperScreen::NumberedName(const char* stem, int k) { return stem + std::to_string(k); }

QWidget* PaperScreen::numbered(const char* stem, int k) const { return layout_.widget(NumberedName(stem, k).c_str()); }

QLabel* PaperScreen::numberedLabel(const char* stem, int k) const {
    return layout_.label(NumberedName(stem, k).c_str());
}

void PaperScreen::pixelRatioChanged() {
    ScreenView::pixelRatioChanged();
    loadPictures();
}

bool PaperScreen::paperKey(QKeyEvent* event) {
    // The cursor keys move the cursor, not the focus between buttons; a
    // cursor key is the paper's even when its button is hidden or disabled.
    for (const Arrow& arrow : kArrows) {
        // The first arrow whose key matches handles the key. Its button is clicked only when it is
        // visible and enabled, but the key is taken either way.
        if (event->key() != arrow.key) continue;
        QPushButton* button = layout_.button(arrow.button);
        if (button->isVisible() && button->isEnabled()) button->click();
        return true;
    }
    // The model takes the paper's keys; any other key (space, Tab, Enter)
    // is the focused control's.
    const QString text = event->text();
    // Only a single ASCII character is offered to the model. Empty or longer text and non-ASCII
    // characters go on to the focused control.
    if (text.size() != 1 || text[0].unicode() >= 128) return false;
    const char c = static_cast<char>(text[0].unicode());
    bool taken = false;
    // The model decides whether it takes the character; an untaken one goes on to the focused
    // control.
    run([this, c, &taken] { taken = paper_->typeCharacter(c); });
    return taken;
}

bool PaperScreen::eventFilter(QObject* watched, QEvent* event) {
    // A key the paper takes is consumed, so the focused control never sees it.
    if (event->type() == QEvent::KeyPress && paperKey(static_cast<QKeyEvent*>(event))) return true;
    if (event->type() == QEvent::MouseButtonPress) {
        auto found = cellClicks_.find(watched);
        if (found != cellClicks_.end()) {
            // A press on a registered cell runs its handler and is consumed there.
            run(found->second);
            return true;
        }
    }
    return ScreenView::eventFilter(watched, event);
}

void PaperScreen::keyPressEvent(QKeyEvent* event) {
    // Keys reaching the screen itself get the same treatment as filtered ones.
    if (!paperKey(event)) ScreenView::keyPressEvent(event);
}

}  // namespace tolvan
