/*
 * Turns tables of control specs into the widgets of a screen. LayoutRows gathers specs, copying
 * groups with numbered names and stepped positions; ScreenLayout::build makes each control with
 * make(), places it by converting its twips with the screen's scale, and records it by name with a
 * copy of its spec. Controls are fetched later by name, as a plain widget or cast to their kind,
 * and rect() gives a control's designed place in pixels. An unknown name or a control of the wrong
 * kind ends the program through qFatal, except with find().
 */
#include "ui/screen_layout.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "ui/outlined_label.h"
#include "ui/plane_picture.h"
#include "ui/record_grid.h"
#include "ui/screen_scale.h"

namespace tolvan {

namespace {

const char* kFieldStyle = "background: white; color: #202020; border: 2px solid #5a6b7c; padding-left: 4px;";

template <class T>
T* As(QWidget* w, const char* name) {
    // qobject_cast gives null for a control of another kind; qFatal then ends the program with the
    // control's name.
    T* found = qobject_cast<T*>(w);
    if (!found) qFatal("the control %s is not of the kind asked for", name);
    return found;
}

}  // namespace

LayoutRows& LayoutRows::add(LayoutTable table) {
    rows_.insert(rows_.end(), table.begin(), table.end());
    return *this;
}

LayoutRows& LayoutRows::repeat(int count, int stepLeft, int stepTop, LayoutTable group) {
    repeat(count, stepLeft, stepTop, group.begin(), group.size());
    return *this;
}

LayoutRows& LayoutRows::repeat(int count, int stepLeft, int stepTop, const std::vector<ControlSpec>& group) {
    repeat(count, stepLeft, stepTop, group.data(), group.size());
    return *this;
}

// Copy k gets the name with k appended and the position moved k steps: count 3, steps of 0 and 300
// twips and a group named opt make opt0, opt1 and opt2 at tops +0, +300 and +600.
void LayoutRows::repeat(int count, int stepLeft, int stepTop, const ControlSpec* group, std::size_t size) {
    for (int k = 0; k < count; ++k) {
        for (std::size_t g = 0; g < size; ++g) {
            ControlSpec spec = group[g];
            spec.name = numbered(spec.name, k);
            spec.left += stepLeft * k;
            spec.top += stepTop * k;
            rows_.push_back(spec);
        }
    }
}

const char* LayoutRows::numbered(const char* name, int k) {
    // The numbered name is stored in names_, and the spec points at the stored string's
    // characters.
    names_.push_back(std::string(name) + std::to_string(k));
    return names_.back().c_str();
}

void ScreenLayout::build(LayoutTable table) { build(table.begin(), table.size()); }

void ScreenLayout::build(const LayoutRows& rows) { build(rows.rows().data(), rows.rows().size()); }

void ScreenLayout::build(const ControlSpec* first, std::size_t count) {
    // Specs are made in table order, and make() looks up a parent by name through widget(), so a
    // parent must come earlier in the table or the program stops.
    for (const ControlSpec* spec = first; spec != first + count; ++spec) {
        QWidget* control = make(*spec);
        control->setObjectName(QString::fromUtf8(spec->name));
        place(control, spec->left, spec->top, spec->width, spec->height);
        // A font size of zero or less leaves the control with the font it inherits.
        if (spec->fontSize > 0) {
            // Marked as the screen font at its designed size.
            control->setProperty("tag", QStringLiteral("1"));
            control->setFont(scale_.screenFont(spec->fontSize, spec->bold));
        }
        controls_[spec->name] = control;
        // Kept for its place; a generated name lives only while the table does.
        ControlSpec kept = *spec;
        kept.name = nullptr;
        specs_.emplace(spec->name, kept);
    }
}

QWidget* ScreenLayout::make(const ControlSpec& spec) {
    const QString caption = QString::fromUtf8(spec.caption ? spec.caption : "");
    // A spec with no parent sits directly on the screen widget.
    QWidget* parent = spec.parent ? widget(spec.parent) : screen_;
    switch (spec.kind) {
    case ControlKind::Label:
    case ControlKind::Field: {
        auto* label = new QLabel(caption, parent);
        label->setAlignment(spec.align);
        // A Field is a label drawn as a white bordered box, not an editable control.
        if (spec.kind == ControlKind::Field) label->setStyleSheet(QString::fromLatin1(kFieldStyle));
        return label;
    }
    case ControlKind::Picture:
        return new QLabel(parent);
    case ControlKind::Button:
    case ControlKind::PictureButton: {
        auto* button = new QPushButton(spec.kind == ControlKind::Button ? caption : QString(), parent);
        // Enter presses the button that has the focus, as the pupil expects.
        button->setAutoDefault(true);
        // A picture button shows no text, so its caption becomes only the name a screen reader
        // gives it.
        if (spec.kind == ControlKind::PictureButton) button->setAccessibleName(caption);
        return button;
    }
    case ControlKind::TextBox:
        return new QLineEdit(parent);
    case ControlKind::Frame:
        return new QFrame(parent);
    case ControlKind::GroupBox:
        return new QGroupBox(caption, parent);
    case ControlKind::Option:
        return new QRadioButton(caption, parent);
    case ControlKind::List: {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        if (!caption.isEmpty()) list->setAccessibleName(caption);
        return list;
    }
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // The combo box takes typed text, but NoInsert keeps that text from being added to its
        // list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setAccessibleName(caption);
        // The field typed into is a control of its own to a screen reader.
        combo->lineEdit()->setAccessibleName(caption);
        return combo;
    }
    case ControlKind::Grid: {
        auto* grid = new RecordGrid(parent);
        if (!caption.isEmpty()) grid->setAccessibleName(caption);
        return grid;
    }
    case ControlKind::OutlinedText: {
        auto* label = new OutlinedLabel(caption, parent);
        label->setAlignment(spec.align);
        return label;
    }
    case ControlKind::Plane:
        return new PlanePicture(parent);
    }
    return new QWidget(parent);
}

