/*
 * Formats each world-clock city's local time as 12-hour text. A zone the clock cannot resolve
 * leaves its label empty.
 */
#include "menu/world_clock.h"

#include <optional>

namespace tolvan {

std::string ClockText(const LocalDateTime& time, bool spaced) {
    // Hour 0 and hour 12 both show as 12; 12:00 in Tokyo gives "12:00pm", since hours from 12 are
    // pm.
    const int hour = time.hour % 12 == 0 ? 12 : time.hour % 12;
    std::string text = std::to_string(hour);
    text += ':';
    if (time.minute < 10) text += '0';
    text += std::to_string(time.minute);
    if (spaced) text += ' ';
    text += time.hour < 12 ? "am" : "pm";
    return text;
}

std::array<std::string, kWorldClockCities> WorldClockTexts(const ZoneClock& zones) {
    std::array<std::string, kWorldClockCities> texts{};
    for (std::size_t k = 0; k < kWorldClock.size(); ++k) {
        const std::optional<LocalDateTime> now = zones.nowIn(kWorldClock[k].zone);
        // A zone the clock cannot resolve leaves its entry as an empty string.
        if (now) texts[k] = ClockText(*now, kWorldClock[k].spaced);
    }
    return texts;
}

}  // namespace tolvan
