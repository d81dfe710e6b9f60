#pragma once
// The names of the data files as screens show them: without the spaces
// that pad them to their fixed length.

#include <string>

#include "core/records.h"

namespace tolvan {

// The text without leading and trailing (half-width) spaces.
std::string TrimSpaces(const std::string& text);

// A city as the tour names it, "パリ(フランス)"; position 0, where every
// player starts, is "東京". Positions outside 0..86 give empty text.
std::string CityText(const CityTable& cities, int position);

}  // namespace tolvan
