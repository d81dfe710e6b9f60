// The layout the views keep to themselves: the generated rows of a layout
// table and the grids' column widths and row heights in twips.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ui/screen_layout.h"
#include "views/drills/drill_screen.h"
#include "views/grading/grading_screen.h"
#include "views/records/grid_sizes.h"

namespace tolvan {
namespace {

using K = ControlKind;

// Only the fields that the order and placement checks compare.
struct Row {
    std::string name;
    int left, top;
    const char* parent;
};

std::vector<Row> Rows(const LayoutRows& rows) {
    std::vector<Row> out;
    // name is copied into a std::string, while parent stays the table's own pointer.
    for (const ControlSpec& spec : rows.rows()) out.push_back({spec.name, spec.left, spec.top, spec.parent});
    return out;
}

void ExpectRows(const LayoutRows& rows, const std::vector<Row>& expected) {
    const std::vector<Row> got = Rows(rows);
    // Checking the sizes first stops the loop below from indexing past the shorter vector.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].name, expected[k].name) << "row " << k;
        EXPECT_EQ(got[k].left, expected[k].left) << got[k].name;
        EXPECT_EQ(got[k].top, expected[k].top) << got[k].name;
        EXPECT_EQ(got[k].parent, expected[k].parent) << got[k].name;
    }
}

// repeat(3, 10, 390, group) emits each run's rows together. Run k adds k to each name and moves it
// by 10k twips across and 390k down. For k = 2, lblMondai2 is at 360 + 20 = 380 and 1020 + 780 =
// 1800.
TEST(LayoutRowsTest, RunsOfAGroupInterleaveInTableOrderBetweenTheLiteralRows) {
    LayoutRows rows = {{"lblTitle", K::Label, "", 100, 50, 900, 300}};
    rows.repeat(3, 10, 390, {{"lblMondai", K::Label, "", 360, 1020, 480, 360},
                             {"cmdMondai", K::Button, "", 1200, 1020, 5280, 360, 11, false, Qt::AlignLeft, "frm"}});
    // add appends after the runs, so the literal rows before and after keep their places.
    rows.add({{"cmdCancel", K::Button, "戻る", 7320, 6300, 1695, 615}});
    ExpectRows(rows, {{"lblTitle", 100, 50, nullptr},
                      {"lblMondai0", 360, 1020, nullptr},
                      {"cmdMondai0", 1200, 1020, "frm"},
                      {"lblMondai1", 370, 1410, nullptr},
                      {"cmdMondai1", 1210, 1410, "frm"},
                      {"lblMondai2", 380, 1800, nullptr},
                      {"cmdMondai2", 1220, 1800, "frm"},
                      {"cmdCancel", 7320, 6300, nullptr}});
}

TEST(LayoutRowsTest, GeneratedRowsTakeTheirPlacesFromTheFunctionAndTheirNamesFromTheStem) {
    LayoutRows rows;
    // Columns 6 and on skip two places, as a paper's trailing cells do.
    rows.generate("lblwk", 8, [](int c) {
        // The name returned here is replaced by the stem plus the index. For c = 6 the left edge
        // is 3960 − 360·8 = 1080.
        return ControlSpec{"ignored", K::Label, "", 3960 - 360 * (c < 6 ? c : c + 2), 900, 360, 420};
    });
    ASSERT_EQ(rows.rows().size(), 8u);
    EXPECT_STREQ(rows.rows()[0].name, "lblwk0");
    EXPECT_STREQ(rows.rows()[7].name, "lblwk7");
    EXPECT_EQ(rows.rows()[5].left, 3960 - 360 * 5);
    EXPECT_EQ(rows.rows()[6].left, 3960 - 360 * 8);
}

TEST(LayoutRowsTest, RowsNumberedFromAListComeInTheListsOrderWithTheirNumbers) {
    LayoutRows rows;
    // A keypad made 7 8 9 / ... / 0, and lines numbered from 2.
    rows.generate("cmdNum", {7, 8, 9, 0}, [](int d) { return ControlSpec{"ignored", K::Button, "", 100 * d, 50, 735, 615}; });
    // Numbers from a list name the rows and feed the function. Line2 sits at 720·2 = 1440.
    rows.generate("Line", {2, 3}, [](int n) { return ControlSpec{"ignored", K::Frame, "", 0, 720 * n, 3120, 30}; });
    ExpectRows(rows, {{"cmdNum7", 700, 50, nullptr},
                      {"cmdNum8", 800, 50, nullptr},
                      {"cmdNum9", 900, 50, nullptr},
                      {"cmdNum0", 0, 50, nullptr},
                      {"Line2", 0, 1440, nullptr},
                      {"Line3", 0, 2160, nullptr}});
}

// The first row's name pointer is held across 800 more rows and a move of the whole table. The
// text that names point to must not move with the rows.
TEST(LayoutRowsTest, NamesStayValidWhenTheTableMovesAndGrows) {
    LayoutRows rows;
    rows.repeat(1, 0, 0, {{"optPlayer", K::Option, "", 600, 195, 4560, 585}});
    const char* first = rows.rows()[0].name;
    // Enough later rows to move short names held in a growing container.
    for (int k = 0; k < 40; ++k) rows.repeat(20, 0, 10, {{"cell", K::Label, "", 0, 0, 10, 10}});
    LayoutRows moved = std::move(rows);
    EXPECT_EQ(moved.rows()[0].name, first);
    EXPECT_STREQ(moved.rows()[0].name, "optPlayer0");
    // The last call's run of twenty ends at index 19.
    EXPECT_STREQ(moved.rows().back().name, "cell19");
}

// The keypad as the integer drill has always laid it out: 7 8 9 on top,
// 0 and the point at the bottom, created 0, 1 ... 9, the point.
TEST(DrillKeypadTest, KeysKeepTheirNamesCaptionsPlacesAndOrder) {
    struct Key {
        const char* name;
        const char* caption;
        int left, top;
    };
    // The keys in creation order: digits 0 to 9, then the point, named cmdNum10 and captioned ".".
    const std::vector<Key> integerKeys = {
        {"cmdNum0", "0", 240, 4920},  {"cmdNum1", "1", 240, 4200},  {"cmdNum2", "2", 1080, 4200},
        {"cmdNum3", "3", 1920, 4200}, {"cmdNum4", "4", 240, 3480},  {"cmdNum5", "5", 1080, 3480},
        {"cmdNum6", "6", 1920, 3480}, {"cmdNum7", "7", 240, 2760},  {"cmdNum8", "8", 1080, 2760},
        {"cmdNum9", "9", 1920, 2760}, {"cmdNum10", ".", 1080, 4920},
    };
    LayoutRows rows = {{"cmdKotaeChg", K::PictureButton, "", 6240, 2760, 1215, 495}};
    // Top row at 2760 and rows 720 apart: 7 8 9 at 2760, 4 5 6 at 3480, 1 2 3 at 4200, and 0 and
    // the point at 4920. The columns are 240, 1080 and 1920.
    DrillScreen::addKeypad(rows, 2760, 720, true);
    rows.add({{"cmdPartClear", K::Button, "消す", 1920, 4920, 735, 615}});
    // The two extra rows are the literal ones before and after the keypad.
    ASSERT_EQ(rows.rows().size(), integerKeys.size() + 2);
    EXPECT_STREQ(rows.rows().front().name, "cmdKotaeChg");
    EXPECT_STREQ(rows.rows().back().name, "cmdPartClear");
    for (std::size_t k = 0; k < integerKeys.size(); ++k) {
        // k + 1 skips cmdKotaeChg, which comes before the keypad.
        const ControlSpec& spec = rows.rows()[k + 1];
        const Key& key = integerKeys[k];
        EXPECT_STREQ(spec.name, key.name) << "row " << k;
        EXPECT_EQ(spec.kind, K::Button) << key.name;
        EXPECT_STREQ(spec.caption, key.caption) << key.name;
        EXPECT_EQ(spec.left, key.left) << key.name;
        EXPECT_EQ(spec.top, key.top) << key.name;
        EXPECT_EQ(spec.width, 735) << key.name;
        EXPECT_EQ(spec.height, 615) << key.name;
        EXPECT_EQ(spec.fontSize, 16) << key.name;
        EXPECT_TRUE(spec.bold) << key.name;
        EXPECT_EQ(spec.parent, nullptr) << key.name;
    }

    // The fraction drill's, without the point (its "－" stands there) and
    // with closer rows.
    LayoutRows fraction;
    // Without the point there are ten rows. 0 lands at 3540 + 3·660 = 5520 and 1 at 3540 + 2·660 =
    // 4860.
    DrillScreen::addKeypad(fraction, 3540, 660, false);
    ASSERT_EQ(fraction.rows().size(), 10u);
    EXPECT_STREQ(fraction.rows().back().name, "cmdNum9");
    EXPECT_EQ(fraction.rows()[0].top, 5520);
    EXPECT_EQ(fraction.rows()[1].top, 4860);
    EXPECT_EQ(fraction.rows()[9].top, 3540);
}

TEST(GridSizesTest, ColumnsTakeTheirSharesOfTheGridAndRowsAnEqualPart) {
    EXPECT_EQ(OverviewColumnWidths(9255), (std::array<int, 8>{1388, 925, 555, 3147, 925, 555, 1110, 555}));
    // 4695 / 6 = 782.5, and the half goes to the even 782.
    EXPECT_EQ(OverviewRowHeights(4695), (std::array<int, 6>{782, 782, 782, 782, 782, 782}));
    EXPECT_EQ(RecordListColumnWidths(9375), (std::array<int, 8>{468, 3844, 1875, 656, 843, 468, 656, 468}));
    EXPECT_EQ(RecordListRowHeights(5295)[10], 481);
    // A half rounds to the even neighbour: 2.5 to 2, 3.5 to 4.
    EXPECT_EQ(OverviewRowHeights(15)[0], 2);
    EXPECT_EQ(OverviewRowHeights(21)[0], 4);
}

// The sum check proves that rounding in the other columns never leaves the total short or over.
TEST(GridSizesTest, TheClassGridsLastColumnTakesWhatTheOthersLeave) {
    const auto widths = ClassRecordsColumnWidths(9375);
    int sum = 0;
    for (int w : widths) sum += w;
    EXPECT_EQ(sum, 9375);
    EXPECT_EQ(widths[0], 1031);
    EXPECT_EQ(widths.back(), 1319);
}

TEST(GridSizesTest, GradingGridColumnWidthsAndRowHeights) {
    EXPECT_EQ(GradingColumnWidths(9000), (std::array<int, 5>{270, 4770, 1710, 1710, 540}));
    const std::array<int, 11> rows = GradingRowHeights(5040);
    EXPECT_EQ(rows[1], 458);
    EXPECT_EQ(rows[10], 458);
    // The ten lower rows take 10·458 = 4580. The first row is expected to be 4939 less that, which
    // is 359.
    EXPECT_EQ(rows[0], 4939 - 4580);
}

}  // namespace
}  // namespace tolvan
