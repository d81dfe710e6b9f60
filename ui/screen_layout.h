#pragma once
// A screen's layout as a table: each row names a control (its objectName,
// the name the program has always given it), its kind, its caption, its
// place and size in twips and its designed font size. The builder makes the
// widgets, places them through the screen scale and finds them again by name.

#include <QRect>
#include <QString>
#include <Qt>

#include <initializer_list>
#include <map>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tolvan {

class ScreenScale;

enum class ControlKind {
    Label,           // QLabel with text
    Field,           // QLabel drawn as an entry field (white, bordered)
    Picture,         // QLabel that shows a picture
    Button,          // QPushButton with a caption
    PictureButton,   // QPushButton with a picture; `caption` is its accessible name
    TextBox,         // QLineEdit
    Frame,           // QFrame (the time bar's case)
};

struct ControlSpec {
    const char* name;
    ControlKind kind;
    const char* caption;       // UTF-8; for a picture button its accessible name
    int left, top, width, height;   // twips
    int fontSize = 12;         // designed points; 0 keeps the default font
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

using LayoutTable = std::initializer_list<ControlSpec>;

class ScreenLayout {
public:
    ScreenLayout(QWidget* screen, const ScreenScale& scale) : screen_(screen), scale_(scale) {}

    // Builds every control of the table on the screen, in the table's order.
    void build(LayoutTable table);
    // Places a control built elsewhere.
    void place(QWidget* control, int left, int top, int width, int height) const;

    // The control of that name; a name missing from the table is a fault of
    // the screen and aborts with its name.
    QWidget* widget(const char* name) const;
    // The control of that name, or nullptr when the screen has none.
    QWidget* find(const char* name) const;
    QLabel* label(const char* name) const;
    QPushButton* button(const char* name) const;
    QLineEdit* textBox(const char* name) const;
    QFrame* frame(const char* name) const;

    // A control's rectangle in pixels, as the table gives it.
    QRect rect(const char* name) const;

private:
    QWidget* make(const ControlSpec& spec);

    QWidget* screen_;
    const ScreenScale& scale_;
    std::map<std::string, QWidget*> controls_;
    std::map<std::string, ControlSpec> specs_;
};

}  // namespace tolvan
