#include <gtest/gtest.h>

#include "core/stage_catalogue.h"

namespace tolvan {
namespace {

TEST(StageCatalogue, NamesCoverOneToEightySixOnly) {
    EXPECT_EQ(StageName(0), "");
    EXPECT_EQ(StageName(87), "");
    EXPECT_EQ(StageName(-1), "");
    EXPECT_EQ(StageName(1), "桁の多い整数の足し算１");
    EXPECT_EQ(StageName(58), "最大公約数・最小公倍数の復習");
    EXPECT_EQ(StageName(59), "真分数の約分");
    EXPECT_EQ(StageName(86), "百分率、小数、歩合の復習");
    for (int s = 1; s <= 86; ++s) EXPECT_FALSE(StageName(s).empty()) << s;
}

TEST(StageCatalogue, ReviewStagesAreThoseNamedAsReviews) {
    int reviews = 0;
    for (int s = 1; s <= 86; ++s) {
        const bool named = StageName(s).find("復習") != std::string::npos;
        EXPECT_EQ(IsReviewStage(s), named) << s;
        reviews += IsReviewStage(s) ? 1 : 0;
    }
    EXPECT_EQ(reviews, 13);
}

TEST(StageCatalogue, DrillScreensByStage) {
    struct Case { int stage; bool opens; Screen map; Screen practice; Screen grading; };
    const Case cases[] = {
        {1, true, Screen::Seishou, Screen::Seishou, Screen::Saiten1},
        {58, true, Screen::Seishou, Screen::Seishou, Screen::Saiten1},
        {59, true, Screen::Bunsu, Screen::Bunsu, Screen::Saiten2},
        {78, true, Screen::Bunsu, Screen::Bunsu, Screen::Saiten2},
        {79, true, Screen::Wariai, Screen::Wariai, Screen::Saiten1},
        {86, true, Screen::Wariai, Screen::Wariai, Screen::Saiten1},
        // Outside 1..86 the map opens nothing; the practice chooser sends
        // any such number to the percentage drill.
        {0, false, Screen::Menu, Screen::Wariai, Screen::Saiten1},
        {87, false, Screen::Menu, Screen::Wariai, Screen::Saiten1},
    };
    for (const Case& c : cases) {
        Screen screen = Screen::Menu;
        EXPECT_EQ(MapDrillScreen(c.stage, screen), c.opens) << c.stage;
        EXPECT_EQ(screen, c.map) << c.stage;
        EXPECT_EQ(PracticeDrillScreen(c.stage), c.practice) << c.stage;
        EXPECT_EQ(GradingScreen(c.stage), c.grading) << c.stage;
    }
}

}  // namespace
}  // namespace tolvan
