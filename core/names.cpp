/*
 * Formats record names for display by stripping only half-width spaces from both ends; CityText
 * builds "city(country)" from a city table entry, and position 0 gets a fixed name.
 */
#include "core/names.h"

namespace tolvan {

std::string TrimSpaces(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string CityText(const CityTable& cities, int position) {
    if (position == 0) return "東京";
    if (position < 1 || position > kCityCount) return {};
    // The table is indexed directly by position, so entry 0 is never read here.
    const CityRecord& city = cities[static_cast<std::size_t>(position)];
    return TrimSpaces(city.CityName) + "(" + TrimSpaces(city.CountryName) + ")";
}

}  // namespace tolvan
