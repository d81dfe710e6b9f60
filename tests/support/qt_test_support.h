#pragma once
// What the screen tests share on real widgets: answering the message boxes
// as a pupil would, and reading the accessibility tree as a screen reader
// does.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <functional>
#include <string>

namespace tolvan::testing {

// Answers every message box as the pupil would (OK, or はい), remembering
// its text and title; onBox sees each text first. A question is answered
// "いいえ" when the next of `yes` says so (はい once they run out). ByEnter
// answers with the Enter key instead, on whatever has the focus: the box's
// default button, as a pupil at the keyboard does.
class BoxAnswerer : public QObject {
public:
    enum Hand { ByClick, ByEnter };
    QStringList texts;
    QStringList titles;
    std::deque<bool> yes;
    std::function<void(const QString&)> onBox;

    explicit BoxAnswerer(Hand hand = ByClick) {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this, hand] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == handled_) return;
            handled_ = box;
            texts << box->text();
            titles << box->windowTitle();
            if (onBox) onBox(box->text());
            if (hand == ByEnter) {
                QTimer::singleShot(0, box, [box] {
                    QWidget* target = QApplication::focusWidget();
                    QTest::keyClick(target ? target : box, Qt::Key_Return);
                });
                return;
            }
            QAbstractButton* button = box->button(QMessageBox::Ok);
            if (!button) {
                const bool answer = yes.empty() || yes.front();
                if (!yes.empty()) yes.pop_front();
                button = box->button(answer ? QMessageBox::Yes : QMessageBox::No);
            }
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

// ---- a pupil's hands on a screen ------------------------------------------

template <class T = QWidget>
T* Child(QWidget* screen, const char* name) {
    T* found = screen->findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("no control %s", name);
    return found;
}

inline QString Text(QWidget* screen, const char* label) { return Child<QLabel>(screen, label)->text(); }
inline bool Shown(QWidget* screen, const char* name) { return Child(screen, name)->isVisible(); }

// Clicks a button the pupil can see and use.
inline void Click(QWidget* screen, const char* name) {
    QPushButton* button = Child<QPushButton>(screen, name);
    QVERIFY2(button->isVisible() && button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Digits and the point on the screen's keypad (cmdNum0..cmdNum10).
inline void Keypad(QWidget* screen, const QString& keys) {
    for (QChar c : keys) {
        const QByteArray name = "cmdNum" + QByteArray::number(c == QLatin1Char('.') ? 10 : c.digitValue());
        Click(screen, name.constData());
    }
}
inline void Keypad(QWidget* screen, const std::string& keys) { Keypad(screen, QString::fromStdString(keys)); }

// Types on the keyboard into whatever has the focus.
inline void Keyboard(const QString& text) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClicks(target, text);
}
inline void Keyboard(const std::string& text) { Keyboard(QString::fromStdString(text)); }

// Saves a screen as a PNG in $TOLVAN_SCREENSHOT_DIR, when it is set.
inline void Screenshot(QWidget* screen, const char* name) {
    const QByteArray folder = qgetenv("TOLVAN_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QApplication::processEvents();
    QVERIFY(screen->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name)));
}

}  // namespace tolvan::testing
