// The layers of the program, read from the #include lines of its sources:
// a folder includes only from itself and the folders below it, and the
// logic folders include no Qt header. The build enforces the Qt part too
// (the logic targets have no Qt include paths); this test names the line.
// Every folder that holds sources is one the layers name, every include
// names such a folder, and no two files (a header and its .cpp count as
// one) include each other, however far round.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/build_paths.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// What each folder may include from, itself included. core/ holds three
// layers, the program state at the bottom, the files on it and the screen
// kit on both; printouts/ holds two, its Qt-free worksheets and its Qt
// painters. Each of those counts as a folder of its own; "core" below
// stands for all three of core's.
const std::map<std::string, std::set<std::string>>& Allowed() {
    static const std::map<std::string, std::set<std::string>> allowed = [] {
        const std::string worksheets = "printouts/worksheets";
        const std::string pdf = "printouts/pdf";
        const std::set<std::string> models = {"grading", "tour", "menu", "calculation_papers", "records", "settings"};
        std::map<std::string, std::set<std::string>> a;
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
        const std::string state = "core/state", files = "core/files", kit = "core/screen_kit";
        for (auto& [folder, from] : a)
            if (from.erase("core")) from.insert({state, files, kit});
        a[state] = {state};
        a[files] = {state, files};
        a[kit] = {state, files, kit};
        return a;
    }();
    return allowed;
}

// Top-level folders that are not part of the program: they may include
// from any layer (the tests, the benches and the tools build on the
// program) and are not checked. Any other folder with sources must be in
// Allowed().
const std::set<std::string>& NotProgram() {
    static const std::set<std::string> folders = {
        "bench",      // timings of the program's parts
        "build",      // the build's own output
        "data",       // content delivered with the program
        "docs",       // the user's and the developers' documents
        "packaging",  // installers and packages
        "scripts",    // the developers' helper scripts
        "tests",      // the tests and their support
        "tools",      // programs that make content and screenshots
    };
    return folders;
}

bool IsLogic(const std::string& folder) {
    return folder != "ui" && folder != "views" && folder != "app" && folder != "printouts/pdf";
}

// The folder an include names: its first part, or its first two below
// core/ and printouts/.
std::string FolderOf(const std::string& target) {
    const std::size_t slash = target.find('/');
    if (slash == std::string::npos) return {};
    const std::string top = target.substr(0, slash);
    if (top != "core" && top != "printouts") return top;
    const std::size_t second = target.find('/', slash + 1);
    return second == std::string::npos ? top : target.substr(0, second);
}

// One #include line: its number, what it names, and whether in quotes
// (the program's own headers) or angle brackets (the system's and Qt's).
struct Include {
    int line = 0;
    std::string target;
    bool quoted = false;
};

std::vector<Include> IncludesOf(const std::string& text) {
    std::vector<Include> includes;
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
        includes.push_back({number, target, line[open] == '"'});
    }
    return includes;
}

// The faults of one file's text, as "file:line: what".
std::vector<std::string> Faults(const std::string& folder, const std::string& file, const std::string& text) {
    std::vector<std::string> faults;
    const auto& allowed = Allowed();
    for (const Include& include : IncludesOf(text)) {
        const std::string& target = include.target;
        const std::string where = file + ":" + std::to_string(include.line) + ": ";
        if (!include.quoted) {
            if (IsLogic(folder) && !target.empty() && target[0] == 'Q')
                faults.push_back(where + "a Qt header in a logic folder: " + target);
            continue;
        }
        const std::string top = FolderOf(target);
        if (top.empty()) faults.push_back(where + "an include that names no folder: " + target);
        else if (!allowed.count(top)) faults.push_back(where + "an include from a folder the layers do not name: " + target);
        else if (!allowed.at(folder).count(top)) faults.push_back(where + folder + " may not include " + target);
    }
    return faults;
}

// A header and its .cpp are one unit: "core/files/data_files".
std::string UnitOf(const std::string& path) { return path.substr(0, path.rfind('.')); }

