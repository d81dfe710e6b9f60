// The shared screen pieces on real widgets: the one host window, the
// close-control rule, the navigator's papers and exit sequence, help pages,
// sounds, the screen font and the accessibility of the controls.

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QtTest>

#include <algorithm>
#include <fstream>

#include "app/program.h"
#include "app/screen_navigator.h"
#include "app/sound_player.h"
#include "core/files/data_files.h"
#include "drills/generators/random_sources.h"
#include "support/fake_services.h"
#include "support/screen_program.h"
#include "support/qt_test_support.h"
#include "ui/help_viewer.h"
#include "views/drills/integer_drill_screen.h"
#include "views/grading/grading_screen.h"
#include "support/build_paths.h"

using namespace tolvan;
using tolvan::testing::CollectNames;

namespace {

// A remainder question whose answer is 12 remainder 3.
void TwelveRemainderThree(QuestionSet& set, int stage, Random&) {
    // The slot written is whatever set.QuestionIndex holds, so callers set the index first, as the
    // closing test does for slots 1 to 10; the Random is never read, so an empty ScriptedRandom is
    // enough.
    const auto q = static_cast<std::size_t>(set.QuestionIndex);
    set.QuestionStage[q] = static_cast<std::int16_t>(stage);
    set.QuestionText[q] = "87 ÷ 7";
    set.QuestionOperator[1][q] = "÷";
    set.CorrectAnswer[1][q] = 12;
    set.CorrectRemainder[q] = 3;
    set.HasRemainder[q] = true;
    set.AnswerKind[q] = 1;
}

// Stands in for a calculation paper: hands "12" remainder "3" back.
class FakePaper : public ScreenView {
public:
    explicit FakePaper(ScreenContext& c) : ScreenView(c, "FakePaper") {}
    // Hands back "12" and remainder "3", the same values TwelveRemainderThree stores as correct,
    // so the drill's answer labels can be checked against them after the paper closes.
    void handBack() { context_.services.navigator.returnFromPaper(PaperAnswer{{"12", "3", ""}}); }

private:
    // Nothing to draw: the fake only needs to exist as a ScreenView the navigator can show and
    // take back.
    void apply() override {}
};

const DrillRequest kPracticeDrill{12, PlayMode::Practice, false};

struct Program : testing::ScreensOnFakes {
    // Every question the drills generate in these tests comes from TwelveRemainderThree, so each
    // answer is known before it is asked.
    Program() { world.questions.standIn = &TwelveRemainderThree; }
    // Returns null when the current screen is not an IntegerDrillScreen, because qobject_cast
    // fails rather than throwing.
    IntegerDrillScreen* drill() { return qobject_cast<IntegerDrillScreen*>(navigator.current()); }
};


}  // namespace

class FrameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Done once before any test, so the font assertions in screenFontAndSize see the installed
        // screen font.
        InstallScreenFont();
    }

    void closingTheDrillRunsCancelAndIsRefusedWhenThePupilStays() {
        Program p;
        p.world.state.CorrectCount = 8;
        // Slots 1 to 10 are filled; slot 0 is left as it was.
        for (int i = 1; i <= 10; ++i) {
            p.world.state.Questions.QuestionIndex = static_cast<std::int16_t>(i);
            ScriptedRandom none;
            TwelveRemainderThree(p.world.state.Questions, 12, none);
            // Slots 4 and 9 are wrong and the other eight right, matching CorrectCount 8 above.
            p.world.state.Questions.AnswerOk[static_cast<std::size_t>(i)] = i == 4 || i == 9 ? 0 : 1;
        }
        p.navigator.open(DrillRequest{12, PlayMode::Exam, true});
        // A QPointer, so the test can later see the drill deleted without holding a dangling
        // pointer.
        QPointer<IntegerDrillScreen> drill = p.drill();
        QVERIFY(drill);
        HostWindow& window = p.navigator.window();
        QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);   // fits a large screen
        // The fake dialog will answer no to the next question, so this close must be refused and
        // the drill kept.
        p.world.dialogs.answers = {false};
        window.close();
        QCOMPARE(p.world.dialogs.shown, std::vector<std::string>{"成績は記録されません。\nいいですか？"});
        // Refused: the same drill is still current and the window stays open.
        QCOMPARE(p.navigator.current(), static_cast<ScreenView*>(drill));
        QVERIFY(window.isVisible());
        // Now the answer is yes, so the close goes through to the menu instead of shutting the
        // window.
        p.world.dialogs.answers = {true};
        window.close();
        QCOMPARE(p.navigator.currentScreen(), Screen::Menu);
        // QTRY waits, so the drill's deletion may happen after close() returns rather than inside
        // it.
        QTRY_VERIFY(drill.isNull());
        QVERIFY(window.isVisible());   // the menu is shown in the same window
        // Cancelling records nothing, even with eight correct answers filled in.
        QVERIFY(p.world.results().empty());
    }

    void oneWindowKeepsItsPlaceAcrossScreens() {
        Program p;
        p.navigator.open(kPracticeDrill);
        HostWindow& window = p.navigator.window();
        // Waits until the window is really shown, so its position and native id are the ones it
        // will keep.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("トルバン５"));
        const QPoint place = window.pos();
        // The native id is kept and compared after the switch: an equal id shows the window was
        // reused, not rebuilt.
        const WId id = window.winId();
        p.navigator.open(GradingRequest{{12, PlayMode::Practice}});
        QCOMPARE(p.navigator.current()->parentWidget(), static_cast<QWidget*>(&window));
        QCOMPARE(window.pos(), place);
        QCOMPARE(window.winId(), id);
        const QWidgetList windows = QApplication::topLevelWidgets();
        // Exactly one visible top-level widget: the grading screen did not bring a second window.
        QCOMPARE(std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }), 1);
    }

    void gradingScreenHasNoCloseControl() {
        Program p;
        p.navigator.open(GradingRequest{{12, PlayMode::Practice}});
        ScreenView* grading = p.navigator.current();
        QVERIFY(qobject_cast<GradingScreen*>(grading));
        QVERIFY(!grading->hasCloseControl());
        // With no close control, closing the window shows no dialog and leaves the grading screen
        // current.
        p.navigator.window().close();
        QCOMPARE(p.navigator.current(), grading);
        QVERIFY(p.world.dialogs.shown.empty());
    }

    void paperOpensOverTheDrillAndHandsItsAnswerBack() {
        Program p;
        p.navigator.open(kPracticeDrill);
        QPointer<IntegerDrillScreen> drill = p.drill();
        // Asks for the first question, which TwelveRemainderThree supplies, so the paper has a
        // question to work on.
        QTest::mouseClick(drill->findChild<QPushButton*>(QStringLiteral("cmdNextMondai")), Qt::LeftButton);
        // Registered before the paper button is pressed, so the navigator builds a FakePaper for
        // the long-division paper.
        p.navigator.registerScreen<Screen::LongDivisionPaper>(
            [](ScreenContext& c, const PaperRequest&) { return new FakePaper(c); });
        QTest::mouseClick(drill->findChild<QPushButton*>(QStringLiteral("cmdYoushi")), Qt::LeftButton);
        auto* paper = dynamic_cast<FakePaper*>(p.navigator.paper());
        QVERIFY(paper);
        // The paper gets its own top-level window, while the drill stays the current screen behind
        // it.
        QVERIFY(paper->window() != &p.navigator.window());
        QVERIFY(paper->window()->isVisible());
        QCOMPARE(p.navigator.current(), static_cast<ScreenView*>(drill));
        QCOMPARE(p.navigator.currentScreen(), Screen::IntegerDrill);
        // The paper hands its worked answer back to the drill behind it, and
        // waits hidden for the next question.
        QPointer<QWidget> paperWindow = paper->window();
        paper->handBack();
        QVERIFY(!paperWindow->isVisible());
        QCOMPARE(p.navigator.paper(), static_cast<ScreenView*>(nullptr));
        // The handed-back "12" and "3" land in the drill's answer and remainder labels.
        QCOMPARE(drill->findChild<QLabel*>(QStringLiteral("lblkotae"))->text(), QStringLiteral("12"));
        QCOMPARE(drill->findChild<QLabel*>(QStringLiteral("lblamari"))->text(), QStringLiteral("3"));
        QVERIFY(drill->findChild<QPushButton*>(QStringLiteral("cmdNextMondai"))->isEnabled());
        // Handing an answer back does not move on: the question index is still 1.
        QCOMPARE(p.world.state.Questions.QuestionIndex, 1);
        // Opened again it is the same paper; it goes with its drill.
        QTest::mouseClick(drill->findChild<QPushButton*>(QStringLiteral("cmdYoushi")), Qt::LeftButton);
        // Pressing the paper button again reuses the same paper object instead of building a new
        // one.
        QCOMPARE(p.navigator.paper(), static_cast<ScreenView*>(paper));
        QVERIFY(paperWindow->isVisible());
        // Leaving the drill hides its paper at once and deletes it later, which QTRY waits for.
        p.navigator.show(Screen::Menu);
        QVERIFY(!paperWindow->isVisible());
        QTRY_VERIFY(paperWindow.isNull());
    }

    void exitSequenceClosesTheCalculatorAndSavesThePlayers() {
        Program p;
        p.navigator.show(Screen::Menu);
        QTest::mouseClick(p.navigator.current()->findChild<QPushButton*>(QStringLiteral("cmdEnd")), Qt::LeftButton);
        // The exit closes the fake calculator once, ends with code 0 and hides the window.
        QCOMPARE(p.world.calculator.closed, 1);
        QCOMPARE(p.exitCode, 0);
        QVERIFY(!p.navigator.window().isVisible());
        QVERIFY(QFile::exists(QString::fromStdString(PlayerFilePath(p.world.state))));
        // The player file is pinned at 28 bytes, so any change in what is saved shows up here.
        QCOMPARE(QFileInfo(QString::fromStdString(PlayerFilePath(p.world.state))).size(), 28);
    }

    void theEndAfterAFileErrorSavesNothingAndReportsTheFailure() {
        Program p;
        p.navigator.show(Screen::Menu);
        // Going to the Abort screen ends with exit code 1, closes the calculator and writes no
        // player file or dialog.
        p.navigator.show(Screen::Abort);
        QCOMPARE(p.exitCode, 1);
        QCOMPARE(p.world.calculator.closed, 1);
        QVERIFY(!p.navigator.window().isVisible());
        QVERIFY(!QFile::exists(QString::fromStdString(PlayerFilePath(p.world.state))));
        QVERIFY(p.world.dialogs.shown.empty());
    }

    void screenFontAndSize() {
        Program p;
        p.navigator.open(kPracticeDrill);
        IntegerDrillScreen* drill = p.drill();
        // Sizes are designed in twips and turned into pixels by px, so the screen is 9720 by 7320
        // twips at any scale.
        QCOMPARE(drill->size(), QSize(drill->px(9720), drill->px(7320)));
        QCOMPARE(p.navigator.window().size(), drill->size());
        auto* title = drill->findChild<QLabel*>(QStringLiteral("lblTitle"));
        QCOMPARE(title->property("tag").toString(), QStringLiteral("1"));
        // The designed 18 point scales with density: at 15 twips per pixel it stays 18, at 12 it
        // is 18*12/15 = 14.4, truncated to 14.
        QCOMPARE(title->font().pointSize(), 18 * drill->scale().twipsPerPixel() / 15);
        // The designed font stays named after the installed ones that stand in for it.
        QCOMPARE(title->font().families().last(), QStringLiteral("ＭＳ ゴシック"));
        // The screen font resolves to an installed Japanese font.
        const QString resolved = QFontInfo(title->font()).family();
        // The resolved family is printed on failure, so a missing Japanese font shows by name.
        QVERIFY2(resolved.contains(QStringLiteral("IPA")) || resolved.contains(QStringLiteral("CJK")),
                 qPrintable(resolved));
        // Controls are placed in twips: the keypad's "0" at 240, 4920.
        auto* zero = drill->findChild<QPushButton*>(QStringLiteral("cmdNum0"));
        // The keypad "0" sits at 240, 4920 twips and is 735 by 615 twips, each converted by px.
        QCOMPARE(zero->geometry(), QRect(drill->px(240), drill->px(4920), drill->px(735), drill->px(615)));
    }

    void gridFontFollowsTheDisplayDensity() {
        // Each density gets a fresh Program, so the scale is set before the grading screen builds
        // its fonts.
        for (int twipsPerPixel : {15, 12}) {
            Program p;
            p.context.scale = ScreenScale(twipsPerPixel);
            p.navigator.open(GradingRequest{{12, PlayMode::Practice}});
            auto* grid = p.navigator.current()->findChild<QTableWidget*>(QStringLiteral("msgSaiten"));
            // The grid's 9 point font scales the same way: 9 at 15 twips per pixel, 9*12/15 = 7.2,
            // truncated to 7, at 12.
            QCOMPARE(grid->font().pointSize(), 9 * twipsPerPixel / 15);
            auto* title = p.navigator.current()->findChild<QLabel*>(QStringLiteral("lblTitle"));
            QCOMPARE(title->font().pointSize(), 18 * twipsPerPixel / 15);
        }
    }

    void everyControlIsReachableByItsCaption() {
        Program p;
        // Debug mode is switched on so that the "Debug" caption checked below is expected among
        // the drill's controls.
        p.world.state.DebugMode = 1;
        p.navigator.open(kPracticeDrill);
        // A question is asked first, so the captions are collected from a drill that has a
        // question showing.
        QTest::mouseClick(p.drill()->findChild<QPushButton*>(QStringLiteral("cmdNextMondai")), Qt::LeftButton);
        QStringList names;
        // CollectNames gathers the accessible names found under the drill into names.
        CollectNames(QAccessible::queryAccessibleInterface(p.drill()), names);
        for (const char* caption : {"やめる", "次", "計算用紙", "消す", "全て消す", "7", ".", "?", "Debug",
                                    "答える場所を動かす", "かかった時間", "終わりの時間"})
            QVERIFY2(names.contains(QString::fromUtf8(caption)), caption);
        // Cleared so the grading screen's captions are checked on their own.
        names.clear();
        p.navigator.open(GradingRequest{{12, PlayMode::Practice}});
        CollectNames(QAccessible::queryAccessibleInterface(p.navigator.current()), names);
        for (const char* caption : {"点をつける", "合計の点数", "さあ、何点　とったかな？"})
            QVERIFY2(names.contains(QString::fromUtf8(caption)), caption);
    }

    void helpOpensTheContextPageOrTheIndex() {
        testing::TempFolder folder;
        // The help folder exists but is empty, so pageFor(34) has nothing to return and gives an
        // empty string.
        QDir(QString::fromStdString(folder.path())).mkdir(QStringLiteral("help"));
        HelpViewer help(QString::fromStdString(folder.path()));
        QCOMPARE(help.pageFor(34), QString());
        // With only the index present, page 34 falls back to it.
        std::ofstream(folder.path() + "/help/index.html") << "<p>index</p>";
        QVERIFY(help.pageFor(34).endsWith(QStringLiteral("/help/index.html")));
        // Once 34.html exists it is chosen over the index.
        std::ofstream(folder.path() + "/help/34.html") << "<p>drill help</p>";
        QVERIFY(help.pageFor(34).endsWith(QStringLiteral("/help/34.html")));
        // Showing the page must load its text into the help window, not just find the file.
        help.show(34);
        QVERIFY(help.window()->isVisible());
        QVERIFY(help.window()->toPlainText().contains(QStringLiteral("drill help")));
    }

    void soundsFindTheirFileWhateverItsCaseAndMissingOnesAreSilent() {
        testing::TempFolder folder;
        {
            // A tenth of a second of silence: 16-bit mono PCM at 8000 Hz.
            const std::uint32_t samples = 800, data = samples * 2;
            // The stream lives in its own block, so the file is closed and complete before the
            // player looks for it.
            std::ofstream wav(folder.path() + "/batsu.WAV", std::ios::binary);
            auto u32 = [&wav](std::uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
            auto u16 = [&wav](std::uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
            wav << "RIFF";
            // The RIFF size is the 36 header bytes after this field plus 1600 data bytes (800
            // samples, 2 bytes each).
            u32(36 + data);
            wav << "WAVEfmt ";
            // Format chunk: 16 bytes long, PCM (1), mono (1), 8000 Hz, 16000 bytes per second
            // (8000 times 2), 2 bytes per frame, 16 bits.
            u32(16);
            u16(1);
            u16(1);
            u32(8000);
            u32(16000);
            u16(2);
            u16(16);
            wav << "data";
            u32(data);
            wav << std::string(data, '\0');
        }
        SoundPlayer player(QString::fromStdString(folder.path()), QString::fromUtf8(TOLVAN_PROGRAM_DIR));
        // The lookup ignores case: asking for "BATSU.wav" finds batsu.WAV.
        QVERIFY(player.fileFor("BATSU.wav").endsWith(QStringLiteral("/batsu.WAV")));
        QCOMPARE(player.fileFor("maru.wav"), QString());
        // A missing sound plays nothing and raises no error.
        player.play("maru.wav");
        // Nothing to play: the sound module is not even loaded.
        QVERIFY(!player.outputLoaded());
        player.play("BATSU.wav");
        QVERIFY(player.outputLoaded());
        // Played twice in a row, the second call while the first may still be loading.
        player.play("BATSU.wav");
        // Effects are read in the background; let that end before they go.
        QTRY_VERIFY(!player.loading());
    }

};

QTEST_MAIN(FrameTest)
#include "frame_qtest.moc"
