// The program's window on a large display: full screen (F11), maximised or
// dragged larger, the screen is drawn larger by one factor, centred, every
// control at its twips place times that factor; the pictures come at the
// larger size, those of the screen already shown too; and back at the
// original size everything is as it was. A paper's window follows its
// drill's.
//
// Runs on the offscreen platform with a 1920 x 1080 display. With
// TOLVAN_SCREENSHOT_DIR set (tools/take_screenshots.sh, under Xvfb), the drill
// and the menu are saved full screen as PNGs there.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTemporaryFile>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

#include "app/screen_navigator.h"
#include "core/files/data_files.h"
#include "core/state/stage_table.h"
#include "support/qt_test_support.h"
#include "support/screen_program.h"
#include "ui/host_window.h"
#include "ui/pictures.h"
#include "ui/window_fit.h"
#include "support/build_paths.h"

using namespace tolvan;
using namespace tolvan::testing;

namespace {

constexpr int kTwipsPerPixel = 15;

// The display in its own pixels (1920 x 1080 on the offscreen platform).
QRect WholeDisplay() { return QGuiApplication::primaryScreen()->handle()->geometry(); }

// The window's place and size in the display's own pixels.
QRect Physical(QWidget& window) { return window.windowHandle()->handle()->geometry(); }

// A widget's rectangle in the display's pixels, from its window's top left.
QRectF PhysicalIn(QWidget& window, QWidget* widget) {
    const qreal ratio = window.devicePixelRatioF();
    return {QPointF(widget->mapTo(&window, QPoint(0, 0))) * ratio, QSizeF(widget->size()) * ratio};
}

bool Near(const QRectF& a, const QRectF& b, qreal within = 1) {
    return std::abs(a.left() - b.left()) <= within && std::abs(a.top() - b.top()) <= within &&
           std::abs(a.right() - b.right()) <= within && std::abs(a.bottom() - b.bottom()) <= within;
}

QString Describe(const QRectF& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

// A control and its place in twips, as the screen's layout table has it.
struct Control {
    const char* name;
    QRect twips;
};
// The keypad's "0" and the "始め"/"次" button of the drills.
constexpr std::initializer_list<Control> kDrillControls = {
    {"cmdNum0", {240, 4920, 735, 615}},
    {"cmdNextMondai", {4440, 4680, 2295, 855}},
};
// The help button and the question of the division paper.
constexpr std::initializer_list<Control> kPaperControls = {
    {"cmdHelp", {9120, 60, 480, 420}},
    {"lblmondai", {840, 600, 3720, 420}},
};

// Counts the resize events a control gets and the ratio it saw at the last.
class ResizeProbe : public QWidget {
public:
    explicit ResizeProbe(QWidget* screen) : QWidget(screen) { setGeometry(0, 0, 8, 8); }
    int resizes = 0;
    qreal ratio = 0;

protected:
    void resizeEvent(QResizeEvent*) override {
        ++resizes;
        ratio = devicePixelRatioF();
    }
};

struct DrillAtScreens : ScreensOnFakes {
    DrillAtScreens() {
        world.state.AppPath = TOLVAN_PROGRAM_DIR;
        world.state.PlayerCount = 1;
        world.state.Players[1].Name = "はなこ      ";
    }
    HostWindow& window() { return navigator.window(); }
    QWidget* openDrill() {
        std::string error;
        const std::optional<DrillRequest> drill = StartPractice(world.state, {12, 1}, error);
        if (!drill) return nullptr;
        navigator.open(*drill);
        return navigator.current();
    }
};

// The first stage a condition holds for.
int FirstStage(const std::function<bool(const StageFacts&)>& wanted) {
    for (int stage = 1; stage <= kStageCount; ++stage)
        if (wanted(StageOf(stage))) return stage;
    qFatal("no such stage");
}

// A stage's drill, opened as the practice chooser opens it.
QWidget* OpenDrillOf(DrillAtScreens& p, const std::function<bool(const StageFacts&)>& wanted) {
    std::string error;
    const std::optional<DrillRequest> drill = StartPractice(p.world.state, {FirstStage(wanted), 1}, error);
    if (!drill) return nullptr;
    p.navigator.open(*drill);
    return p.navigator.current();
}

// The paper of a stage's drill, opened over the drill's first question.
QWidget* OpenPaperOf(DrillAtScreens& p, PaperKind kind) {
    QWidget* drill = OpenDrillOf(p, [kind](const StageFacts& s) { return s.paper == kind; });
    if (!drill) return nullptr;
    Click(drill, "cmdNextMondai");
    Click(drill, "cmdYoushi");
    return p.navigator.paper();
}

// The menu and the world map of player 1, twelve cities into the tour.
void LoadTour(DrillAtScreens& p) {
    ProgramState& s = p.world.state;
    QVERIFY(LoadDataFiles(s).ok());
    s.VersionText = "1.0.0";
    s.Players[1].Position = 12;
    s.CurrentPlayer = 1;
    s.PlayerName = s.Players[1].Name;
    p.world.zones.times = {{"Asia/Tokyo", {2026, 1, 15, 0, 30, 15, 0}},
                           {"Europe/London", {2026, 1, 14, 15, 30, 15, 0}}};
}

// A small picture a screen shows: the control, and the pictures it may show
// (a label's pixmap or a button's icon); none for a place shown empty.
struct PictureShown {
    const char* control;
    std::vector<Picture> candidates;
};

// A screen with small pictures: how it is opened in a normal window, and
// what it shows.
struct PictureScreen {
    const char* name;
    std::function<QWidget*(DrillAtScreens&)> open;
    std::vector<PictureShown> pictures;
};

// The logical size a control shows its picture at.
QSize PictureSize(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->iconSize();
    return control->size();
}

// What a control draws at a ratio: a label's own pixmap, or the pixmap a
// button's icon gives for its icon size.
QPixmap Drawn(QWidget* control, qreal ratio) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->icon().pixmap(button->iconSize(), ratio);
    return qobject_cast<QLabel*>(control)->pixmap();
}

QImage Comparable(const QPixmap& pixmap) {
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    return image;
}

// A picture at `device` pixels as made from its twice-size file, or as
// the program draws it where there is no file.
QImage FromTwiceSize(Picture picture, QSize logical, QSize device) {
    const QString twice =
        (QString::fromUtf8(TOLVAN_PROGRAM_DIR) + QStringLiteral("/pictures/%1@2x.png")).arg(QString::fromLatin1(PictureName(picture)));
    if (!QFileInfo::exists(twice)) return Comparable(DrawPicture(picture, logical));
    QImage image = QImage(twice).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.size() != device) image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

// The factor of the display at the original size (QT_SCALE_FACTOR and the
// display's own), which every length below is multiplied by.
qreal BaseRatio() {
    QWidget probe;
    return probe.devicePixelRatioF();
}

}  // namespace

class FitScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        InstallScreenFont();
        base_ = BaseRatio();
    }

    void magnificationIsUniformAndNeverBelowTheOriginal() {
        struct Case { QSize physical; QSize original; double expected; };
        const Case cases[] = {
            {{1920, 1080}, {648, 488}, 1080.0 / 488},    // the height decides
            {{1920, 1200}, {648, 488}, 1200.0 / 488},
            {{1000, 1080}, {648, 488}, 1000.0 / 648},    // the width decides
            {{3840, 2160}, {1296, 976}, 2160.0 / 976},   // a display at twice the density
            {{648, 488}, {648, 488}, 1.0},
            {{649, 489}, {648, 488}, 1.0},               // less than a pixel larger
            {{640, 480}, {648, 488}, 1.0},               // a display smaller than the screen
            {{1296, 976}, {648, 488}, 2.0},
            {{0, 0}, {648, 488}, 1.0},
        };
        for (const Case& c : cases) {
            const double got = WindowFit::Magnification(c.physical, c.original);
            QVERIFY2(std::abs(got - c.expected) < 1e-9,
                     qPrintable(QStringLiteral("%1x%2: %3").arg(c.physical.width()).arg(c.physical.height()).arg(got)));
        }
        // The least logical size keeps about the original physical size and
        // never asks for more, or the original size could not come back.
        for (double m : {1.0, 1.5, 1080.0 / 488, 2.0, 2160.0 / 976}) {
            const QSize least = WindowFit::MinimumSize({648, 488}, m);
            QVERIFY(least.width() * m <= 648 + 1e-6 && least.height() * m <= 488 + 1e-6);
            QVERIFY(least.width() * m > 648 - m && least.height() * m > 488 - m);
        }
        QCOMPARE(WindowFit::MinimumSize({648, 488}, 1.0), QSize(648, 488));
        QCOMPARE(WindowFit::MinimumSize({648, 488}, 2.0), QSize(324, 244));
    }

    // F11 makes the window full screen and the drill fills it; F11 again
    // brings back exactly the original window.
    void fullScreenDrawsTheScreenLargerByOneFactorAndF11BringsItBack() {
        DrillAtScreens p;
        QPointer<QWidget> drill = p.openDrill();
        QVERIFY(drill);
        HostWindow& window = p.window();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QRect logical = window.geometry();
        const QRect physical = Physical(window);
        QCOMPARE(physical.size(), QSize(648, 488) * base_);
        QCOMPARE(drill->pos(), QPoint(0, 0));
        int fits = 0;
        connect(&window, &HostWindow::fitChanged, this, [&fits] { ++fits; });

        QTest::keyClick(&window, Qt::Key_F11);
        QTRY_VERIFY(window.isFullScreen());
        QTRY_COMPARE(Physical(window), WholeDisplay());
        CheckFitted(window, drill, WholeDisplay().size());
        // Settled: no more rescaling once fitted.
        const int settled = fits;
        QTest::qWait(50);
        QCOMPARE(fits, settled);

        // Escape belongs to the screens (the drill's "やめる", back to the
        // menu): it does not leave full screen.
        QTest::keyClick(&window, Qt::Key_Escape);
        QTRY_COMPARE(p.navigator.currentScreen(), Screen::Menu);
        QVERIFY(window.isFullScreen());
        QPointer<QWidget> menu = p.navigator.current();
        CheckFitted(window, menu, WholeDisplay().size(), {});

        QTest::keyClick(&window, Qt::Key_F11);
        QTRY_VERIFY(!window.isFullScreen());
        QTRY_COMPARE(Physical(window), physical);
        QTRY_COMPARE(window.geometry(), logical);
        QCOMPARE(window.magnification(), 1.0);
        QCOMPARE(window.devicePixelRatioF(), base_);
        QCOMPARE(menu->pos(), QPoint(0, 0));
        QCOMPARE(menu->size(), QSize(648, 488));
        QCOMPARE(window.size(), menu->size());
    }

    // Started with --fullscreen, the window covers the display and the
    // screen fills it, also on an X display without a window manager (a
    // kiosk started by xinit), where nobody else resizes the window; F11
    // gives the original window back and covers the display again, and a
    // paper opened meanwhile covers it too. (Run on the offscreen platform
    // and, by ctest, on a bare Xvfb.)
    void startedFullScreenCoversTheDisplayWithOrWithoutAWindowManager() {
        DrillAtScreens p;
        HostWindow& window = p.window();
        window.startFullScreen();
        QPointer<QWidget> drill = p.openDrill();
        QVERIFY(drill);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(Physical(window), WholeDisplay());
        CheckFitted(window, drill, WholeDisplay().size());

        window.toggleFullScreen();
        QTRY_COMPARE(Physical(window).size(), QSize(648, 488) * base_);
        QTRY_COMPARE(window.magnification(), 1.0);
        QCOMPARE(window.size(), QSize(648, 488));

        window.toggleFullScreen();
        QTRY_COMPARE(Physical(window), WholeDisplay());
        CheckFitted(window, drill, WholeDisplay().size());
        Click(drill, "cmdNextMondai");
        Click(drill, "cmdYoushi");
        QPointer<ScreenView> paper = p.navigator.paper();
        QVERIFY(paper);
        QTRY_COMPARE(Physical(*paper->window()), WholeDisplay());
        p.navigator.returnFromPaper(std::nullopt);
    }

    // Maximised, or dragged larger, the window fits the same way.
    void aLargerWindowOfAnyShapeFitsUniformly() {
        struct Case { const char* name; QSize physical; };
        const Case cases[] = {
            {"maximised", {}},   // as large as the display lets it be
            {"wide", {1900, 1000}},   // the height decides
            {"narrow", {1400, 1070}}, // the width decides
        };
        for (const Case& c : cases) {
            DrillAtScreens p;
            QPointer<QWidget> drill = p.openDrill();
            HostWindow& window = p.window();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QSize physical = c.physical;
            if (physical.isEmpty()) {
                window.showMaximized();
                QTRY_VERIFY(Physical(window).height() > 488 * base_ + 100);
                physical = Physical(window).size();
            } else {
                window.resize(physical / base_);
                QTRY_COMPARE(Physical(window).size(), physical);
            }
            CheckFitted(window, drill, physical);
            if (QTest::currentTestFailed()) qWarning("in the %s window", c.name);
        }
    }

    // Pictures made after the window grew come at the larger size, from
    // their twice-size files; started full screen, the first screen already
    // has them.
    void picturesComeFromTheirTwiceSizeFiles() {
        QRect normalPlace;   // where the window first shows when started normally
        int titleHeight = 0; // the title's text height at the original size, in logical pixels
        for (bool startFullScreen : {false, true}) {
            DrillAtScreens p;
            if (startFullScreen) {
                p.window().startFullScreen();
                p.openDrill();
            } else {
                p.openDrill();
                QVERIFY(QTest::qWaitForWindowActive(&p.window()));
                normalPlace = Physical(p.window());
                QLabel* title = Child<QLabel>(p.navigator.current(), "lblTitle");
                titleHeight = QFontMetrics(title->font(), title).height();
                p.window().toggleFullScreen();
                QTRY_VERIFY(p.window().magnification() > 1);
                p.openDrill();   // the next screen
            }
            QWidget* drill = p.navigator.current();
            QVERIFY(QTest::qWaitForWindowExposed(&p.window()));
            QTRY_COMPARE(Physical(p.window()), WholeDisplay());
            QTRY_VERIFY(p.window().magnification() > 1);
            const qreal ratio = base_ * p.window().magnification();
            QVERIFY(std::abs(p.window().devicePixelRatioF() - ratio) < 1e-4);
            QLabel* marker = Child<QLabel>(drill, "Imgkotae");
            const QPixmap shown = marker->pixmap();
            QCOMPARE(shown.devicePixelRatio(), ratio);
            QCOMPARE(shown.size(), marker->size() * ratio);
            QVERIFY(shown.width() > 32);   // more than the plain file has
            // The text is as large as the rest: the same logical size.
            QLabel* title = Child<QLabel>(drill, "lblTitle");
            QCOMPARE(QFontMetrics(title->font(), title).height(), titleHeight);
            QImage twice(QString::fromUtf8(TOLVAN_PROGRAM_DIR) + QStringLiteral("/pictures/marker@2x.png"));
            QVERIFY(!twice.isNull());
            const QImage expected = twice.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                        .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QImage got = shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            got.setDevicePixelRatio(expected.devicePixelRatio());
            QCOMPARE(got, expected);
            if (startFullScreen) {
                // Out of full screen, the window is the original one, in the
                // place a window started normally has.
                p.window().toggleFullScreen();
                QTRY_VERIFY(!p.window().isFullScreen());
                QTRY_COMPARE(p.window().devicePixelRatioF(), base_);
                QTRY_COMPARE(Physical(p.window()), normalPlace);
                QCOMPARE(p.window().size(), QSize(648, 488));
            }
        }
    }

    // The screen shown when the ratio changes: its controls get a resize
    // event at the new ratio (the painted backdrops load their pictures
    // there); nothing when the window only moves.
    void theShownScreenHearsOfTheNewRatio() {
        DrillAtScreens p;
        QWidget* drill = p.openDrill();
        auto* probe = new ResizeProbe(drill);
        probe->show();
        HostWindow& window = p.window();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const int before = probe->resizes;
        window.move(window.pos() + QPoint(10, 10));
        QApplication::processEvents();
        QCOMPARE(probe->resizes, before);
        window.toggleFullScreen();
        QTRY_VERIFY(window.magnification() > 1);
        QCOMPARE(probe->resizes, before + 1);
        QCOMPARE(probe->ratio, window.devicePixelRatioF());
        QVERIFY(probe->ratio > base_);
        window.toggleFullScreen();
        QTRY_COMPARE(window.devicePixelRatioF(), base_);
        QCOMPARE(probe->resizes, before + 2);
        QCOMPARE(probe->ratio, base_);
    }

    // The small pictures of the screen shown when the ratio changes are made
    // again for it: sharp from their twice-size files at the larger ratio,
    // and back at the original ratio as a screen opened there has them. A
    // place shown empty stays empty.
    void theShownScreensPicturesFollowTheRatio() {
        using P = Picture;
        const std::vector<P> planes = {P::PlaneLeft, P::PlaneRight};
        const std::vector<P> switches = {P::ArrowRight, P::ArrowLeft};
        const PictureScreen screens[] = {
            {"menu",
             [](DrillAtScreens& p) -> QWidget* {
                 LoadTour(p);
                 p.world.state.SoundOn = true;
                 p.navigator.show(Screen::Menu);
                 return p.navigator.current();
             },
             {{"Image2", planes}, {"cmdSound", {P::SoundOn}}}},
            {"world map",
             [](DrillAtScreens& p) -> QWidget* {
                 LoadTour(p);
                 p.navigator.open(MapRequest{MapMode::Viewing});
                 return p.navigator.current();
             },
             {{"Image2", planes}}},
            {"integer drill",
             [](DrillAtScreens& p) {
                 return OpenDrillOf(p, [](const StageFacts& s) { return s.drill == Screen::IntegerDrill; });
             },
             {{"Imgkotae", {P::FieldMarker}}, {"cmdKotaeChg", switches}, {"cmdCalc", {P::Calculator}}}},
            {"percentage drill",
             [](DrillAtScreens& p) {
                 return OpenDrillOf(p, [](const StageFacts& s) { return s.drill == Screen::PercentageDrill; });
             },
             {{"Imgkotae0", {P::FieldMarker}}, {"cmdKotaeChg", switches}}},
            {"fraction drill",
             [](DrillAtScreens& p) {
                 return OpenDrillOf(p, [](const StageFacts& s) { return s.drill == Screen::FractionDrill; });
             },
             {{"Imgbunbo", {P::HandLeft}}, {"Imgseisu", {P::HandRight}}, {"cmdKotaeShurui", {P::MoveAnswer}}}},
            {"grading",
             [](DrillAtScreens& p) -> QWidget* {
                 // Two questions answered, the first right and the second
                 // wrong, marked; the marking then held still.
                 ProgramState& s = p.world.state;
                 s.AnsweredCount = 2;
                 for (int i : {1, 2}) {
                     s.Questions.AnswerKind[i] = 1;
                     s.Questions.CorrectAnswer[1][i] = 5;
                     s.Questions.UserAnswer[1][i] = i == 1 ? 5 : 4;
                 }
                 p.navigator.open(GradingRequest{{12, PlayMode::Practice}});
                 QWidget* grading = p.navigator.current();
                 Click(grading, "cmdNext");
                 auto* timer = Child<QTimer>(grading, "Timer1");
                 for (int tick = 0; tick < 2; ++tick) QMetaObject::invokeMethod(timer, "timeout");
                 timer->stop();
                 return grading;
             },
             {{"Imgtensuu0", {P::RightIcon}}, {"Imgtensuu9", {P::WrongIcon}}, {"Imgtensuu1", {}}}},
            {"column paper", [](DrillAtScreens& p) { return OpenPaperOf(p, PaperKind::Column); },
             {{"cmdUp", {P::PaperArrowUp}}, {"cmdShousuRight", {P::PaperArrowRight}}}},
            {"division paper", [](DrillAtScreens& p) { return OpenPaperOf(p, PaperKind::LongDivision); },
             {{"cmdDown", {P::PaperArrowDown}}}},
            {"fraction paper", [](DrillAtScreens& p) { return OpenPaperOf(p, PaperKind::Fraction); },
             {{"cmdForward", {P::PaperArrowLeft}}}},
        };
        for (const PictureScreen& c : screens) {
            DrillAtScreens p;
            QPointer<QWidget> screen = c.open(p);
            QVERIFY2(screen, c.name);
            QWidget* window = screen->window();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QCOMPARE(screen->devicePixelRatioF(), base_);

            p.window().toggleFullScreen();
            QTRY_VERIFY(window->isFullScreen());
            QTRY_COMPARE(Physical(*window), WholeDisplay());
            QTRY_VERIFY(p.window().magnification() > 1);
            QTRY_COMPARE(window->size(), p.window().size());
            CheckPictures(c, screen, "full screen", [](Picture picture, QSize logical, QSize device) {
                return FromTwiceSize(picture, logical, device);
            });

            p.window().toggleFullScreen();
            QTRY_VERIFY(!window->isFullScreen());
            QTRY_COMPARE(screen->devicePixelRatioF(), base_);
            QTRY_COMPARE(window->size(), QSize(648, 488));
            const QString folder = QString::fromUtf8(TOLVAN_PROGRAM_DIR);
            CheckPictures(c, screen, "back", [&folder](Picture picture, QSize logical, QSize) {
                return Comparable(LoadPicture(folder, picture, logical));
            });
        }
    }

    // Help opened on the large screen is drawn as large, and still fits the
    // display.
    void helpKeepsWithinTheDisplay() {
        DrillAtScreens p;
        p.openDrill();
        HostWindow& window = p.window();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.toggleFullScreen();
        QTRY_VERIFY(window.magnification() > 1);
        p.help.show(0);
        QWidget* help = p.help.window();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCOMPARE(help->devicePixelRatioF(), window.devicePixelRatioF());
        const QSize shown = Physical(*help).size();
        QVERIFY2(shown.width() <= WholeDisplay().width() && shown.height() <= WholeDisplay().height(),
                 qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
        help->close();
    }

    // A paper opened over a full-screen drill is full screen too, drawn the
    // same; F11 on the paper turns the drill's window back, the paper with
    // it, and the paper still hands its answer back.
    void aPaperFollowsItsDrillsWindow() {
        DrillAtScreens p;
        QPointer<QWidget> drill = p.openDrill();
        HostWindow& window = p.window();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.toggleFullScreen();
        QTRY_VERIFY(window.magnification() > 1);
        Click(drill, "cmdNextMondai");
        Click(drill, "cmdYoushi");
        QPointer<ScreenView> paper = p.navigator.paper();
        QVERIFY(paper);
        auto* paperWindow = qobject_cast<HostWindow*>(paper->window());
        QVERIFY(paperWindow && paperWindow != &window);
        QTRY_VERIFY(paperWindow->isFullScreen());
        QTRY_COMPARE(Physical(*paperWindow), WholeDisplay());
        CheckFitted(*paperWindow, paper, WholeDisplay().size(), kPaperControls);
        QCOMPARE(PhysicalIn(*paperWindow, paper), PhysicalIn(window, drill));

        QVERIFY(QTest::qWaitForWindowActive(paperWindow));
        QTest::keyClick(paperWindow, Qt::Key_F11);
        QTRY_VERIFY(!window.isFullScreen());
        QTRY_VERIFY(!paperWindow->isFullScreen());
        QTRY_COMPARE(Physical(window).size(), QSize(648, 488) * base_);
        // Over the drill's window (to a logical pixel: the window manager
        // may place a window at any physical one).
        QTRY_VERIFY(Near(Physical(*paperWindow), Physical(window), base_));
        QCOMPARE(paper->pos(), QPoint(0, 0));
        QCOMPARE(paperWindow->devicePixelRatioF(), base_);

        p.navigator.returnFromPaper(PaperAnswer{{"12", "3", ""}});
        QVERIFY(!paperWindow->isVisible());
        QCOMPARE(Text(drill, "lblkotae"), QStringLiteral("12"));
    }

    // The drill and the menu full screen, as the pupil sees them, saved for
    // a look; each screen is shown first and the window then made full
    // screen, so its pictures are made again for the new scale.
    void screenshotsFullScreen() {
        const QByteArray folder = qgetenv("TOLVAN_SCREENSHOT_DIR");
        if (folder.isEmpty()) QSKIP("TOLVAN_SCREENSHOT_DIR is not set");
        for (const char* name : {"drill", "menu"}) {
            DrillAtScreens p;
            if (name == std::string("drill")) {
                QWidget* drill = p.openDrill();
                QVERIFY(QTest::qWaitForWindowExposed(&p.window()));
                Click(drill, "cmdNextMondai");
                Keypad(drill, QStringLiteral("12"));
            } else {
                ProgramState& s = p.world.state;
                QVERIFY(LoadDataFiles(s).ok());
                s.VersionText = "1.0.0";
                s.Players[1].Position = 12;
                p.world.zones.times = {{"Asia/Tokyo", {2026, 1, 15, 0, 30, 15, 0}},
                                       {"Europe/London", {2026, 1, 14, 15, 30, 15, 0}}};
                p.navigator.show(Screen::Menu);
                QVERIFY(QTest::qWaitForWindowExposed(&p.window()));
            }
            HostWindow& window = p.window();
            QScreen* display = window.windowHandle()->screen();
            const QRect whole = display->handle()->geometry();
            window.toggleFullScreen();
            // A bare X server has no window manager to make it full screen:
            // the window then covers the display itself.
            if (!QTest::qWaitFor([&] { return Physical(window) == whole; }, 500))
                window.setGeometry(display->geometry());
            QTRY_COMPARE(Physical(window), whole);
            QTRY_VERIFY(window.magnification() > 1);
            QTest::qWait(200);
            const QPixmap shot = display->grabWindow(window.winId());
            const QString file = QStringLiteral("%1-fullscreen-%2x.png").arg(QLatin1String(name)).arg(qRound(base_));
            QVERIFY(shot.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + file));
        }
    }

