#pragma once
// The frame every screen is built on: one fixed-size window of 9720 x 7320
// twips centred on the display, controls placed in twips, the screen font
// for the controls marked for it, the help key, and the close-control rule.

#include <QColor>
#include <QWidget>

#include <string>

#include "core/program_state.h"
#include "core/screen_services.h"

class QLabel;
class QPushButton;

namespace tolvan {

class HelpViewer;

// What a screen is given when it is created.
struct ScreenContext {
    ProgramState& state;
    ScreenServices& services;
    HelpViewer& help;
};

// Maps the screen font to the installed Japanese gothic font; once, before
// the first screen.
void InstallScreenFont();

class ScreenFrame : public QWidget {
    Q_OBJECT
public:
    enum class CloseControl { None, CancelAction };

    ScreenFrame(ScreenContext& context, CloseControl closeControl, QWidget* parent = nullptr);

    // The screen came to the front: first shown, or again after a paper.
    virtual void activated() {}

    // Pixels of this display for a length in twips.
    int px(int twips) const;
    int twipsPerPixel() const { return twipsPerPixel_; }

protected:
    // Places a control at left, top with width and height, all in twips.
    void place(QWidget* control, int left, int top, int width, int height);
    // Marks a control for the screen font with its designed point size.
    void markScreenFont(QWidget* control, int designedPointSize, bool bold = false);
    // Label and button makers: named, placed, marked for the screen font.
    QLabel* makeLabel(const char* name, const QString& text, int left, int top, int width, int height,
                      int pointSize, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    QPushButton* makeButton(const char* name, const QString& caption, int left, int top, int width, int height,
                            int pointSize);

    void setBackground(const QColor& colour);

    // Sizes the window, centres it and sets the font of every marked control
    // from its designed size; called once the controls are built.
    void normaliseScreen();

    // Opens the program's help at a topic; F1 opens helpContext().
    void showHelp(int context);
    void setHelpContext(int context) { helpContext_ = context; }

    // The screen's cancel action, run when the pupil closes the window;
    // false keeps the screen open (the pupil chose to stay).
    virtual bool runCloseAction() { return true; }

    void closeEvent(QCloseEvent* event) override;

    ScreenContext& context_;

private:
    CloseControl closeControl_;
    int twipsPerPixel_;
    int helpContext_ = 0;
};

}  // namespace tolvan
