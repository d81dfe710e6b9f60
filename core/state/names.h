#pragma once
// The names of the data files as screens show them: without the spaces
// that pad them to their fixed length.

#include <string>
#include <string_view>

#include "core/state/stored_records.h"

namespace tolvan {

// The text without leading and trailing (half-width) spaces.
std::string TrimSpaces(std::string_view text);

// A city as the tour names it, "パリ(フランス)", with `separator` between
// the city and the bracketed country; position 0, where every player
// starts, is "東京". Positions outside 0..86 give empty text.
std::string CityText(const CityTable& cities, int position, std::string_view separator = "");

}  // namespace tolvan