private:
    // Each picture of the screen at the screen's present ratio: a pixmap of
    // that ratio with as many pixels, showing one of its candidates as
    // `expected` makes it.
    void CheckPictures(const PictureScreen& c, QWidget* screen, const char* when,
                       const std::function<QImage(Picture, QSize logical, QSize device)>& expected) {
        const qreal ratio = screen->devicePixelRatioF();
        for (const PictureShown& shown : c.pictures) {
            const QString where = QStringLiteral("%1 of the %2, %3").arg(QLatin1String(shown.control),
                                                                         QLatin1String(c.name), QLatin1String(when));
            QWidget* control = Child(screen, shown.control);
            const QPixmap drawn = Drawn(control, ratio);
            if (shown.candidates.empty()) {
                QVERIFY2(drawn.isNull(), qPrintable(where));
                continue;
            }
            const QSize logical = PictureSize(control);
            const QSize device = logical * ratio;
            QVERIFY2(drawn.size() == device, qPrintable(where + QStringLiteral(": %1x%2 for %3x%4")
                                                                   .arg(drawn.width())
                                                                   .arg(drawn.height())
                                                                   .arg(device.width())
                                                                   .arg(device.height())));
            if (qobject_cast<QLabel*>(control))
                QVERIFY2(std::abs(drawn.devicePixelRatio() - ratio) < 1e-4, qPrintable(where));
            const QImage got = Comparable(drawn);
            bool matches = false;
            for (Picture candidate : shown.candidates) matches = matches || got == expected(candidate, logical, device);
            QVERIFY2(matches, qPrintable(where));
        }
    }

    // The screen fills the window's physical size uniformly and centred,
    // every control at its twips place times the one factor.
    void CheckFitted(HostWindow& window, QWidget* screen, QSize physical,
                     std::initializer_list<Control> controls = kDrillControls) {
        const double m = WindowFit::Magnification(physical, QSize(648, 488) * base_);
        QVERIFY(m > 1);
        const double factor = base_ * m;   // logical pixels of the original screen to physical ones
        // The platform tells the window its new size a moment later.
        QTRY_VERIFY(std::abs(window.magnification() - m) < 1e-9 &&
                    std::abs(window.width() * factor - physical.width()) <= factor &&
                    std::abs(window.height() * factor - physical.height()) <= factor);
        // (Qt keeps a widget's ratio to 1/65536.)
        QVERIFY(std::abs(window.devicePixelRatioF() - factor) < 1e-4);
        const QRectF shown = PhysicalIn(window, screen);
        QVERIFY(std::abs(shown.width() - 648 * factor) <= 1 && std::abs(shown.height() - 488 * factor) <= 1);
        // Centred to the nearest logical pixel.
        const QPointF margin((physical.width() - shown.width()) / 2, (physical.height() - shown.height()) / 2);
        QVERIFY2(std::abs(shown.left() - margin.x()) <= factor / 2 + 0.01 &&
                     std::abs(shown.top() - margin.y()) <= factor / 2 + 0.01,
                 qPrintable(Describe(shown) +
                            QStringLiteral(" in %1x%2").arg(physical.width()).arg(physical.height())));
        const QPointF origin = shown.topLeft();
        // Controls at their twips places, times the factor.
        for (const Control& c : controls) {
            QWidget* control = Child(screen, c.name);
            const double k = factor / kTwipsPerPixel;
            const QRectF expected(origin.x() + c.twips.left() * k, origin.y() + c.twips.top() * k,
                                  c.twips.width() * k, c.twips.height() * k);
            const QRectF got = PhysicalIn(window, control);
            QVERIFY2(Near(got, expected), qPrintable(QString::fromLatin1(c.name) + QLatin1Char(' ') + Describe(got) +
                                                     QStringLiteral(" vs ") + Describe(expected)));
        }
        // The border around it is the calm dark one.
        if (origin.x() >= 2 || origin.y() >= 2) {
            const QImage drawn = window.grab(QRect(0, 0, 2, 2)).toImage();
            QCOMPARE(drawn.pixelColor(0, 0), HostWindow::borderColour());
        }
    }

    qreal base_ = 1;
};

// The offscreen platform with one 1920 x 1080 display (a platform chosen
// otherwise, X for the screenshots, is kept).
int main(int argc, char** argv) {
    QTemporaryFile displays(QDir::tempPath() + QStringLiteral("/fit-screen-XXXXXX.json"));
    if (qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")) == QStringLiteral("offscreen")) {
        if (!displays.open()) return 1;
        displays.write(R"({"windowFrameMargins": false, "screens": [{"name": "classroom", "x": 0, "y": 0,
            "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        displays.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + displays.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    FitScreenTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "fit_screen_qtest.moc"
