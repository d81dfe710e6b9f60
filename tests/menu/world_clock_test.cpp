// The world clock's texts: the 12-hour format of each label, and the seven
// cities read from their zones.

#include <gtest/gtest.h>

#include <string>

#include "support/fake_services.h"
#include "menu/world_clock.h"

namespace tolvan {
namespace {

TEST(ClockText, TwelveHourClockWithoutLeadingZeroAndLowerCaseSuffix) {
    struct Case {
        int hour, minute;
        const char* japan;   // without the space
        const char* other;   // with it
    };
    const Case cases[] = {
        {0, 0, "12:00am", "12:00 am"},   {0, 30, "12:30am", "12:30 am"},  {1, 5, "1:05am", "1:05 am"},
        {9, 59, "9:59am", "9:59 am"},    {11, 59, "11:59am", "11:59 am"}, {12, 0, "12:00pm", "12:00 pm"},
        {12, 30, "12:30pm", "12:30 pm"}, {13, 0, "1:00pm", "1:00 pm"},    {23, 59, "11:59pm", "11:59 pm"},
    };
    for (const Case& c : cases) {
        const LocalDateTime t{2026, 1, 15, c.hour, c.minute, 42, 0};
        EXPECT_EQ(ClockText(t, false), c.japan) << c.hour << ":" << c.minute;
        EXPECT_EQ(ClockText(t, true), c.other) << c.hour << ":" << c.minute;
    }
}

TEST(WorldClockTexts, EachLabelShowsItsOwnZoneInItsFormat) {
    // 2026-01-15 00:30:15 in Tokyo (15:30:15 UTC on the 14th), as each zone
    // reads it: Sydney keeps summer time in January.
    testing::FakeZoneClock zones;
    zones.times["Asia/Tokyo"] = {2026, 1, 15, 0, 30, 15, 0};
    zones.times["Asia/Singapore"] = {2026, 1, 14, 23, 30, 15, 0};
    zones.times["Europe/London"] = {2026, 1, 14, 15, 30, 15, 0};
    zones.times["America/New_York"] = {2026, 1, 14, 10, 30, 15, 0};
    zones.times["Pacific/Honolulu"] = {2026, 1, 14, 5, 30, 15, 0};
    zones.times["Australia/Sydney"] = {2026, 1, 15, 2, 30, 15, 0};
    zones.times["Europe/Moscow"] = {2026, 1, 14, 18, 30, 15, 0};
    const auto texts = WorldClockTexts(zones);
    const std::array<std::string, kWorldClockCities> expected = {
        "12:30am", "11:30 pm", "3:30 pm", "10:30 am", "5:30 am", "2:30 am", "6:30 pm"};
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(zones.reads, kWorldClockCities);
}

TEST(WorldClockTexts, AZoneTheDatabaseDoesNotKnowShowsNothing) {
    testing::FakeZoneClock zones;
    zones.times["Asia/Tokyo"] = {2026, 7, 15, 13, 5, 0, 0};
    const auto texts = WorldClockTexts(zones);
    EXPECT_EQ(texts[0], "1:05pm");
    for (std::size_t k = 1; k < texts.size(); ++k) EXPECT_EQ(texts[k], "") << kWorldClock[k].zone;
}

}  // namespace
}  // namespace tolvan