void ScreenLayout::place(QWidget* control, int left, int top, int width, int height) const {
    // All four values are twips, each converted on its own by the screen's scale.
    control->setGeometry(scale_.px(left), scale_.px(top), scale_.px(width), scale_.px(height));
}

// widget() ends the program for an unknown name; find() gives null instead, for controls a screen
// may lack.
QWidget* ScreenLayout::widget(const char* name) const {
    auto found = controls_.find(name);
    if (found == controls_.end()) qFatal("no control %s on this screen", name);
    return found->second;
}

QWidget* ScreenLayout::find(const char* name) const {
    auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

QLabel* ScreenLayout::label(const char* name) const { return As<QLabel>(widget(name), name); }
QPushButton* ScreenLayout::button(const char* name) const { return As<QPushButton>(widget(name), name); }
QLineEdit* ScreenLayout::textBox(const char* name) const { return As<QLineEdit>(widget(name), name); }
QFrame* ScreenLayout::frame(const char* name) const { return As<QFrame>(widget(name), name); }
QGroupBox* ScreenLayout::groupBox(const char* name) const { return As<QGroupBox>(widget(name), name); }
QRadioButton* ScreenLayout::option(const char* name) const { return As<QRadioButton>(widget(name), name); }
QListWidget* ScreenLayout::list(const char* name) const { return As<QListWidget>(widget(name), name); }
QComboBox* ScreenLayout::comboBox(const char* name) const { return As<QComboBox>(widget(name), name); }
RecordGrid* ScreenLayout::grid(const char* name) const { return As<RecordGrid>(widget(name), name); }
OutlinedLabel* ScreenLayout::outlined(const char* name) const { return As<OutlinedLabel>(widget(name), name); }
PlanePicture* ScreenLayout::plane(const char* name) const { return As<PlanePicture>(widget(name), name); }

QRect ScreenLayout::rect(const char* name) const {
    // Checked through widget() first, so an unknown name stops with its message before specs_.at()
    // is reached.
    widget(name);
    const ControlSpec& s = specs_.at(name);
    // The rectangle comes from the spec, not the widget's geometry, so it is the designed place
    // even after the control was moved or resized.
    return QRect(scale_.px(s.left), scale_.px(s.top), scale_.px(s.width), scale_.px(s.height));
}

}  // namespace tolvan