// The loops of an include graph, each named round: "a → b → a", one for
// each tangle of units that include each other.
std::vector<std::string> Loops(const std::map<std::string, std::set<std::string>>& includes) {
    // Tarjan's strongly connected components; each component of more than
    // one unit holds at least one loop, reported once.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::string> loops;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& unit) {
        index[unit] = low[unit] = next++;
        stack.push_back(unit);
        onStack.insert(unit);
        const auto found = includes.find(unit);
        if (found != includes.end()) {
            for (const std::string& to : found->second) {
                if (!index.count(to)) {
                    visit(to);
                    low[unit] = std::min(low[unit], low[to]);
                } else if (onStack.count(to)) {
                    low[unit] = std::min(low[unit], index[to]);
                }
            }
        }
        if (low[unit] != index[unit]) return;
        std::set<std::string> tangle;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            tangle.insert(member);
        } while (member != unit);
        if (tangle.size() < 2) return;
        // One way round, from the first unit by name, staying in the tangle.
        std::vector<std::string> path = {*tangle.begin()};
        std::set<std::string> seen = {path.front()};
        std::function<bool(const std::string&)> walk = [&](const std::string& at) {
            for (const std::string& to : includes.at(at)) {
                if (!tangle.count(to)) continue;
                if (to == path.front()) return true;
                if (!seen.insert(to).second) continue;
                path.push_back(to);
                if (walk(to)) return true;
                path.pop_back();
            }
            return false;
        };
        walk(path.front());
        std::string text = "an include loop: ";
        for (const std::string& u : path) text += u + " → ";
        loops.push_back(text + path.front());
    };
    for (const auto& [unit, unused] : includes)
        if (!index.count(unit)) visit(unit);
    return loops;
}

// Every fault of the source tree under root: files in a folder the layers
// do not name, includes that break the layers, and include loops.
std::vector<std::string> TreeFaults(const fs::path& root, int* checkedFiles = nullptr) {
    std::vector<std::string> faults;
    std::map<std::string, std::string> files;  // relative path → text
    for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator(); ++entry) {
        const std::string relative = fs::relative(entry->path(), root).generic_string();
        const std::string name = entry->path().filename().string();
        if (entry->is_directory() && (name.front() == '.' || (entry.depth() == 0 && NotProgram().count(name)))) {
            entry.disable_recursion_pending();
            continue;
        }
        const std::string ext = entry->path().extension().string();
        if (!entry->is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry->path(), std::ios::binary);
        files[relative] = std::string((std::istreambuf_iterator<char>(in)), {});
    }
    std::set<std::string> units;
    for (const auto& [path, unused] : files) units.insert(UnitOf(path));
    std::set<std::string> unknown;
    std::map<std::string, std::set<std::string>> includes;
    for (const auto& [path, text] : files) {
        const std::string folder = FolderOf(path);
        if (!Allowed().count(folder)) {
            // Named once, with the first of its files.
            if (unknown.insert(folder).second)
                faults.push_back(path + ": a folder the layers do not name: " + (folder.empty() ? "(top)" : folder));
            continue;
        }
        const auto found = Faults(folder, path, text);
        faults.insert(faults.end(), found.begin(), found.end());
        for (const Include& include : IncludesOf(text)) {
            const std::string target = UnitOf(include.target);
            if (include.quoted && target != UnitOf(path) && units.count(target)) includes[UnitOf(path)].insert(target);
        }
        if (checkedFiles) ++*checkedFiles;
    }
    const auto loops = Loops(includes);
    faults.insert(faults.end(), loops.begin(), loops.end());
    return faults;
}

TEST(IncludeLayers, TheSourceTreeKeepsItsLayersWithoutLoops) {
    int files = 0;
    const auto faults = TreeFaults(TOLVAN_SOURCE_DIR, &files);
    EXPECT_GT(files, 50);
    for (const std::string& f : faults) ADD_FAILURE() << f;
    // A folder the layers name but the tree no longer has is a stale rule.
    for (const auto& [folder, unused] : Allowed())
        EXPECT_TRUE(fs::is_directory(fs::path(TOLVAN_SOURCE_DIR) / folder)) << folder;
}

// The layers themselves run one way: no two folders may include each other,
// however far round.
TEST(IncludeLayers, TheLayersHaveNoLoop) {
    std::map<std::string, std::set<std::string>> mayInclude;
    for (const auto& [folder, from] : Allowed())
        for (const std::string& other : from)
            if (other != folder) mayInclude[folder].insert(other);
    for (const std::string& loop : Loops(mayInclude)) ADD_FAILURE() << loop;
}

