// tolvan5: starts the game, or runs one of its command-line tools.

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/qt_services.h"
#include "app/single_instance.h"
#include "core/data_files.h"
#include "core/program_state.h"
#include "core/startup.h"
#include "drills/questions_command.h"

namespace {

const char* kUsage =
    "使い方:\n"
    "  tolvan5                                    ゲームを始めます\n"
    "  tolvan5 questions STAGE [--count N] [--seed S]\n"
    "                                             ステージ STAGE の問題と答えを JSON で N 問出力します\n"
    "  tolvan5 --help                             この説明を表示します\n";

// The program's window until the screens take over: closing it runs the
// exit sequence.
class ProgramWindow : public QWidget {
public:
    ProgramWindow(tolvan::ProgramState& state, tolvan::Dialogs& dialogs) : state_(state), dialogs_(dialogs) {
        setWindowTitle(QString::fromUtf8(tolvan::kWindowCaption));
        // 9720 x 7320 twips at the display's twips per pixel.
        const double twipsPerPixel = 1440.0 / logicalDpiX();
        setFixedSize(static_cast<int>(9720 / twipsPerPixel), static_cast<int>(7320 / twipsPerPixel));
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - rect().center());
        }
    }

    void raiseFromAnotherCopy() {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        const tolvan::FileOutcome saved = tolvan::SavePlayers(state_);
        if (!saved.ok()) dialogs_.inform(tolvan::SaveErrorMessage(saved));
        event->accept();
    }

private:
    tolvan::ProgramState& state_;
    tolvan::Dialogs& dialogs_;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!args.empty() && args[0] == "questions") {
        return tolvan::RunQuestionsCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tolvan5"));
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"),
                               {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});

    tolvan::SingleInstance instance;
    if (instance.notifyRunningCopy()) return 0;
    instance.listen();

    tolvan::ProgramState state;
    tolvan::InitialiseProgramState(state, QCoreApplication::applicationDirPath().toStdString());
    tolvan::LoadSettings(state, tolvan::SettingsFile::Default());

    tolvan::MessageDialogs dialogs;
    if (const tolvan::FileOutcome loaded = tolvan::LoadDataFiles(state); !loaded.ok()) {
        dialogs.inform(tolvan::LoadErrorMessage(loaded));
        return 1;
    }

    ProgramWindow window(state, dialogs);
    QObject::connect(&instance, &tolvan::SingleInstance::raiseRequested, &window,
                     [&window] { window.raiseFromAnotherCopy(); });
    window.show();
    return QApplication::exec();
}
