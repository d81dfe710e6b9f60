#pragma once
// A screen's layout as a table: each row names a control (its objectName,
// the name the program has always given it), its kind, its caption, its
// place and size in twips and its designed font size. The builder makes the
// widgets, places them through the screen scale and finds them again by name.
//
// A new screen writes its controls as one table, in the order the pupil
// tabs through them (creation order is tab order): a LayoutTable literal,
// or LayoutRows where rows repeat (a keypad, a grid of cells, one row per
// player). A control inside a group box or frame names it as `parent` and
// takes its place from that control's corner. The screen then finds each
// control by name: layout_.button("cmdX"), layout_.label("lblX") ...

#include <QRect>
#include <QString>
#include <Qt>

#include <deque>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tolvan {

class OutlinedLabel;
class PlanePicture;
class RecordGrid;
class ScreenScale;

enum class ControlKind {
    Label,           // QLabel with text
    Field,           // QLabel drawn as an entry field (white, bordered)
    Picture,         // QLabel that shows a picture
    Button,          // QPushButton with a caption
    PictureButton,   // QPushButton with a picture; `caption` is its accessible name
    TextBox,         // QLineEdit
    Frame,           // QFrame (the time bar's case, a box of options)
    GroupBox,        // QGroupBox; `caption` is its title
    Option,          // QRadioButton with a caption, in a group box or frame
    List,            // QListWidget choosing one row; `caption` is its accessible name
    ComboBox,        // QComboBox whose text can be typed; `caption` is its accessible name
    Grid,            // RecordGrid; `caption` is its accessible name; the screen shapes its cells
    OutlinedText,    // OutlinedLabel: letters with an outline, no background
    Plane,           // PlanePicture: the tour's plane, flown over a map
};

struct ControlSpec {
    const char* name;
    ControlKind kind;
    const char* caption;       // UTF-8; for a picture button its accessible name
    int left, top, width, height;   // twips
    int fontSize = 12;         // designed points; 0 keeps the default font
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    const char* parent = nullptr;   // a group box or frame built before it; the place is within it
};

using LayoutTable = std::initializer_list<ControlSpec>;

// A table made as the screen is built, for rows that repeat: the k-th of
// a run of controls is named by its first row's name and k.
class LayoutRows {
public:
    LayoutRows() = default;
    LayoutRows(LayoutTable table) : rows_(table) {}
    LayoutRows(LayoutRows&&) = default;
    LayoutRows& operator=(LayoutRows&&) = default;
    LayoutRows(const LayoutRows&) = delete;
    LayoutRows& operator=(const LayoutRows&) = delete;

    LayoutRows& add(LayoutTable table);
    // `count` runs of the group's rows, one run after the other: in run k
    // each row is named its name and k and stands k steps of
    // (stepLeft, stepTop) twips from where the group puts it.
    LayoutRows& repeat(int count, int stepLeft, int stepTop, LayoutTable group);
    LayoutRows& repeat(int count, int stepLeft, int stepTop, const std::vector<ControlSpec>& group);
    // `count` rows named `name` and k, the k-th as `row(k)` gives it (its
    // own name is not used): for rows whose places follow no single step.
    template <class Row>
    LayoutRows& generate(const char* name, int count, Row row) {
        for (int k = 0; k < count; ++k) {
            ControlSpec spec = row(k);
            spec.name = numbered(name, k);
            rows_.push_back(spec);
        }
        return *this;
    }
    // The rows named `name` and each of `numbers`, in that order, the one
    // numbered n as `row(n)` gives it: for a keypad made 7 8 9 / 4 5 6 /
    // 1 2 3 / 0, or numbers that do not start at 0.
    template <class Row>
    LayoutRows& generate(const char* name, std::initializer_list<int> numbers, Row row) {
        for (int n : numbers) {
            ControlSpec spec = row(n);
            spec.name = numbered(name, n);
            rows_.push_back(spec);
        }
        return *this;
    }

    const std::vector<ControlSpec>& rows() const { return rows_; }

private:
    const char* numbered(const char* name, int k);
    void repeat(int count, int stepLeft, int stepTop, const ControlSpec* group, std::size_t size);

    std::vector<ControlSpec> rows_;
    std::deque<std::string> names_;   // the generated names, never moved
};

class ScreenLayout {
public:
    ScreenLayout(QWidget* screen, const ScreenScale& scale) : screen_(screen), scale_(scale) {}

    // Builds every control of the table on the screen, in the table's order.
    void build(LayoutTable table);
    void build(const LayoutRows& rows);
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
    QGroupBox* groupBox(const char* name) const;
    QRadioButton* option(const char* name) const;
    QListWidget* list(const char* name) const;
    QComboBox* comboBox(const char* name) const;
    RecordGrid* grid(const char* name) const;
    OutlinedLabel* outlined(const char* name) const;
    PlanePicture* plane(const char* name) const;

    // A control's rectangle in pixels, as the table gives it.
    QRect rect(const char* name) const;

private:
    void build(const ControlSpec* first, std::size_t count);
    QWidget* make(const ControlSpec& spec);

    QWidget* screen_;
    const ScreenScale& scale_;
    std::map<std::string, QWidget*> controls_;
    std::map<std::string, ControlSpec> specs_;
};

}  // namespace tolvan
