#pragma once
// The base of the three drill screens: wires and shows the controls every
// drill has (the start and next button, "答えあわせ", "やめる", "?", the
// time part with its bar, the paper and calculator buttons, the keypad, the
// debug controls) and the question's heading, previews the keys for the
// model, and follows the model's focus requests. A drill screen builds its layout table (its own
// controls, usually followed by sharedLayout()), then calls attach().

#include <QPushButton>

#include "drills/drill_model.h"
#include "ui/screen_view.h"

class QLabel;
class QLineEdit;

namespace tolvan {

class DrillScreen : public ScreenView {
    Q_OBJECT
public:
    DrillScreen(ScreenContext& context, const char* objectName);

    void activated() override;
    void paperReturned(const std::optional<PaperAnswer>& answer) override;
    bool hasCloseControl() const override { return true; }
    bool requestClose() override;
    void pixelRatioChanged() override;

    // The controls of every drill at their usual places: the start button
    // and "答えあわせ" over it, the start hint, "やめる", "?", the time part
    // and the debug controls.
    static LayoutTable sharedLayout();

protected:
    // Wires the shared controls found in the layout to the model and opens
    // it. The subtitle and the explanation go by the names the drill gives
    // them; the question text shows where the drill has "lblmondai".
    void attach(DrillModel& model, const char* subtitleName = "lblsubtittle",
                const char* explanationName = "lbl_setsumei");
    // Shows the drill's own controls.
    virtual void applyFields() = 0;
    // Loads the screen's small pictures at the display's present ratio and
    // forgets which of them are shown, so the next apply() sets them again:
    // the calculator's here, a drill's own in its override, which calls
    // this one. attach() runs it first, after the icon sizes are set.
    virtual void loadPictures();
    // An answer field to a screen reader: while it is empty it is named by
    // what it takes ("答え（空欄）"), once it holds digits they are its name;
    // its description says what it takes and whether it is the field the
    // keys go to.
    static void describeAnswerField(QLabel* field, const QString& what, bool active);
    // A control of the drill's own part, wired to a model event.
    template <class F>
    void onClick(const char* button, F&& event);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // An arrow key (Qt::Key_Left ... Qt::Key_Down) choosing an answer field;
    // false for a drill whose arrows do nothing of the kind.
    virtual bool arrowKey(int /*key*/) { return false; }

private:
    void apply() final;

    DrillModel* model_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QLabel* explanation_ = nullptr;
    QLabel* question_ = nullptr;
    QLineEdit* debugText_ = nullptr;
    int appliedFocusSerial_ = 0;
};

template <class F>
void DrillScreen::onClick(const char* button, F&& event) {
    connect(layout_.button(button), &QPushButton::clicked, this, [this, event] { run(event); });
}

}  // namespace tolvan
