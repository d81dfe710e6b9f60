// The layers of the program, read from the #include lines of its sources:
// a folder includes only from itself and the folders below it, and the
// logic folders include no Qt header. The build enforces the Qt part too
// (the logic targets have no Qt include paths); this test names the line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "support/build_paths.h"

namespace {

namespace fs = std::filesystem;

// What each folder may include from, itself included. printouts/ holds two
// layers, its Qt-free worksheets and its Qt painters, so each counts as a
// folder of its own.
const std::map<std::string, std::set<std::string>>& Allowed() {
    static const std::map<std::string, std::set<std::string>> allowed = [] {
        const std::string worksheets = "printouts/worksheets";
        const std::string pdf = "printouts/pdf";
        const std::set<std::string> models = {"grading", "tour", "menu", "calculation_papers", "records", "settings"};
        std::map<std::string, std::set<std::string>> a;
        a["core"] = {"core"};
        a["drills"] = {"core", "drills"};
        // Worksheets sit on the drills; the models may use them (the
        // practice chooser prints), and the PDF painters paint them with Qt.
        a[worksheets] = {"core", "drills", worksheets};
        for (const std::string& m : models) a[m] = {"core", "drills", worksheets, m};
        // The practice chooser reads the pupil's results to mark its stages;
        // the main menu animates the tour's route.
        a["menu"].insert({"records", "tour"});
        a["ui"] = {"core", "ui"};
        // The painters also paint the tour's certificate of a trip round the world.
        a[pdf] = {"core", "drills", worksheets, "tour", pdf};
        std::set<std::string> views = {"core", "drills", worksheets, "ui", pdf, "views"};
        views.insert(models.begin(), models.end());
        a["views"] = views;
        std::set<std::string> app = views;
        app.insert("app");
        a["app"] = app;
        return a;
    }();
    return allowed;
}

bool IsLogic(const std::string& folder) {
    return folder != "ui" && folder != "views" && folder != "app" && folder != "printouts/pdf";
}

// The folder an include names: its first part, or its first two below
// printouts/.
std::string FolderOf(const std::string& target) {
    const std::size_t slash = target.find('/');
    if (slash == std::string::npos) return {};
    const std::string top = target.substr(0, slash);
    if (top != "printouts") return top;
    const std::size_t second = target.find('/', slash + 1);
    return second == std::string::npos ? top : target.substr(0, second);
}

// The faults of one file's text, as "file:line: what".
std::vector<std::string> Faults(const std::string& folder, const std::string& file, const std::string& text) {
    std::vector<std::string> faults;
    const auto& allowed = Allowed();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::size_t hash = line.find_first_not_of(" \t");
        if (hash == std::string::npos || line[hash] != '#') continue;
        const std::size_t word = line.find_first_not_of(" \t", hash + 1);
        if (word == std::string::npos || line.compare(word, 7, "include") != 0) continue;
        const std::size_t open = line.find_first_of("\"<", word + 7);
        if (open == std::string::npos) continue;
        const std::string target = line.substr(open + 1, line.find_first_of("\">", open + 1) - open - 1);
        const std::string where = file + ":" + std::to_string(number) + ": ";
        if (line[open] == '<') {
            if (IsLogic(folder) && !target.empty() && target[0] == 'Q')
                faults.push_back(where + "a Qt header in a logic folder: " + target);
            continue;
        }
        const std::string top = FolderOf(target);
        if (top.empty() || !allowed.count(top)) continue;
        if (!allowed.at(folder).count(top)) faults.push_back(where + folder + " may not include " + target);
    }
    return faults;
}

TEST(IncludeLayers, NoFolderIncludesFromAFolderAboveIt) {
    const fs::path root = TOLVAN_SOURCE_DIR;
    std::vector<std::string> faults;
    int files = 0;
    for (const auto& [folder, unused] : Allowed()) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            const auto found = Faults(folder, fs::relative(entry.path(), root).string(), text);
            faults.insert(faults.end(), found.begin(), found.end());
            ++files;
        }
    }
    EXPECT_GT(files, 50);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

TEST(IncludeLayers, ThePlantedFaultsAreFound) {
    struct Case { const char* folder; const char* line; bool fault; };
    const Case cases[] = {
        {"core", "#include \"drills/drill_model.h\"", true},
        {"core", "#include <QString>", true},
        {"drills", "#  include <QtCore/QObject>", true},
        {"drills", "#include \"grading/grading_model.h\"", true},
        {"grading", "#include \"menu/main_menu.h\"", true},
        {"tour", "#include \"menu/main_menu.h\"", true},
        {"menu", "#include \"tour/route.h\"", false},
        {"ui", "#include \"drills/drill_model.h\"", true},
        {"views", "#include \"app/program.h\"", true},
        {"printouts/worksheets", "#include <QPainter>", true},
        {"printouts/worksheets", "#include \"printouts/pdf/worksheet_painter.h\"", true},
        {"drills", "#include \"printouts/worksheets/worksheet.h\"", true},
        {"printouts/pdf", "#include \"views/menu/practice_chooser_screen.h\"", true},
        {"printouts/pdf", "#include \"ui/screen_scale.h\"", true},
        {"menu", "#include \"printouts/worksheets/worksheet_output.h\"", false},
        {"menu", "#include \"records/practice_advice.h\"", false},
        {"records", "#include \"menu/practice_chooser.h\"", true},
        {"printouts/pdf", "#include <QPdfWriter>", false},
        {"printouts/pdf", "#include \"tour/certificate.h\"", false},
        {"printouts/pdf", "#include \"records/record_list.h\"", true},
        {"views", "#include \"printouts/pdf/worksheet_painter.h\"", false},
        {"drills", "#include \"core/decimal.h\"", false},
        {"grading", "#include \"drills/drill_model.h\"", false},
        {"views", "#include \"ui/screen_view.h\"", false},
        {"ui", "#include <QWidget>", false},
        {"app", "#include \"views/grading/grading_screen.h\"", false},
        {"core", "#include <string>", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Faults(c.folder, "x.h", std::string(c.line) + "\n").size(), c.fault ? 1u : 0u) << c.folder << ": "
                                                                                              << c.line;
}

}  // namespace
