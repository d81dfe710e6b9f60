// The certificate command end to end: the real tolvan5 reads a player's
// records from its own data folder and writes the certificate; pdftotext
// reads back the name, the lap, the date and the figures (the closing
// screen's for the same records), pdffonts finds the Japanese font
// embedded. Wrong words, an unknown player, a lap not completed and an
// output that cannot be written end with one line, status 2 and no file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "support/program_run.h"
#include "support/result_records.h"
#include "support/temp_folder.h"
#include "tour/closing.h"
#include "support/build_paths.h"

namespace tolvan {
namespace {

using testing::NormalisedPdfText;
using testing::PdfToolsInstalled;
using testing::ProgramRun;
using testing::RunProgram;
using testing::TempFolder;

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

ResultRecord Exam(int stage, int position, int correct, bool passed, const std::string& date) {
    return testing::Result(1, stage, passed ? position : 0, correct, 300, passed, date + " 153000 ");
}

class CertificatePdf : public ::testing::Test {
public:
    TempFolder home;
    std::string data = home.path() + "/data/tolvan5";
    PlayerRecord player;
    // Two laps of Hanako's: the second with a failure and a practice set.
    std::vector<ResultRecord> records = {
        Exam(85, 85, 9, true, "20240401"), Exam(86, 86, 10, true, "20240402"),
        Exam(1, 1, 7, true, "20240501"),   Exam(2, 0, 4, false, "20240502"),
        testing::Result(2, 2, 0, 6, 200, false, "20240503 100000 "),
        Exam(2, 2, 8, true, "20240510"),   Exam(86, 86, 9, true, "20240516"),
    };

    void SetUp() override {
        if (!PdfToolsInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
        std::filesystem::create_directories(data);
        player.Name = "はなこ      ";
        player.Laps = 2;
        player.ExamCount = 6;
        player.ExamPassCount = 5;
        player.PracticeCount = 1;
        writeFiles();
    }

    void writeFiles() const {
        std::string bytes;
        for (const ResultRecord& r : records) bytes += EncodeResultRecord(r);
        WriteFile(data + "/Kiroku50.dat", bytes);
        WriteFile(data + "/Player5.dat", EncodePlayerRecord(player));
    }

    // Runs a program with this test's own data and settings folders.
    ProgramRun run(const std::vector<std::string>& words) const {
        return RunProgram(home.path(), words,
                          {"XDG_DATA_HOME=" + home.path() + "/data", "TOLVAN5_CONFIG_DIR=" + home.path() + "/config"});
    }

    ProgramRun certificate(std::vector<std::string> args) const {
        args.insert(args.begin(), {TOLVAN_BINARY, "certificate"});
        return run(args);
    }

    std::string text(const std::string& pdf) const { return run({"pdftotext", "-layout", pdf, "-"}).out; }

    std::string value(const SummaryValues& values, SummaryValue which) const {
        std::string v = values[static_cast<std::size_t>(which)];
        v.erase(std::remove(v.begin(), v.end(), ' '), v.end());
        if (v.size() >= 3 && v.compare(v.size() - 3, 3, "点") == 0) v.erase(v.size() - 3);
        return v;
    }

    std::vector<std::string> folderFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(home.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(CertificatePdf, TheLatestLapWithTheClosingScreensFiguresAndTheFontEmbedded) {
    const std::string pdf = home.file("賞状.pdf");
    const ProgramRun made = certificate({"--player", "1", "-o", pdf});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "");
    EXPECT_EQ(made.err, "");

    const std::string page = NormalisedPdfText(text(pdf));
    // What the closing screen shows for the same records, at the end of
    // this lap.
    const SummaryValues shown = SummariseResults(records, player);
    const std::string toDate = "これまでの記録試験" + value(shown, SummaryValue::ExamSets) + "回合格" +
                               value(shown, SummaryValue::ExamPasses) + "回平均点" +
                               value(shown, SummaryValue::ExamAverage) + "点";
    EXPECT_EQ(toDate, "これまでの記録試験6回合格5回平均点78点");
    const std::vector<std::string> inOrder = {
        "賞状", "はなこさん", "世界一周2回目", "その努力をたたえ、ここに賞します。", "東京",
        "この一周の記録試験4回合格3回平均点70点", toDate, "令和6年5月16日", "めざせ！トルバン(５年用)",
    };
    std::size_t at = 0;
    for (const std::string& t : inOrder) {
        const std::size_t found = page.find(NormalisedPdfText(t), at);
        ASSERT_NE(found, std::string::npos) << "\"" << t << "\" not found in order in\n" << page;
        at = found + t.size();
    }

    // Every font embedded, the Japanese one among them.
    testing::ExpectJapaneseFontEmbedded(home.path(), pdf);
    // One A4 page.
    const std::string info = run({"pdfinfo", pdf}).out;
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\\n"))) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
}

TEST_F(CertificatePdf, AnEarlierLapFromItsOwnRecords) {
    const std::string pdf = home.file("lap1.pdf");
    ASSERT_EQ(certificate({"--player=1", "--lap=1", "--output", pdf}).status, 0);
    const std::string page = NormalisedPdfText(text(pdf));
    EXPECT_NE(page.find("世界一周1回目"), std::string::npos) << page;
    EXPECT_NE(page.find("これまでの記録試験2回合格2回平均点95点"), std::string::npos) << page;
    EXPECT_NE(page.find("令和6年4月2日"), std::string::npos) << page;
    EXPECT_EQ(page.find("この一周の記録"), std::string::npos) << page;
    EXPECT_EQ(page.find("世界一周2回目"), std::string::npos) << page;
}

TEST_F(CertificatePdf, BadRequestsAreOneLineStatusTwoAndNoFile) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::string target = home.file("out.pdf");
    const Case cases[] = {
        {{}, "プレーヤーの番号がありません"},
        {{"--player", "1"}, "出力するファイルがありません"},
        {{"--player", "9", "-o", target}, "1 から 5 の番号"},
        {{"--player", "1", "--lap", "0", "-o", target}, "1 以上の数"},
        {{"--player", "1", "--bogus", "-o", target}, "知らないオプションです: --bogus"},
        {{"--player", "2", "-o", target}, "プレーヤー 2 は登録されていません (登録数 1)。"},
        {{"--player", "1", "--lap", "3", "-o", target}, "世界一周 3 回目はありません (世界一周 2 回)。"},
        {{"--player", "1", "-o", home.file("no/such/folder.pdf")}, "no/such/folder.pdf"},
    };
    const std::vector<std::string> before = folderFiles();
    for (const Case& c : cases) {
        const ProgramRun r = certificate(c.args);
        EXPECT_EQ(r.status, 2) << c.says << "\n" << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind("tolvan5 certificate: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(folderFiles(), before) << c.says;   // no file, not even a half-written one
    }

    // A lap not completed leaves a file already there as it was.
    WriteFile(target, "old");
    EXPECT_EQ(certificate({"--player", "1", "--lap", "4", "-o", target}).status, 2);
    EXPECT_EQ(home.read("out.pdf"), "old");

    // A player who has not been round the world yet.
    player.Laps = 0;
    writeFiles();
    const ProgramRun none = certificate({"--player", "1", "-o", home.file("none.pdf")});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "tolvan5 certificate: プレーヤー 1 はまだ世界一周をしていません。\n");
    EXPECT_FALSE(home.exists("none.pdf"));
}

}  // namespace
}  // namespace tolvan
