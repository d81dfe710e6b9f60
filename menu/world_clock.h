#pragma once
// The world clock of the main menu: the time of day in Japan and six other
// cities, each read from the time-zone database for its own zone, so that
// daylight saving follows each country's real rules.

#include <array>
#include <string>

#include "core/state/interfaces.h"

namespace tolvan {

inline constexpr int kWorldClockCities = 7;

struct WorldClockCity {
    const char* caption;   // the caption above the time
    const char* zone;      // its zone in the time-zone database
    bool spaced;           // "h:mm am" (true) or "h:mmam" (Japan)
};

// In the order of the time labels LBLJST0 .. LBLJST6.
inline constexpr std::array<WorldClockCity, kWorldClockCities> kWorldClock = {{
    {"日本", "Asia/Tokyo", false},
    {"シンガポール", "Asia/Singapore", true},
    {"ロンドン", "Europe/London", true},
    {"ワシントン", "America/New_York", true},
    {"ハワイ", "Pacific/Honolulu", true},
    {"キャンベラ", "Australia/Sydney", true},
    {"モスクワ", "Europe/Moscow", true},
}};

// A time of day on the 12-hour clock: the hour without a leading zero,
// two-digit minutes and "am" or "pm", with a space before it or not:
// 0:05 is "12:05am", 13:30 is "1:30 pm".
std::string ClockText(const LocalDateTime& time, bool spaced);

// The seven times as the labels show them; a zone the database does not
// know shows nothing.
std::array<std::string, kWorldClockCities> WorldClockTexts(const ZoneClock& zones);

}  // namespace tolvan
