/*
 * The common base of the screens. It turns twips into pixels of the primary display and builds
 * labels and buttons at twip positions. It remembers each control's designed font size as widget
 * properties, and normaliseScreen later applies a screen-font font to every marked control. F1 and
 * the window's close button are routed to the help topic and the screen's cancel action.
 */
#include "app/screen_frame.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include "app/help_viewer.h"
#include "app/qt_services.h"
#include "core/screen_frame.h"

namespace tolvan {

namespace {
// Names of the widget properties that hold a marked control's designed point size and weight.
const char* kDesignedSize = "tolvanDesignedPointSize";
const char* kDesignedBold = "tolvanDesignedBold";
}  // namespace

void InstallScreenFont() {
    // Qt tries these in order for the screen font's name, so the first of them that is installed
    // is used.
    QFont::insertSubstitutions(QString::fromUtf8(kScreenFontName),
                               {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
}

ScreenFrame::ScreenFrame(ScreenContext& context, CloseControl closeControl, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), closeControl_(closeControl) {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Measured once, when the screen is built; without a primary screen 96 dots per inch are
    // assumed.
    twipsPerPixel_ = TwipsPerPixel(screen ? screen->logicalDotsPerInchX() : 96.0);
    setWindowTitle(QString::fromUtf8(kWindowCaption));
    // A fixed border with no maximise button; screens without a close
    // control show none.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
    // Only screens with a cancel action get a close button.
    if (closeControl == CloseControl::CancelAction) flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    // A close does not delete the screen.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        // A help context of 0 means the screen set no topic, and F1 then does nothing.
        if (helpContext_ != 0) showHelp(helpContext_);
    });
}

int ScreenFrame::px(int twips) const { return TwipsToPixels(twips, twipsPerPixel_); }

void ScreenFrame::place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(px(left), px(top), px(width), px(height));
}

void ScreenFrame::markScreenFont(QWidget* control, int designedPointSize, bool bold) {
    // normaliseScreen picks out the marked controls by this "tag" value of "1".
    control->setProperty("tag", QStringLiteral("1"));
    control->setProperty(kDesignedSize, designedPointSize);
    control->setProperty(kDesignedBold, bold);
}

QLabel* ScreenFrame::makeLabel(const char* name, const QString& text, int left, int top, int width, int height,
                               int pointSize, Qt::Alignment alignment) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(alignment);
    place(label, left, top, width, height);
    markScreenFont(label, pointSize);
    return label;
}

QPushButton* ScreenFrame::makeButton(const char* name, const QString& caption, int left, int top, int width,
                                     int height, int pointSize) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    // Enter presses the button that has the focus, as the pupil expects.
    button->setAutoDefault(true);
    place(button, left, top, width, height);
    markScreenFont(button, pointSize);
    return button;
}

void ScreenFrame::setBackground(const QColor& colour) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    setAutoFillBackground(true);
}

void ScreenFrame::normaliseScreen() {
    // The window is centred in the available area of the primary screen: a 648 x 488 pixel window
    // in an area of 1920 x 1040 at 0,0 moves to 636, 276.
    setFixedSize(px(kScreenWidthTwips), px(kScreenHeightTwips));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    // Every marked control, in the order the screen made them, starts from
    // its designed size, so a screen made again is reduced only once.
    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (control->property("tag").toString() != QLatin1String("1")) continue;
        const int designed = control->property(kDesignedSize).toInt();
        // Marked controls without a positive designed size keep their font.
        if (designed <= 0) continue;
        QFont font(QString::fromUtf8(kScreenFontName));
        font.setPointSize(NormalisedFontSize(designed, twipsPerPixel_));
        font.setBold(control->property(kDesignedBold).toBool());
        control->setFont(font);
    }
}

void ScreenFrame::showHelp(int context) { context_.help.show(context); }

void ScreenFrame::closeEvent(QCloseEvent* event) {
    // The program closes screens itself by deleting them; a close request
    // that arrives here comes from the pupil or the system.
    if (closeControl_ == CloseControl::None || !runCloseAction()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace tolvan
