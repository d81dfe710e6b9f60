// The shared screen pieces on real widgets: the close-control rule, the
// navigator's papers and exit sequence, help pages, sounds, the screen font
// and the command-line practice option.

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

#include <fstream>

#include "app/help_viewer.h"
#include "app/program.h"
#include "app/screen_navigator.h"
#include "app/sound_player.h"
#include "core/data_files.h"
#include "drills/frmSeishou.h"
#include "grading/frmSaiten1.h"
#include "support/fake_services.h"

using namespace tolvan;

namespace {

// A remainder question whose answer is 12 remainder 3.
void TwelveRemainderThree(QuestionSet& set, int stage, Random&) {
    const auto q = static_cast<std::size_t>(set.QuestionIndex);
    set.QuestionStage[q] = static_cast<std::int16_t>(stage);
    set.QuestionText[q] = "87 ÷ 7";
    set.QuestionOperator[1][q] = "÷";
    set.CorrectAnswer[1][q] = 12;
    set.CorrectRemainder[q] = 3;
    set.HasRemainder[q] = -1;
    set.AnswerKind[q] = 1;
}

// Stands in for a calculation paper.
class FakePaper : public ScreenFrame {
public:
    explicit FakePaper(ScreenContext& c) : ScreenFrame(c, CloseControl::CancelAction) { normaliseScreen(); }
};

struct Program {
    testing::FakeWorld world;
    ScreenNavigator navigator;
    HelpViewer help{QStringLiteral(TOLVAN_PROGRAM_DIR)};
    ScreenServices services{world.clock, world.sounds, world.dialogs, navigator, world.calculator};
    ScreenContext context{world.state, services, help};
    int exitCode = -1;

    Program() {
        navigator.setContext(&context);
        RegisterScreens(navigator);
        navigator.registerScreen(Screen::Seishou,
                                 [](ScreenContext& c) { return new frmSeishou(c, &TwelveRemainderThree); });
        navigator.onExit = [this](int code) { exitCode = code; };
    }
    frmSeishou* drill() { return qobject_cast<frmSeishou*>(navigator.current()); }
};

}  // namespace

class FrameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        InstallScreenFont();
    }

    void closingTheDrillRunsCancelAndIsRefusedWhenThePupilStays() {
        Program p;
        p.world.state.PlayMode = 1;
        p.world.state.ReviewMode = -1;
        p.world.state.CorrectCount = 8;
        for (int i = 1; i <= 10; ++i) {
            p.world.state.Questions.QuestionIndex = static_cast<std::int16_t>(i);
            ScriptedRandom none;
            TwelveRemainderThree(p.world.state.Questions, 12, none);
            p.world.state.Questions.AnswerOk[static_cast<std::size_t>(i)] = i == 4 || i == 9 ? 0 : 1;
        }
        p.navigator.show(Screen::Seishou);
        QPointer<frmSeishou> drill = p.drill();
        QVERIFY(drill);
        QVERIFY(drill->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(drill->windowFlags() & Qt::WindowMaximizeButtonHint));
        p.world.dialogs.answers = {false};
        QVERIFY(!drill->close());
        QCOMPARE(p.world.dialogs.shown, std::vector<std::string>{"成績は記録されません。\nいいですか？"});
        QCOMPARE(p.navigator.current(), static_cast<ScreenFrame*>(drill));
        QVERIFY(drill->isVisible());
        p.world.dialogs.answers = {true};
        QVERIFY(drill->close());
        QCOMPARE(p.navigator.currentScreen(), Screen::Menu);
        QTRY_VERIFY(drill.isNull());
        QVERIFY(p.world.results().empty());
    }

    void gradingScreenHasNoCloseControl() {
        Program p;
        p.navigator.show(Screen::Saiten1);
        ScreenFrame* grading = p.navigator.current();
        QVERIFY(qobject_cast<frmSaiten1*>(grading));
        QVERIFY(!(grading->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!grading->close());
        QCOMPARE(p.navigator.current(), grading);
    }

    void paperOpensOverTheDrillAndHandsItsAnswerBack() {
        Program p;
        p.navigator.show(Screen::Seishou);
        QPointer<frmSeishou> drill = p.drill();
        QTest::mouseClick(drill->findChild<QPushButton*>(QStringLiteral("cmdNextMondai")), Qt::LeftButton);
        // No paper screen yet: the pupil is told, the drill stays as it was.
        QTest::mouseClick(drill->findChild<QPushButton*>(QStringLiteral("cmdYoushi")), Qt::LeftButton);
        QCOMPARE(p.world.dialogs.shown, std::vector<std::string>{"計算用紙はまだ使えません。"});
        p.navigator.registerScreen(Screen::WariYoushi, [](ScreenContext& c) { return new FakePaper(c); });
        QTest::mouseClick(drill->findChild<QPushButton*>(QStringLiteral("cmdYoushi")), Qt::LeftButton);
        QCOMPARE(p.navigator.current(), static_cast<ScreenFrame*>(drill));
        QCOMPARE(p.navigator.currentScreen(), Screen::Seishou);
        // The paper writes its result and goes back to the drill.
        drill->model().writeFromPaper("12", "3");
        p.navigator.show(Screen::Seishou);
        QCOMPARE(p.navigator.current(), static_cast<ScreenFrame*>(drill));
        QCOMPARE(drill->findChild<QLabel*>(QStringLiteral("lblkotae"))->text(), QStringLiteral("12"));
        QCOMPARE(drill->findChild<QLabel*>(QStringLiteral("lblamari"))->text(), QStringLiteral("3"));
        QVERIFY(drill->findChild<QPushButton*>(QStringLiteral("cmdNextMondai"))->isEnabled());
        QCOMPARE(p.world.state.Questions.QuestionIndex, 1);
    }

    void exitSequenceClosesTheCalculatorAndSavesThePlayers() {
        Program p;
        p.navigator.show(Screen::Menu);
        QTest::mouseClick(p.navigator.current()->findChild<QPushButton*>(QStringLiteral("cmdEnd")), Qt::LeftButton);
        QCOMPARE(p.world.calculator.closed, 1);
        QCOMPARE(p.exitCode, 0);
        QVERIFY(QFile::exists(QString::fromStdString(PlayerFilePath(p.world.state))));
        QCOMPARE(QFileInfo(QString::fromStdString(PlayerFilePath(p.world.state))).size(), 28);
    }

    void screenFontAndSize() {
        Program p;
        p.navigator.show(Screen::Seishou);
        frmSeishou* drill = p.drill();
        QCOMPARE(drill->size(), QSize(drill->px(9720), drill->px(7320)));
        auto* title = drill->findChild<QLabel*>(QStringLiteral("lblTitle"));
        QCOMPARE(title->property("tag").toString(), QStringLiteral("1"));
        QCOMPARE(title->font().pointSize(), 18 * drill->twipsPerPixel() / 15);
        QCOMPARE(title->font().family(), QStringLiteral("ＭＳ ゴシック"));
        // The screen font resolves to an installed Japanese font.
        const QString resolved = QFontInfo(title->font()).family();
        QVERIFY2(resolved.contains(QStringLiteral("IPA")) || resolved.contains(QStringLiteral("CJK")),
                 qPrintable(resolved));
        // Controls are placed in twips: the keypad's "0" at 240, 4920.
        auto* zero = drill->findChild<QPushButton*>(QStringLiteral("cmdNum0"));
        QCOMPARE(zero->geometry(), QRect(drill->px(240), drill->px(4920), drill->px(735), drill->px(615)));
        QCOMPARE(drill->findChild<QPushButton*>(QStringLiteral("cmdCalc"))->accessibleName(), QStringLiteral("電卓"));
    }

    void helpOpensTheContextPageOrTheIndex() {
        testing::TempFolder folder;
        QDir(QString::fromStdString(folder.path)).mkdir(QStringLiteral("help"));
        HelpViewer help(QString::fromStdString(folder.path));
        QCOMPARE(help.pageFor(34), QString());
        std::ofstream(folder.path + "/help/index.html") << "<p>index</p>";
        QVERIFY(help.pageFor(34).endsWith(QStringLiteral("/help/index.html")));
        std::ofstream(folder.path + "/help/34.html") << "<p>drill help</p>";
        QVERIFY(help.pageFor(34).endsWith(QStringLiteral("/help/34.html")));
        help.show(34);
        QVERIFY(help.window()->isVisible());
        QVERIFY(help.window()->toPlainText().contains(QStringLiteral("drill help")));
    }

    void soundsFindTheirFileWhateverItsCaseAndMissingOnesAreSilent() {
        testing::TempFolder folder;
        {
            // A tenth of a second of silence: 16-bit mono PCM at 8000 Hz.
            const std::uint32_t samples = 800, data = samples * 2;
            std::ofstream wav(folder.path + "/batsu.WAV", std::ios::binary);
            auto u32 = [&wav](std::uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
            auto u16 = [&wav](std::uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
            wav << "RIFF";
            u32(36 + data);
            wav << "WAVEfmt ";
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
        SoundPlayer player(QString::fromStdString(folder.path));
        QVERIFY(player.fileFor("BATSU.wav").endsWith(QStringLiteral("/batsu.WAV")));
        QCOMPARE(player.fileFor("maru.wav"), QString());
        player.play("maru.wav");
        player.play("BATSU.wav");
        player.play("BATSU.wav");
        // Effects are read in the background; let that end before they go.
        QTRY_VERIFY(!player.loading());
    }

    void practiceOption() {
        struct Case { std::vector<std::string> args; bool parsed; int stage; int player; };
        const Case cases[] = {
            {{}, false, 0, 0},
            {{"--practice", "12", "--player", "2"}, true, 12, 2},
            {{"--player", "1", "--practice", "86"}, true, 86, 1},
            {{"--practice", "87", "--player", "1"}, false, 0, 0},
            {{"--practice", "12"}, false, 0, 0},
            {{"--practice", "x", "--player", "1"}, false, 0, 0},
            {{"--stage", "12"}, false, 0, 0},
        };
        for (const Case& c : cases) {
            std::string error;
            const auto option = ParsePracticeOption(c.args, error);
            QCOMPARE(option.has_value(), c.parsed);
            QCOMPARE(error.empty(), c.parsed || c.args.empty());
            if (option) {
                QCOMPARE(option->stage, c.stage);
                QCOMPARE(option->player, c.player);
            }
        }
        ProgramState state;
        state.PlayerCount = 2;
        state.Players[2].Name = "じろう      ";
        state.ReviewMode = -1;
        std::string error;
        QVERIFY(!StartPractice(state, {12, 3}, error));
        QVERIFY(StartPractice(state, {12, 2}, error));
        QCOMPARE(state.CurrentPlayer, 2);
        QCOMPARE(state.PlayerName, std::string("じろう      "));
        QCOMPARE(state.CurrentStage, 12);
        QCOMPARE(state.PlayMode, 2);
        QCOMPARE(state.ReviewMode, 0);
    }
};

QTEST_MAIN(FrameTest)
#include "frame_qtest.moc"
