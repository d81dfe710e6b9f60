// "tolvan5 report" end to end: the real program reads records folders and
// writes the class report; the CSV is read back field by field, the PDF
// through poppler-utils (its text, pages and embedded font). Bad words,
// an output that cannot be written and folders that cannot be read give one
// line on stderr, status 2 and no file; the records folders are never
// written into.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "core/state/names.h"
#include "records/class_report.h"
#include "support/program_run.h"
#include "support/result_records.h"
#include "support/temp_folder.h"
#include "support/build_paths.h"

namespace tolvan {
namespace {

using testing::Result;
using testing::PdfToolsInstalled;
using testing::ProgramRun;
using testing::RunProgram;
using testing::TempFolder;
namespace fs = std::filesystem;

// Counts newline characters, which is the number of lines on stderr for these runs.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A CSV file's rows and fields, quotes undone.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (quoted) {
            if (c == '"' && k + 1 < text.size() && text[k + 1] == '"') {
                field += '"';
                ++k;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(field);
            field.clear();
        } else if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') {
            row.push_back(field);
            field.clear();
            rows.push_back(row);
            row.clear();
            ++k;
        } else {
            field += c;
        }
    }
    // Anything left after the loop means the final row had no CR LF ending; it is not added to
    // `rows`, and this check fails.
    EXPECT_TRUE(row.empty() && field.empty()) << "the last line has no CRLF";
    return rows;
}

// Every count is narrowed to the record's 16-bit fields.
PlayerRecord Player(const std::string& name, int position, int exams, int passes, int practice) {
    PlayerRecord p;
    p.Name = name;
    p.Position = static_cast<std::int16_t>(position);
    p.ExamCount = static_cast<std::int16_t>(exams);
    p.ExamPassCount = static_cast<std::int16_t>(passes);
    p.PracticeCount = static_cast<std::int16_t>(practice);
    return p;
}

class ReportCommand : public ::testing::Test {
protected:
    TempFolder root;

