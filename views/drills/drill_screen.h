#pragma once
// The base of the three drill screens: wires and shows the controls every
// drill has (the start and next button, "答えあわせ", "やめる", "?", the
// time part with its bar, the paper and calculator buttons, the keypad, the
// debug controls) and the question's heading, loads the drill's small
// pictures, previews the keys for the model, and follows the model's focus
// requests. A drill screen derives from DrillScreenOf<ItsModel>, builds its
// layout (its own controls with addKeypad(), then sharedLayout()), names its
// pictures, and ends its constructor with attach(model()) and
// start(ModelOpens::WhenBuilt).

#include <QPixmap>

#include <utility>
#include <vector>

#include "drills/drill_model.h"
#include "ui/pictures.h"
#include "ui/screen_view.h"

class QLabel;
class QLineEdit;
class QPushButton;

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
    // The keypad cmdNum0..cmdNum9 and, `withPoint`, cmdNum10 ("."): rows
    // 7 8 9 / 4 5 6 / 1 2 3 / 0 . at columns 240, 1080, 1920, the top row
    // at `top` and each row `rowStep` twips under the one before; created
    // 0, 1 ... 9, the point.
    static void addKeypad(LayoutRows& rows, int top, int rowStep, bool withPoint);

protected:
    // Wires the shared controls found in the layout to the model and loads
    // the pictures; start() then opens the model. The subtitle and the
    // explanation go by the names the drill gives them; the question text
    // shows where the drill has "lblmondai".
    void attach(DrillModel& model, const char* subtitleName = "lblsubtittle",
                const char* explanationName = "lbl_setsumei");
    // Shows the drill's own controls.
    virtual void applyFields() = 0;
    // A small picture of the drill: a picture label shows it at its size, a
    // picture button at its icon size. Loaded by attach() and again at a new
    // pixel ratio.
    void addPicture(const char* name, Picture picture);
    // The button that moves the keys to the next answer field, its arrow
    // pointing the way they go (right, or left from the last field).
    void setMoveArrow(const char* button);
    void showMoveArrow(const ControlFlags& flags, bool left);
    // An answer field to a screen reader: while it is empty it is named by
    // what it takes ("答え（空欄）"), once it holds digits they are its name;
    // its description says what it takes and whether it is the field the
    // keys go to.
    static void describeAnswerField(QLabel* field, const QString& what, bool active);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // An arrow key (Qt::Key_Left ... Qt::Key_Down) choosing an answer field;
    // false for a drill whose arrows do nothing of the kind.
    virtual bool arrowKey(int /*key*/) { return false; }

private:
    void apply() final;
    // Loads the pictures at the display's present ratio and forgets which
    // arrow is shown, so the next apply() sets it again.
    void loadPictures();

    DrillModel* drill_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QLabel* explanation_ = nullptr;
    QLabel* question_ = nullptr;
    QLineEdit* debugText_ = nullptr;
    int appliedFocusSerial_ = 0;
    std::vector<std::pair<const char*, Picture>> pictures_;
    QPushButton* moveArrow_ = nullptr;
    QPixmap arrowRight_;
    QPixmap arrowLeft_;
    int appliedArrow_ = -1;   // 1 left, 0 right, -1 none yet
};

// A drill screen owning its model.
template <class Model>
using DrillScreenOf = ScreenViewOf<Model, DrillScreen>;

}  // namespace tolvan
