#include "ui/screen_layout.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/screen_scale.h"

namespace tolvan {

namespace {

const char* kFieldStyle = "background: white; color: #202020; border: 2px solid #5a6b7c; padding-left: 4px;";

template <class T>
T* As(QWidget* w, const char* name) {
    T* found = qobject_cast<T*>(w);
    if (!found) qFatal("the control %s is not of the kind asked for", name);
    return found;
}

}  // namespace

void ScreenLayout::build(LayoutTable table) {
    for (const ControlSpec& spec : table) {
        QWidget* control = make(spec);
        control->setObjectName(QString::fromLatin1(spec.name));
        place(control, spec.left, spec.top, spec.width, spec.height);
        if (spec.fontSize > 0) {
            // Marked as the screen font at its designed size.
            control->setProperty("tag", QStringLiteral("1"));
            control->setFont(scale_.screenFont(spec.fontSize, spec.bold));
        }
        controls_[spec.name] = control;
        specs_.emplace(spec.name, spec);
    }
}

QWidget* ScreenLayout::make(const ControlSpec& spec) {
    const QString caption = QString::fromUtf8(spec.caption ? spec.caption : "");
    switch (spec.kind) {
    case ControlKind::Label:
    case ControlKind::Field: {
        auto* label = new QLabel(caption, screen_);
        label->setAlignment(spec.align);
        if (spec.kind == ControlKind::Field) label->setStyleSheet(QString::fromLatin1(kFieldStyle));
        return label;
    }
    case ControlKind::Picture:
        return new QLabel(screen_);
    case ControlKind::Button:
    case ControlKind::PictureButton: {
        auto* button = new QPushButton(spec.kind == ControlKind::Button ? caption : QString(), screen_);
        // Enter presses the button that has the focus, as the pupil expects.
        button->setAutoDefault(true);
        if (spec.kind == ControlKind::PictureButton) button->setAccessibleName(caption);
        return button;
    }
    case ControlKind::TextBox:
        return new QLineEdit(screen_);
    case ControlKind::Frame:
        return new QFrame(screen_);
    }
    return new QWidget(screen_);
}

void ScreenLayout::place(QWidget* control, int left, int top, int width, int height) const {
    control->setGeometry(scale_.px(left), scale_.px(top), scale_.px(width), scale_.px(height));
}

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

QRect ScreenLayout::rect(const char* name) const {
    widget(name);
    const ControlSpec& s = specs_.at(name);
    return QRect(scale_.px(s.left), scale_.px(s.top), scale_.px(s.width), scale_.px(s.height));
}

}  // namespace tolvan
