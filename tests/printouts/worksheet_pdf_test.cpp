// The worksheet command end to end: the real tolvan5 writes a sheet, the
// poppler tools read it back, and every question and answer of "tolvan5
// questions" for the same stage and seed must be found in order, on its
// page, with the Japanese font embedded; fractions must stand stacked.
// Also its usage errors, and its speed.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/state/stage_table.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/build_paths.h"

namespace tolvan {
namespace {

using testing::NormalisedPdfText;
using testing::PdfToolsInstalled;
using testing::ProgramRun;
using testing::RunProgram;
using testing::TempFolder;

// One line of "tolvan5 questions": a flat object of strings and arrays of
// strings.
using Fields = std::map<std::string, std::vector<std::string>>;

Fields ParseLine(const std::string& line) {
    Fields fields;
    std::size_t at = 0;
    auto string = [&]() {
        std::string s;
        EXPECT_EQ(line[at], '"') << line;
        for (++at; at < line.size() && line[at] != '"'; ++at) {
            if (line[at] == '\\') ++at;
            s += line[at];
        }
        ++at;
        return s;
    };
    at = 1;
    while (at < line.size() && line[at] != '}') {
        const std::string key = string();
        ++at;   // ':'
        std::vector<std::string> values;
        if (line[at] == '[') {
            ++at;
            while (line[at] != ']') {
                values.push_back(string());
                if (line[at] == ',') ++at;
            }
            ++at;
        } else {
            values.push_back(string());
        }
        fields[key] = values;
        if (line[at] == ',') ++at;
    }
    return fields;
}

std::vector<Fields> Questions(const TempFolder& folder, int stage, int count, int seed) {
    const ProgramRun run = RunProgram(folder.path(), {TOLVAN_BINARY, "questions", std::to_string(stage), "--count",
                                        std::to_string(count), "--seed", std::to_string(seed)});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<Fields> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) lines.push_back(ParseLine(line));
    EXPECT_EQ(static_cast<int>(lines.size()), count);
    return lines;
}

std::string Trimmed(const std::string& s) { return NormalisedPdfText(s); }

bool IsZero(const std::string& number) { return number == "0"; }

// The answer as the key must show it, from the command's fields.
std::string ExpectedKey(const Fields& q) {
    const std::string kind = q.at("AnswerKind")[0];
    const std::string& answer = q.at("CorrectAnswer")[0];
    const std::string& remainder = q.at("CorrectRemainder")[0];
    if (kind == "1") return q.at("HasRemainder")[0] == "-1" ? answer + "･･･余り" + remainder : answer;
    // Parts: the first part is CorrectRemainder, then slots 1 and 2.
    const std::string parts[3] = {remainder, q.at("CorrectAnswer")[0], q.at("CorrectAnswer")[1]};
    std::string text;
    for (int k = 0; k < 3; ++k)
        if (!IsZero(parts[k])) text += parts[k] + Trimmed(q.at("AnswerUnit")[static_cast<std::size_t>(k)]);
    return text;
}

// The question as its cell shows it: followed by "=", but a sentence with
// blanks to fill in ("150の 6% は(      )") as it is.
std::string Asked(const Fields& q) {
    const std::string& text = q.at("QuestionText")[0];
    return std::regex_search(text, std::regex("\\( *\\)")) ? text : text + "=";
}

class WorksheetPdf : public ::testing::Test {
public:
    TempFolder folder;

