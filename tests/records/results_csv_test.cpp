/*
 * Tests for the CSV text. CsvField quotes fields, and CsvTextField also guards text that starts
 * like a formula. ResultsCsv turns players' results into rows after a fixed header, and
 * SaveResultsCsv reads every result file and replaces the target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/results_csv.h"
#include "records_fixture.h"

namespace tolvan {
namespace {

using testing::PracticeResult;
using testing::RecordsTest;
using testing::Result;

// Every export starts with this line: three leading bytes, the column names and a CRLF ending.
const std::string kHeader = "\xEF\xBB\xBF名前,日付,時刻,モード,ステージ,問題の種類,場所,点数,かかった時間(秒),結果\r\n";

TEST(CsvFieldTest, QuotesOnlyWhatCsvNeedsQuoted) {
    struct Case {
        std::string text, field;
    };
    const Case cases[] = {
        {"たろう", "たろう"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
    };
    // A field is quoted only when it holds a comma, quote, LF or CR, and quotes inside it are
    // doubled.
    for (const Case& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
    // Text that a spreadsheet would run as a formula stays text.
    EXPECT_EQ(CsvTextField("=1+2"), "'=1+2");
    // The apostrophe goes in first; the result is then quoted because of its comma.
    EXPECT_EQ(CsvTextField("-,x"), "\"'-,x\"");
    EXPECT_EQ(CsvTextField("@A1"), "'@A1");
    EXPECT_EQ(CsvTextField("ソウル(韓国)"), "ソウル(韓国)");
}

class ResultsCsvTest : public RecordsTest {};

TEST_F(ResultsCsvTest, WithoutPlayersTheFileHoldsTheHeaderOnly) {
    EXPECT_EQ(ResultsCsv(world.state, {}), kHeader);
}

TEST_F(ResultsCsvTest, TheFileHoldsOneRowASetExactlyAsWritten) {
    const std::vector<PlayerResults> players = {
        {"たろう      ",
         {Result(1, 1, 1, 9, 75, true, "20240512 090507 "),    // reached ソウル
          Result(1, 4, 0, 5, 605, false, "20241231 235959 "),  // failed exam: no place
          PracticeResult(60, 10, 61)}},
        {"a,\"b\"      ", {PracticeResult(99, 7, 0)}},   // a name CSV must quote; a stage that does not exist
        {"=1+2        ", {}},                           // a player without results has no rows
    };
    // Names are trimmed. Each stamp "YYYYMMDD HHMMSS" is split into a slash-separated date and a
    // colon-separated time. The score is answers right × 10, a place appears only for an exam that
    // reached a city, and the last column comes from the pass flag.
    const std::string expected = kHeader +
                                 "たろう,2024/05/12,09:05:07,試験,1,桁の多い整数の足し算１,ソウル(韓国),90,75,合格\r\n"
                                 "たろう,2024/12/31,23:59:59,試験,4,引き算と足し算の復習,,50,605,不合格\r\n"
                                 "たろう,2024/05/12,09:05:07,練習,60,２つの真分数の足し算１,,100,61,合格\r\n"
                                 "\"a,\"\"b\"\"\",2024/05/12,09:05:07,練習,99,,,70,0,不合格\r\n";
    EXPECT_EQ(ResultsCsv(world.state, players), expected);
}

TEST_F(ResultsCsvTest, AStampThatIsNoDateIsWrittenAsItStands) {
    const std::vector<PlayerResults> players = {{"x", {Result(2, 12, 0, 8, 90, true, "yesterday       ")}}};
    // A stamp with no date to split goes trimmed into the date column, and the time column stays
    // empty.
    EXPECT_EQ(ResultsCsv(world.state, players),
              kHeader + "x,yesterday,,練習,12,余りのある整数のわり算１,,80,90,合格\r\n");
}

TEST_F(ResultsCsvTest, SavingReadsEveryPlayersResultFileAndReplacesTheTargetWhole) {
    writeResults(addPlayer("たろう      "), {PracticeResult(12, 8, 90)});
    addPlayer("はなこ      ");   // no result file yet: it is made, empty
    world.folder.write("out.csv", "an older export that is longer than the new one");
    // The target is replaced whole, so no tail of the longer older export is left.
    ASSERT_TRUE(SaveResultsCsv(world.state, world.folder.file("out.csv")).ok());
    EXPECT_EQ(world.folder.read("out.csv"),
              kHeader + "たろう,2024/05/12,09:05:07,練習,12,余りのある整数のわり算１,,80,90,合格\r\n");
    // はなこ had no file in slot 2; saving created Kiroku51.dat.
    EXPECT_TRUE(world.folder.exists("Kiroku51.dat"));
}

}  // namespace
}  // namespace tolvan
