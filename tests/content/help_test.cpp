// The delivered help pages: one page for every help context the screens
// open, each readable by the help viewer (UTF-8 HTML), with no link or
// picture that leads nowhere.

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include "support/build_paths.h"

namespace {

namespace fs = std::filesystem;

const fs::path kHelp = fs::path(TOLVAN_PROGRAM_DIR) / "help";

// The contexts the screens open: the drill screens, the settings screen's
// three pages, the three calculation papers, the world map, the records.
const char* const kContexts[] = {"34", "321", "322", "323", "351", "352", "353", "361", "371"};

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
        if (more == 4 || i + more >= s.size()) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += more + 1;
    }
    return true;
}

std::set<std::string> Pages() {
    std::set<std::string> pages;
    for (const auto& e : fs::directory_iterator(kHelp)) {
        if (e.path().extension() == ".html") pages.insert(e.path().filename().string());
    }
    return pages;
}

TEST(DeliveredHelp, EveryContextHasItsPageAndTheIndexLeadsToIt) {
    ASSERT_TRUE(fs::exists(kHelp / "index.html"));
    const std::string index = Read(kHelp / "index.html");
    for (const char* context : kContexts) {
        const std::string page = std::string(context) + ".html";
        EXPECT_TRUE(fs::exists(kHelp / page)) << page;
        EXPECT_NE(index.find("href=\"" + page + "\""), std::string::npos) << "index.html does not link to " << page;
    }
}

TEST(DeliveredHelp, PagesAreUtf8HtmlWithATitle) {
    for (const std::string& page : Pages()) {
        SCOPED_TRACE(page);
        const std::string html = Read(kHelp / page);
        EXPECT_TRUE(IsUtf8(html));
        EXPECT_NE(html.find("charset=utf-8"), std::string::npos);
        EXPECT_TRUE(std::regex_search(html, std::regex("<title>[^<]+</title>")));
        EXPECT_NE(html.find("</html>"), std::string::npos);
    }
}

TEST(DeliveredHelp, EveryLinkAndPictureLeadsToADeliveredFile) {
    const std::regex ref("(?:href|src)=\"([^\"#]*)[^\"]*\"");
    for (const std::string& page : Pages()) {
        const std::string html = Read(kHelp / page);
        for (auto it = std::sregex_iterator(html.begin(), html.end(), ref); it != std::sregex_iterator(); ++it) {
            const std::string target = (*it)[1].str();
            if (target.empty()) continue;   // a link within the page
            EXPECT_EQ(target.find(':'), std::string::npos) << page << " leaves the program: " << target;
            const fs::path resolved = fs::weakly_canonical(kHelp / target);
            EXPECT_TRUE(fs::is_regular_file(resolved)) << page << " refers to missing " << target;
            // Only files shipped with the program: nothing outside its folder.
            EXPECT_EQ(resolved.string().rfind(fs::weakly_canonical(TOLVAN_PROGRAM_DIR).string(), 0), 0u) << target;
        }
    }
}

// The values page's help says when the calculator choice is kept: with the
// page's "適用", and otherwise only until the program ends.
TEST(DeliveredHelp, TheValuesPageSaysWhenTheCalculatorChoiceIsSaved) {
    const std::string page = Read(kHelp / "322.html");
    const std::size_t row = page.find("<th>割合等の問題での電卓使用</th>");
    ASSERT_NE(row, std::string::npos);
    const std::string calculator = page.substr(row, page.find("</tr>", row) - row);
    EXPECT_NE(calculator.find("すぐに有効"), std::string::npos) << calculator;
    EXPECT_NE(calculator.find("<span class=\"btn\">適用</span>を押したとき"), std::string::npos) << calculator;
    EXPECT_NE(calculator.find("プログラムを終了するまでの間だけ"), std::string::npos) << calculator;
}

}  // namespace
