/*
 * Builds the screen texts of padded fixed-length names: TrimSpaces strips half-width blanks, and
 * CityText joins a trimmed city and country.
 */
#include "core/state/names.h"

namespace tolvan {

std::string TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // Empty or all-blank text gives empty text.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string CityText(const CityTable& cities, int position, std::string_view separator) {
    if (position == 0) return "東京";
    // Position 0 is answered before the range test, so "東京" never reads the table.
    if (position < 1 || position > kCityCount) return {};
    const CityRecord& city = cities[static_cast<std::size_t>(position)];
    std::string text = TrimSpaces(city.CityName);
    text += separator;
    text += "(";
    text += TrimSpaces(city.CountryName);
    text += ")";
    return text;
}

}  // namespace tolvan
