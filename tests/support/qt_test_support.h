#pragma once
// What the screen tests share on real widgets: answering the message boxes
// as a pupil would, and reading the accessibility tree as a screen reader
// does.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace tolvan::testing {

// Answers every message box as the pupil would (OK, or はい), remembering
// its text; onBox sees each text first.
class BoxAnswerer : public QObject {
public:
    QStringList texts;
    std::function<void(const QString&)> onBox;

    BoxAnswerer() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == handled_) return;
            handled_ = box;
            texts << box->text();
            if (onBox) onBox(box->text());
            QAbstractButton* button = box->button(QMessageBox::Ok);
            if (!button) button = box->button(QMessageBox::Yes);
            QTimer::singleShot(0, button, &QAbstractButton::click);
        });
        timer_.start();
    }

private:
    QTimer timer_;
    QPointer<QMessageBox> handled_;
};

// The names of every visible control below a node of the accessibility tree.
inline void CollectNames(QAccessibleInterface* node, QStringList& names) {
    if (!node) return;
    const QString name = node->text(QAccessible::Name);
    if (!name.isEmpty() && !node->state().invisible) names << name;
    for (int k = 0; k < node->childCount(); ++k) CollectNames(node->child(k), names);
}

inline QStringList AccessibleNames(QObject* screen) {
    QStringList names;
    CollectNames(QAccessible::queryAccessibleInterface(screen), names);
    return names;
}

}  // namespace tolvan::testing