    void SetUp() override {
        if (!PdfToolsInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
    }

    ProgramRun sheet(const std::vector<std::string>& args) {
        std::vector<std::string> words = {TOLVAN_BINARY, "worksheet"};
        words.insert(words.end(), args.begin(), args.end());
        return RunProgram(folder.path(), words);
    }

    std::string pageText(const std::string& pdf, int page) {
        return RunProgram(folder.path(), {"pdftotext", "-layout", "-f", std::to_string(page), "-l", std::to_string(page),
                                   pdf, "-"})
            .out;
    }

    int pageCount(const std::string& pdf) {
        const std::string info = RunProgram(folder.path(), {"pdfinfo", pdf}).out;
        std::smatch m;
        if (!std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)"))) return -1;
        return std::stoi(m[1]);
    }

    void expectJapaneseFontEmbedded(const std::string& pdf) { testing::ExpectJapaneseFontEmbedded(folder.path(), pdf); }

    // Finds each text in order in a page's text; reports the first missing.
    static void expectInOrder(const std::string& page, const std::vector<std::string>& texts, const std::string& what) {
        const std::string hay = NormalisedPdfText(page);
        std::size_t at = 0;
        for (const std::string& t : texts) {
            const std::size_t found = hay.find(NormalisedPdfText(t), at);
            ASSERT_NE(found, std::string::npos) << what << ": \"" << t << "\" not found in order in\n" << page;
            at = found + NormalisedPdfText(t).size();
        }
    }
};

// Every family but the fractions, read back as text: the questions on
// their pages, the answers on the key page, all in order.
TEST_F(WorksheetPdf, EveryQuestionAndAnswerOfTheQuestionsCommandIsOnItsPage) {
    struct Case {
        const char* family;
        int stage;
        int count;
    };
    const Case cases[] = {
        {"integers", 2, 25},
        {"decimals", 30, 20},
        {"integer remainders", 13, 20},
        {"decimal remainders and rounding", 53, 20},
        {"LCM and GCD", 57, 20},
        {"percentages", 83, 20},
        {"ratio units", 82, 20},
        {"conversions", 86, 20},
    };
    const int seed = 2024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        const std::string pdf = folder.file(std::to_string(c.stage) + ".pdf");
        const ProgramRun run = sheet({std::to_string(c.stage), "--count", std::to_string(c.count), "--seed",
                               std::to_string(seed), "-o", pdf});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<Fields> questions = Questions(folder, c.stage, c.count, seed);
        const int questionPages = (c.count + 9) / 10;
        ASSERT_EQ(pageCount(pdf), questionPages + 1);
        expectJapaneseFontEmbedded(pdf);

        for (int p = 1; p <= questionPages; ++p) {
            std::vector<std::string> expected;
            for (int k = (p - 1) * 10; k < std::min(c.count, p * 10); ++k) {
                const Fields& q = questions[static_cast<std::size_t>(k)];
                expected.push_back("(" + std::to_string(k + 1) + ")" + Asked(q));
            }
            const std::string text = pageText(pdf, p);
            expectInOrder(text, expected, "question page " + std::to_string(p));
            // The instruction of each question is on its page.
            for (int k = (p - 1) * 10; k < std::min(c.count, p * 10); ++k)
                EXPECT_NE(NormalisedPdfText(text).find(NormalisedPdfText(questions[static_cast<std::size_t>(k)].at(
                              "ExplanationText")[0])),
                          std::string::npos);
            EXPECT_NE(text.find("なまえ"), std::string::npos);
        }
        std::vector<std::string> answers;
        for (int k = 0; k < c.count; ++k)
            answers.push_back("(" + std::to_string(k + 1) + ")" + ExpectedKey(questions[static_cast<std::size_t>(k)]));
        const std::string key = pageText(pdf, questionPages + 1);
        expectInOrder(key, answers, "answer key");
        EXPECT_NE(key.find("こたえ"), std::string::npos);
    }
}

TEST_F(WorksheetPdf, MixedStagesTakeTurnsAndEachIsItsOwnQuestionsRun) {
    const std::string pdf = folder.file("mixed.pdf");
    const ProgramRun run = sheet({"13,81", "--count", "30", "--seed", "77", "--title", "５年２組　まとめ", "-o", pdf});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(pageCount(pdf), 4);
    const std::vector<Fields> division = Questions(folder, 13, 20, 77);
    const std::vector<Fields> ratio = Questions(folder, 81, 10, 77);
    // Pages 1 and 3 hold 13's first and second sets, page 2 81's first.
    const struct {
        int page;
        const std::vector<Fields>* run;
        int first;
    } pages[] = {{1, &division, 0}, {2, &ratio, 0}, {3, &division, 10}};
    std::vector<std::string> answers;
    for (const auto& p : pages) {
        std::vector<std::string> expected = {"５年２組　まとめ"};
        for (int k = 0; k < 10; ++k) {
            const Fields& q = (*p.run)[static_cast<std::size_t>(p.first + k)];
            const int number = (p.page - 1) * 10 + k + 1;
            expected.push_back("(" + std::to_string(number) + ")" + Asked(q));
            answers.push_back("(" + std::to_string(number) + ")" + ExpectedKey(q));
        }
        expectInOrder(pageText(pdf, p.page), expected, "page " + std::to_string(p.page));
    }
    expectInOrder(pageText(pdf, 4), answers, "answer key");
}

// A word of pdftotext -bbox: its text and box in points.
struct Word {
    std::string text;
    double left, top, right, bottom;
    double middleX() const { return (left + right) / 2; }
    double middleY() const { return (top + bottom) / 2; }
};

std::vector<Word> Words(const std::string& bbox) {
    std::vector<Word> words;
    static const std::regex word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), word); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        words.push_back({m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return words;
}

// A whole part beside a fraction, as the command gives an operand or answer.
struct Mixed {
    std::string whole, numerator, denominator;
};

// Checks one stacked expression to the right of a question label: the
// numerators above the label's middle, the denominators below it, the whole
// parts and operators on it, each numerator centred over its denominator.
void ExpectStacked(const std::vector<Word>& words, const Word& label, double width,
                   const std::vector<Mixed>& parts, const std::vector<std::string>& middleWords,
                   const std::string& what) {
    std::vector<Word> above, middle, below;
    for (const Word& w : words) {
        if (w.left < label.right || w.left > label.left + width) continue;
        const double dy = w.middleY() - label.middleY();
        if (std::abs(dy) > 16) continue;
        (dy < -2.5 ? above : dy > 2.5 ? below : middle).push_back(w);
    }
    auto byX = [](const Word& a, const Word& b) { return a.left < b.left; };
    std::sort(above.begin(), above.end(), byX);
    std::sort(middle.begin(), middle.end(), byX);
    std::sort(below.begin(), below.end(), byX);

    std::vector<std::string> numerators, denominators;
    for (const Mixed& m : parts)
        if (!m.numerator.empty()) {
            numerators.push_back(m.numerator);
            denominators.push_back(m.denominator);
        }
    ASSERT_EQ(above.size(), numerators.size()) << what;
    ASSERT_EQ(below.size(), denominators.size()) << what;
    for (std::size_t k = 0; k < numerators.size(); ++k) {
        EXPECT_EQ(above[k].text, numerators[k]) << what;
        EXPECT_EQ(below[k].text, denominators[k]) << what;
        EXPECT_NEAR(above[k].middleX(), below[k].middleX(), 0.6) << what << ": numerator not over its denominator";
        EXPECT_LT(above[k].bottom, below[k].top) << what;
    }
    std::vector<std::string> shown;
    for (const Word& w : middle) shown.push_back(w.text);
    EXPECT_EQ(shown, middleWords) << what;
}

TEST_F(WorksheetPdf, FractionsStandStackedInTheQuestionsAndTheKey) {
    // Reducing (one operand), mixed numbers with three operands, and three
    // proper fractions whose sum is sometimes whole (seed 3: question 20).
    const struct {
        int stage;
        int seed;
    } cases[] = {{59, 31}, {78, 31}, {62, 3}};
    for (const auto [stage, seed] : cases) {
        SCOPED_TRACE(stage);
        const std::string pdf = folder.file("fractions" + std::to_string(stage) + ".pdf");
        ASSERT_EQ(sheet({std::to_string(stage), "--seed", std::to_string(seed), "-o", pdf}).status, 0);
        ASSERT_EQ(pageCount(pdf), 3);
        expectJapaneseFontEmbedded(pdf);
        const std::vector<Fields> questions = Questions(folder, stage, 20, seed);

        const double cellWidth = (210.0 - 28.0) / 2 / 25.4 * 72 - 10;
        std::map<int, std::vector<Word>> pageWords;
        for (int p = 1; p <= 3; ++p)
            pageWords[p] = Words(RunProgram(folder.path(), {"pdftotext", "-bbox", "-f", std::to_string(p), "-l",
                                                     std::to_string(p), pdf, "-"})
                                     .out);
        auto label = [&](int page, int number) {
            const std::string name = "(" + std::to_string(number) + ")";
            for (const Word& w : pageWords[page])
                if (w.text == name) return w;
            ADD_FAILURE() << name << " not on page " << page;
            return Word{};
        };
        for (int k = 0; k < 20; ++k) {
            const Fields& q = questions[static_cast<std::size_t>(k)];
            const std::string what = "question " + std::to_string(k + 1);
            std::vector<Mixed> operands;
            std::vector<std::string> middle;
            for (std::size_t o = 0; o < 3; ++o) {
                const std::string& numerator = q.at("QuestionOperand")[2 * o + 1];
                const std::string& whole = q.at("OperandWholePart")[o];
                if (IsZero(numerator) && IsZero(whole)) break;
                if (o > 0) middle.push_back(Trimmed(q.at("QuestionOperator")[o - 1]));
                if (!IsZero(whole)) middle.push_back(whole);
                operands.push_back({whole, IsZero(numerator) ? "" : numerator,
                                    IsZero(numerator) ? "" : q.at("QuestionOperand")[2 * o]});
            }
            middle.push_back("=");
            const Word asked = label(k / 10 + 1, k + 1);
            ExpectStacked(pageWords[k / 10 + 1], asked, cellWidth, operands, middle, what);

            // The key: the whole number beside numerator over denominator.
            const std::string& whole = q.at("CorrectRemainder")[0];
            const std::string& numerator = q.at("CorrectAnswer")[1];
            const std::string& denominator = q.at("CorrectAnswer")[0];
            std::vector<std::string> keyMiddle;
            if (!IsZero(whole) || IsZero(numerator)) keyMiddle.push_back(whole);
            ExpectStacked(pageWords[3], label(3, k + 1), cellWidth,
                          {{whole, IsZero(numerator) ? "" : numerator, IsZero(numerator) ? "" : denominator}},
                          keyMiddle, what + " in the key");
        }
    }
}

TEST_F(WorksheetPdf, AHundredQuestionsMakeTwelvePagesWellUnderASecond) {
    const std::string pdf = folder.file("hundred.pdf");
    const auto start = std::chrono::steady_clock::now();
    const ProgramRun run = sheet({"48", "--count", "100", "--seed", "5", "-o", pdf});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(pageCount(pdf), 12);
    // The whole program, start to exit; generous for sanitizer builds.
    EXPECT_LT(seconds, 5.0);
    std::printf("100 questions of stage 48: %.3f s\n", seconds);
    // Ten question pages, then the key in two pages.
    expectInOrder(pageText(pdf, 10), {"(91)", "(100)"}, "page 10");
    expectInOrder(pageText(pdf, 11), {"(1)", "(50)"}, "key page 1");
    expectInOrder(pageText(pdf, 12), {"(51)", "(100)"}, "key page 2");
}

TEST_F(WorksheetPdf, SameSeedSameSheet) {
    const std::string a = folder.file("a.pdf"), b = folder.file("b.pdf");
    ASSERT_EQ(sheet({"70", "--seed", "9", "-o", a}).status, 0);
    ASSERT_EQ(sheet({"70", "--seed", "9", "-o", b}).status, 0);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(pageText(a, p), pageText(b, p)) << "page " << p;
}

TEST_F(WorksheetPdf, BadInputIsOneLineStatusTwoAndNoFile) {
    folder.write("plain.txt", "a file, not a folder");
    folder.write("kept.pdf", "the old sheet");
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const std::string out = folder.file("out.pdf");
    const std::vector<Case> cases = {
        {{"0", "-o", out}, "from 1 to 86"},
        {{"87", "-o", out}, "from 1 to 86"},
        {{"13,99", "-o", out}, "from 1 to 86"},
        {{"13", "--count", "0", "-o", out}, "from 1 to 100"},
        {{"13", "--count", "101", "-o", out}, "from 1 to 100"},
        {{"13"}, "no output file"},
        {{"13", "-o", folder.file("plain.txt/out.pdf")}, "cannot write"},
        {{"13", "-o", folder.file("no such folder/out.pdf")}, "cannot write"},
        {{"13", "-o", folder.path()}, "cannot write"},
        {{"13", "--count", "0", "-o", folder.file("kept.pdf")}, "from 1 to 100"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = sheet(c.args);
        EXPECT_EQ(run.status, 2) << c.says;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("tolvan5 worksheet: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
        // Nothing new in the folder: no sheet, no half-written file.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"kept.pdf", "plain.txt"})) << c.says;
    }
    EXPECT_EQ(folder.read("kept.pdf"), "the old sheet");
}

// The sentences with blanks of the percentage stages end without "=", the
// other questions keep theirs, read back line by line from the PDF.
TEST_F(WorksheetPdf, NoFillInQuestionEndsInAnEqualsSign) {
    const std::string pdf = folder.file("percent.pdf");
    ASSERT_EQ(sheet({"79,82,83,84,85,86", "--count", "60", "--seed", "2024", "-o", pdf}).status, 0);
    int fillIns = 0, others = 0;
    for (int p = 1; p <= 6; ++p) {
        std::istringstream lines(pageText(pdf, p));
        for (std::string line; std::getline(lines, line);) {
            // The two cells of a row share a line: split at each "(n)".
            static const std::regex label("\\(\\d+\\)");
            std::vector<std::string> cells;
            std::sregex_token_iterator it(line.begin(), line.end(), label, -1), end;
            for (++it; it != end; ++it) cells.push_back(NormalisedPdfText(*it));
            for (const std::string& cell : cells) {
                if (cell.empty()) continue;
                const bool blanks = cell.find("()") != std::string::npos;
                EXPECT_NE(cell.back() == '=', blanks) << "page " << p << ": " << cell;
                (blanks ? fillIns : others) += 1;
            }
        }
    }
    EXPECT_GE(fillIns, 40);
    EXPECT_GE(others, 8);
}

// Ten stages: the key's heading names every one of them, whole, at a size
// a teacher reads without effort, and stays on the page.
TEST_F(WorksheetPdf, ATenStageKeyNamesEveryStage) {
    const std::vector<int> stages = {5, 13, 26, 33, 47, 53, 57, 78, 83, 86};
    const std::string pdf = folder.file("ten.pdf");
    ASSERT_EQ(sheet({"5,13,26,33,47,53,57,78,83,86", "--seed", "10", "-o", pdf}).status, 0);
    const int pages = pageCount(pdf);
    ASSERT_GT(pages, 10);
    for (int p = 11; p <= pages; ++p) {
        // The heading: the words above the first block's "nページ".
        const std::vector<Word> words = Words(RunProgram(folder.path(), {"pdftotext", "-bbox", "-f", std::to_string(p), "-l",
                                                                   std::to_string(p), pdf, "-"})
                                                  .out);
        double firstBlock = 1e9;
        for (const Word& w : words)
            if (w.text.find("ページ") != std::string::npos) firstBlock = std::min(firstBlock, w.top);
        ASSERT_LT(firstBlock, 1e9) << "key page " << p;
        std::string heading;
        for (const Word& w : words) {
            if (w.bottom > firstBlock) continue;
            heading += w.text;
            // Type of 10 points or more, within the page's width.
            EXPECT_GE(w.bottom - w.top, 9.0) << w.text;
            EXPECT_LE(w.right, 210 / 25.4 * 72 - 14) << w.text;
        }
        EXPECT_NE(heading.find("こたえ"), std::string::npos) << "key page " << p;
        for (int stage : stages)
            EXPECT_NE(NormalisedPdfText(heading).find(NormalisedPdfText(StageName(stage))), std::string::npos)
                << "key page " << p << " lacks " << StageName(stage) << " in " << heading;
    }
}

// A sheet written under cron or in a root shell, where no XDG_RUNTIME_DIR
// is set: nothing on stderr or stdout, and the same pages as anywhere.
TEST_F(WorksheetPdf, ASuccessfulSheetIsSilentWithoutARuntimeFolder) {
    const std::string bare = folder.file("bare.pdf"), usual = folder.file("usual.pdf");
    const ProgramRun run = RunProgram(folder.path(), {"env", "-u", "XDG_RUNTIME_DIR", TOLVAN_BINARY, "worksheet", "84",
                                               "--seed", "5", "-o", bare});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(sheet({"84", "--seed", "5", "-o", usual}).status, 0);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(pageText(bare, p), pageText(usual, p)) << "page " << p;
}

}  // namespace
}  // namespace tolvan