    // Writes Player5.dat holding every player, and one Kiroku5<k>.dat per entry of `results`,
    // numbered from 0. Returns the folder's path for use as a command word.
    std::string folder(const std::string& name, const std::vector<PlayerRecord>& players,
                       const std::vector<std::vector<ResultRecord>>& results) {
        const std::string path = root.file(name);
        fs::create_directories(path);
        std::string table;
        for (const PlayerRecord& p : players) table += EncodePlayerRecord(p);
        std::ofstream(path + "/Player5.dat", std::ios::binary) << table;
        for (std::size_t k = 0; k < results.size(); ++k) {
            std::string bytes;
            for (const ResultRecord& r : results[k]) bytes += EncodeResultRecord(r);
            std::ofstream(path + "/Kiroku5" + std::to_string(k) + ".dat", std::ios::binary) << bytes;
        }
        return path;
    }
    ProgramRun report(std::vector<std::string> words) {
        words.insert(words.begin(), {TOLVAN_BINARY, "report"});
        return RunProgram(root.path(), words);
    }
    // The names in the output folder.
    std::vector<std::string> outputs(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ReportCommand, BadWordsAndUnusableOutputsGiveOneLineStatusTwoAndNoFile) {
    const std::string pc1 = folder("pc1", {Player("たろう", 1, 1, 1, 0)}, {{Result(1, 1, 1, 9, 300, true)}});
    const std::string out = root.file("out");
    fs::create_directories(out);
    // A directory under a .pdf name, so writing the report there must fail.
    fs::create_directories(out + "/a_folder.pdf");
    const std::string empty = root.file("empty");
    fs::create_directories(empty);
    struct Case {
        std::vector<std::string> words;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{}, "no records folder given"},
        {{pc1}, "no output file given"},
        {{pc1, "-o", out + "/class.txt"}, "must end in .pdf or .csv"},
        {{pc1, "--title", "x", "-o", out + "/class.pdf"}, "unknown option --title"},
        {{pc1, "-o"}, "-o needs a value"},
        {{pc1, "-o", pc1 + "/class.csv"}, "must not be written into a records folder"},
        {{pc1, "-o", out + "/missing/class.pdf"}, "cannot write"},
        {{pc1, "-o", out + "/a_folder.pdf"}, "cannot write"},
        {{root.file("gone"), "-o", out + "/class.csv"}, "no records folder could be read"},
        {{root.file("gone"), empty, "-o", out + "/class.pdf"}, "no records folder could be read"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = report(c.words);
        // A label for failure messages: the last word of the case.
        const std::string what = c.words.empty() ? "(none)" : c.words.back();
        EXPECT_EQ(run.status, 2) << what << "\n" << run.err;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << what << "\n" << run.err;
        // The last line is the reason; folders skipped before it have a line each.
        EXPECT_EQ(run.err.rfind("tolvan5 report: ", 0), 0u) << run.err;
        // After every failed run the output folder still holds only the directory, so no file,
        // whole or partial, was left behind.
        EXPECT_EQ(outputs(out), std::vector<std::string>{"a_folder.pdf"}) << what;
        // The records folder is unchanged after every case, including the one that names it as the
        // output.
        EXPECT_EQ(outputs(pc1), (std::vector<std::string>{"Kiroku50.dat", "Player5.dat"})) << what;
    }
    // One line for the usage error, one per skipped folder before "none readable".
    EXPECT_EQ(Lines(report({pc1}).err), 1);
    // One line each for the missing folder and the empty one, then the final reason: 3 lines.
    EXPECT_EQ(Lines(report({root.file("gone"), empty, "-o", out + "/class.pdf"}).err), 3);
}

TEST_F(ReportCommand, CsvReadsBackFieldByField) {
    // The comma in a name checks that the CSV quotes it and ParseCsv reads it back whole.
    const std::string pc1 = folder("pc1", {Player("たろう", 1, 2, 1, 1), Player("はな,こ", 0, 0, 0, 0)},
                                   {{Result(1, 1, 1, 9, 300, true, "20240510 100000 "),
                                     Result(1, 12, 0, 5, 300, false, "20240511 100000 "),
                                     Result(2, 60, 0, 7, 300, false, "20240509 100000 ")}});
    const std::string pc2 = folder("pc2", {Player("あい", 0, 0, 0, 3)},
                                   {{Result(2, 80, 0, 10, 60, true, "20240601 080000 "),
                                     Result(2, 81, 0, 10, 60, true, "20240602 080000 ")}});
    const std::string out = root.file("out");
    fs::create_directories(out);
    // A report already at the output path is replaced, not appended to.
    std::ofstream(out + "/class.csv") << "an older report";

    // A missing folder between two good ones is skipped with one warning line, and the run still
    // ends with status 0.
    const ProgramRun run = report({pc1, root.file("gone"), pc2, "-o", out + "/class.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // The missing folder: one line naming it; the others are in the report.
    EXPECT_EQ(run.err, "tolvan5 report: " + root.file("gone") + ": フォルダがありません（このフォルダはとばしました）\n");
    EXPECT_EQ(outputs(out), std::vector<std::string>{"class.csv"});

    std::ifstream in(out + "/class.csv", std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // The three-byte mark is stripped before parsing, so it does not end up in the first heading.
    ASSERT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u) << "UTF-8 with a byte-order mark, as the records CSV";
    const std::vector<std::vector<std::string>> rows = ParseCsv(text.substr(3));
    // たろう stands at position 1, and the city text for that position is read from the program's own
    // city table.
    const std::string seoul = CityText(ReadCityTable(TOLVAN_PROGRAM_DIR), 1);
    ASSERT_FALSE(seoul.empty());
    // Rows follow the names' order, not the folders' order, so pc2's あい comes first. Scores are
    // correct answers times ten: たろう's exams of 9 and 5 average 70.
    const std::vector<std::vector<std::string>> expected = {
        ClassReportHeadings(),
        // あい: three practice sets counted, two recorded.
        {"あい", pc2, "東京(日本)", "0", "0", "0", "3", "100", "2024/06/02", "", "記録が1回分ありません"},
        {"たろう", pc1, seoul, "0", "2", "1", "1", "70", "2024/05/11", "整数のわり算(50)、分数(70)", ""},
        {"はな,こ", pc1, "東京(日本)", "0", "0", "0", "0", "", "", "", ""},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(ReportCommand, PdfShowsTheClassOnA4PagesWithTheFontEmbedded) {
    if (!PdfToolsInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
    // A class of 40 on eight computers.
    std::vector<std::string> words;
    // Eight folders of five players: 40 names in all, numbered 1 to 40, each scoring n % 11.
    for (int pc = 0; pc < 8; ++pc) {
        std::vector<PlayerRecord> players;
        std::vector<std::vector<ResultRecord>> results;
        for (int k = 0; k < 5; ++k) {
            const int n = pc * 5 + k + 1;
            players.push_back(Player("せいと" + std::to_string(n), 0, 1, 0, 0));
            results.push_back({Result(1, 12, 0, n % 11, 300, false, "20240512 100000 ")});
        }
        words.push_back(folder("pc" + std::to_string(pc + 1), players, results));
    }
    const std::string pdf = root.file("class.pdf");
    words.insert(words.end(), {"-o", pdf});
    const ProgramRun run = report(words);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");

    std::string info = RunProgram(root.path(), {"pdfinfo", pdf}).out;
    // One space between words.
    for (std::size_t at; (at = info.find("  ")) != std::string::npos;) info.erase(at, 1);
    EXPECT_NE(info.find("Pages: 3\n"), std::string::npos) << info;
    // A4 lying down.
    const std::size_t size = info.find("Page size: ");
    ASSERT_NE(size, std::string::npos) << info;
    double width = 0, height = 0;
    ASSERT_EQ(std::sscanf(info.c_str() + size, "Page size: %lf x %lf", &width, &height), 2) << info;
    // A width greater than the height means the A4 page is in landscape.
    EXPECT_GT(width, height);
    EXPECT_NE(info.find("(A4)", size), std::string::npos) << info;
    const std::string fonts = RunProgram(root.path(), {"pdffonts", pdf}).out;
    // Every font embedded, the Japanese one among them.
    EXPECT_NE(fonts.find("IPAGothic"), std::string::npos) << fonts;
    std::istringstream fontLines(fonts);
    int embedded = 0;
    // pdffonts prints a heading and a dashed rule, then one font per line. Its last five columns
    // are emb, sub, uni, object and ID, so w[size - 5] is the embedded flag. Counting from the end
    // copes with names and types that contain spaces.
    for (std::string line; std::getline(fontLines, line);) {
        if (line.empty() || line.starts_with("name") || line.starts_with("---")) continue;
        std::istringstream words(line);
        std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
        ASSERT_GE(w.size(), 5u) << line;
        EXPECT_EQ(w[w.size() - 5], "yes") << line;
        ++embedded;
    }
    EXPECT_GE(embedded, 1);

    // One page's text, with every space removed so that the layout's padding cannot split words.
    auto page = [&](int p) {
        std::string text = RunProgram(root.path(), {"pdftotext", "-layout", "-f", std::to_string(p), "-l",
                                                    std::to_string(p), pdf, "-"})
                               .out;
        text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' '; }), text.end());
        return text;
    };
    int seen = 0;
    for (int p = 1; p <= 3; ++p) {
        const std::string text = page(p);
        EXPECT_NE(text.find("クラスの成績"), std::string::npos) << p;
        for (const char* head : {"名前", "フォルダ", "現在地", "周回数", "試験回数", "平均点", "苦手な分野"})
            EXPECT_NE(text.find(head), std::string::npos) << p << " " << head;
        // Each page carries its footer "p/3".
        EXPECT_NE(text.find(std::to_string(p) + "/3"), std::string::npos) << p;
        // Each name once, on one page ("せいと1" not counted in "せいと10").
        for (int n = 1; n <= 40; ++n) {
            const std::string name = "せいと" + std::to_string(n);
            // A match counts only if no digit follows, so "せいと1" inside "せいと10" is skipped. 40 in
            // total across the three pages.
            for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
                const char next = at + name.size() < text.size() ? text[at + name.size()] : '\n';
                seen += next < '0' || next > '9';
            }
        }
    }
    EXPECT_EQ(seen, 40);
    // The first row, on page 1, with its figures: せいと1 scored 10 in integer division.
    EXPECT_NE(page(1).find("整数のわり算(10)"), std::string::npos);
    // The last page carries the class total: 40 players from 8 folders.
    EXPECT_NE(page(3).find("40人（8つのフォルダ）"), std::string::npos);
}

TEST_F(ReportCommand, NeverWritesIntoTheRecordsFolders) {
    const std::string pc1 = folder("pc1", {Player("たろう", 0, 0, 0, 2), Player("じろう", 0, 0, 0, 0)},
                                   {{Result(2, 1, 0, 9, 300, true)}});
    // With only read and execute left to the owner, any attempt by the report to create or change
    // a file there would fail.
    fs::permissions(pc1, fs::perms::owner_read | fs::perms::owner_exec);
    const auto before = outputs(pc1);
    const ProgramRun run = report({pc1, "-o", root.file("class.csv")});
    // Restored straight after the run, before any check, so later steps can read and remove the
    // folder.
    fs::permissions(pc1, fs::perms::owner_all);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(outputs(pc1), before);
    std::ifstream in(pc1 + "/Kiroku50.dat", std::ios::binary);
    // The result file is still byte for byte what `folder` wrote.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), EncodeResultRecord(Result(2, 1, 0, 9, 300, true)));
}

}  // namespace
}  // namespace tolvan
