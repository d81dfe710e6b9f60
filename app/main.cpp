// tolvan5: starts the game, or runs one of its command-line tools.

#include <QApplication>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/application_setup.h"
#include "app/first_paint_exit.h"
#include "app/program.h"
#include "app/report_command.h"
#include "app/single_instance.h"
#include "core/files/data_files.h"
#include "core/screen_kit/program_flow.h"
#include "core/files/program_folders.h"
#include "core/state/program_state.h"
#include "core/state/stage_table.h"
#include "core/files/startup.h"
#include "drills/generators/questions_command.h"
#include "printouts/pdf/certificate_command.h"
#include "printouts/pdf/worksheet_command.h"

namespace {

// Printed to stdout for --help, and to stderr after the error line when the command line is wrong.
const char* kUsage =
    "使い方:\n"
    "  tolvan5                                    ゲームを始めます\n"
    "  tolvan5 --practice STAGE --player N        プレーヤー N (1〜5) でステージ STAGE のドリルを\n"
    "                                             練習モードで開きます\n"
    "  tolvan5 --fullscreen                       全画面で始めます (--practice とも一緒に使えます)。\n"
    "                                             ゲーム中は F11 で全画面と窓を切り替えます\n"
    "  tolvan5 questions STAGE [--count N] [--seed S]\n"
    "                                             ステージ STAGE の問題と答えを JSON で N 問出力します\n"
    "  tolvan5 worksheet STAGE[,STAGE...] [--count N] [--seed S] [--title TEXT] -o FILE.pdf\n"
    "                                             ステージの問題 N 問 (1〜100、既定 20) と答えのプリントを\n"
    "                                             A4 の PDF にします。複数のステージは 10 問ずつ交代で並びます\n"
    "  tolvan5 certificate --player N [--lap K] -o FILE.pdf\n"
    "                                             プレーヤー N の世界一周 K 回目 (既定は最新) の賞状を\n"
    "                                             A4 の PDF にします\n"
    "  tolvan5 report FOLDER... -o FILE.pdf|FILE.csv\n"
    "                                             記録のフォルダ (Player5.dat のあるフォルダ) をまとめて、\n"
    "                                             クラスの成績を A4 の PDF か CSV にします\n"
    "  tolvan5 --help                             この説明を表示します\n"
    "  tolvan5 --version                          バージョンを表示します\n";

}  // namespace

// Returns the process exit status. The command-line tools are chosen by the first word alone and
// run before any QApplication exists, so they need no display; each is given only the words after
// its name.
static int Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Only the first word is checked, so "--help" in a later position is left to the option
    // parsing below.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!args.empty() && args[0] == "--version") {
        std::printf("tolvan5 %s\n", tolvan::kVersionText);
        return 0;
    }
    if (!args.empty() && args[0] == "questions") {
        return tolvan::RunQuestionsCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "worksheet") {
        return tolvan::RunWorksheetCommand({args.begin() + 1, args.end()}, argv[0], std::cerr);
    }
    if (!args.empty() && args[0] == "certificate") {
        return tolvan::RunCertificateCommand({args.begin() + 1, args.end()}, argv[0], std::cerr);
    }
    if (!args.empty() && args[0] == "report") {
        return tolvan::RunReportCommand({args.begin() + 1, args.end()}, argv[0], std::cerr);
    }
    // The full-screen flag is read before the practice option; an error in the practice option
    // ends the run with status 2, before any window or QApplication is made.
    const bool fullScreen = tolvan::TakeFullScreenOption(args);
    std::string error;
    const std::optional<tolvan::PracticeOption> practice = tolvan::ParsePracticeOption(args, error);
    if (!error.empty()) {
        std::fprintf(stderr, "tolvan5: %s\n%s", error.c_str(), kUsage);
        return 2;
    }

    // Made only once the command line is known to be usable, so a wrong command line needs no
    // display.
    QApplication app(argc, argv);
    tolvan::SetUpApplication(app);

    tolvan::SingleInstance instance;
    // When another copy is already running it is told to come forward, and this copy ends with
    // status 0 before loading anything; otherwise this copy listens, so that later copies reach
    // it.
    if (instance.notifyRunningCopy()) return 0;
    instance.listen();

    tolvan::ProgramState state;
    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
    // The data folder is derived from the executable's own folder, so the program finds its
    // content wherever it is installed; the user data folder is separate.
    tolvan::InitialiseProgramState(state, tolvan::DataFolderFor(programFolder), tolvan::UserDataFolder());
    // Settings are loaded into the state before ProgramServices is built from it.
    tolvan::LoadSettings(state, tolvan::SettingsFile::Default());

    tolvan::ProgramServices program(state);
    // Preparing the user folder and loading the data files run as one step; the data files are
    // loaded only when the folder was prepared, otherwise that outcome is returned as it is.
    tolvan::FileOutcome loaded = tolvan::RetryWhileBusy(program.dialogs, true, [&] {
        tolvan::FileOutcome o = tolvan::PrepareUserFolder(state, programFolder);
        return o.ok() ? tolvan::LoadDataFiles(state) : o;
    });
    // A busy outcome ends the run with no further box; any other failure is shown once, and the
    // program stops with status 1 before any screen opens.
    if (!loaded.ok()) {
        if (!loaded.busy) program.dialogs.inform(tolvan::LoadErrorMessage(loaded));
        return 1;
    }
    // What start-up set aside, said once (the program goes on).
    for (const std::string& notice : state.FileNotices) program.dialogs.inform(notice);
    // Cleared so that no later code shows the same notices again.
    state.FileNotices.clear();
    // A second copy's request raises whatever screen is current; the navigator is the context
    // object, so the connection ends with it.
    QObject::connect(&instance, &tolvan::SingleInstance::raiseRequested, &program.navigator,
                     [&program] { program.navigator.raiseCurrent(); });

    // The menu is the first screen unless --practice asked for a drill. A practice option that
    // cannot be started is reported on stderr with status 2, even though the QApplication already
    // exists.
    tolvan::ScreenRequest first{tolvan::Screen::Menu};
    if (practice) {
        const std::optional<tolvan::DrillRequest> drill = tolvan::StartPractice(state, *practice, error);
        if (!drill) {
            std::fprintf(stderr, "tolvan5: %s\n", error.c_str());
            return 2;
        }
        first = *drill;
    }
    // Set before the first screen opens, so that this screen already appears full screen.
    if (fullScreen) program.navigator.window().startFullScreen();
    program.navigator.open(first);
    // The watcher is made only for the measurement and only when a screen is open; its parent is
    // that screen's window, which deletes it.
    if (tolvan::FirstPaintExit::requested() && program.navigator.current())
        new tolvan::FirstPaintExit(program.navigator.current()->window());
    // The status of the event loop; the measurement's exit(0) ends it with 0.
    return QApplication::exec();
}

int main(int argc, char** argv) {
    // Every screen event runs under its own guard; this one catches what
    // start-up or the command-line tools could still throw (memory
    // exhausted, say), so the program ends with a message and a failure
    // status instead of an abort.
    try {
        // Every path of Run, the tools included, runs inside this guard.
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolvan5: %s\n", e.what());
        return 1;
    }
}