// Small source trees, each with or without a fault the tree check must find.
TEST(IncludeLayers, ThePlantedTreeFaultsAreFound) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> files;
        std::vector<const char*> faults;  // a piece of each fault expected, in order
    };
    const Case cases[] = {
        {"a sound tree",
         {{"core/state/a.h", "#pragma once\n"},
          {"core/state/a.cpp", "#include \"core/state/a.h\"\n"},
          {"core/files/b.h", "#include \"core/state/a.h\"\n"},
          {"core/files/b.cpp", "#include \"core/files/b.h\"\n#include \"core/state/a.h\"\n"},
          {"drills/d.cpp", "#include \"core/files/b.h\"\n"}},
         {}},
        {"a source in core/ but in none of its layers",
         {{"core/loose.h", ""}},
         {"core/loose.h: a folder the layers do not name: core"}},
        {"the program state including the files above it",
         {{"core/files/f.h", ""}, {"core/state/s.h", "#include \"core/files/f.h\"\n"}},
         {"core/state/s.h:1: core/state may not include core/files/f.h"}},
        {"a new folder with sources",
         {{"core/state/a.h", ""}, {"gadgets/g.cpp", "#include \"core/state/a.h\"\n"}},
         {"gadgets/g.cpp: a folder the layers do not name: gadgets"}},
        {"a source beside the program's folders",
         {{"core/state/a.h", ""}, {"main.cpp", "#include \"core/state/a.h\"\n"}},
         {"main.cpp: a folder the layers do not name: (top)"}},
        {"a source in printouts/ but in neither of its layers",
         {{"printouts/loose.h", ""}, {"printouts/cards/card.cpp", ""}},
         {"printouts/cards/card.cpp: a folder the layers do not name: printouts/cards",
          "printouts/loose.h: a folder the layers do not name: printouts"}},
        {"an include of a folder the layers do not name",
         {{"core/state/a.cpp", "#include \"gadgets/g.h\"\n"}},
         {"core/state/a.cpp:1: an include from a folder the layers do not name: gadgets/g.h"}},
        {"folders outside the program and without sources",
         {{"core/state/a.h", ""},
          {"tests/t.cpp", "#include \"app/program.h\"\n#include \"gadgets/g.h\"\n"},
          {"tools/make.cpp", "#include \"views/x.h\"\n"},
          {"pictures/readme.txt", "#include \"gadgets/g.h\"\n"},
          {".hidden/x.cpp", ""}},
         {}},
        {"two files of a folder that include each other",
         {{"core/state/a.h", ""},
          {"core/state/a.cpp", "#include \"core/state/a.h\"\n#include \"core/state/b.h\"\n"},
          {"core/state/b.h", ""},
          {"core/state/b.cpp", "#include \"core/state/b.h\"\n#include \"core/state/a.h\"\n"}},
         {"an include loop: core/state/a → core/state/b → core/state/a"}},
        {"a loop three files round, through two subfolders",
         {{"core/files/f.h", "#include \"core/state/s.h\"\n"},
          {"core/state/s.h", ""},
          {"core/state/s.cpp", "#include \"core/screen_kit/k.h\"\n"},
          {"core/screen_kit/k.h", ""},
          {"core/screen_kit/k.cpp", "#include \"core/files/f.h\"\n"}},
         {"core/state/s.cpp:1: core/state may not include core/screen_kit/k.h",
          "an include loop: core/files/f → core/state/s → core/screen_kit/k → core/files/f"}},
        {"a loop between folders, also against the layers",
         {{"core/state/c.h", ""},
          {"core/state/c.cpp", "#include \"drills/d.h\"\n"},
          {"drills/d.h", ""},
          {"drills/d.cpp", "#include \"core/state/c.h\"\n"}},
         {"core/state/c.cpp:1: core/state may not include drills/d.h",
          "an include loop: core/state/c → drills/d → core/state/c"}},
    };
    for (const Case& c : cases) {
        tolvan::testing::TempFolder tree;
        for (const auto& [path, text] : c.files) {
            fs::create_directories((fs::path(tree.path()) / path).parent_path());
            tree.write(path, text);
        }
        const auto faults = TreeFaults(tree.path());
        ASSERT_EQ(faults.size(), c.faults.size()) << c.what << (faults.empty() ? "" : ": " + faults.front());
        for (std::size_t k = 0; k < faults.size(); ++k)
            EXPECT_NE(faults[k].find(c.faults[k]), std::string::npos) << c.what << ": " << faults[k];
    }
}

TEST(IncludeLayers, ThePlantedFaultsAreFound) {
    struct Case { const char* folder; const char* line; bool fault; };
    const Case cases[] = {
        {"core/state", "#include \"drills/drill_model.h\"", true},
        {"core/files", "#include <QString>", true},
        {"core/state", "#include \"core/screen_kit/navigation.h\"", true},
        {"core/files", "#include \"core/screen_kit/screen_model.h\"", true},
        {"core/screen_kit", "#include \"core/files/data_files.h\"", false},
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
        {"drills", "#include \"core/state/decimal.h\"", false},
        {"grading", "#include \"drills/drill_model.h\"", false},
        {"views", "#include \"ui/screen_view.h\"", false},
        {"ui", "#include <QWidget>", false},
        {"app", "#include \"views/grading/grading_screen.h\"", false},
        {"core/state", "#include <string>", false},
        {"core/files", "#include \"gadgets/gadget.h\"", true},
        {"drills", "#include \"core/program_state.h\"", true},
        {"views", "#include \"printouts/cards/card.h\"", true},
        {"ui", "#include \"screen_view.h\"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Faults(c.folder, "x.h", std::string(c.line) + "\n").size(), c.fault ? 1u : 0u) << c.folder << ": "
                                                                                              << c.line;
}

}  // namespace
