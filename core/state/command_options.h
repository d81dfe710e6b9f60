#pragma once
// The options of the program's commands (worksheet, certificate, report):
// "--name=value", "--name value" or "-o value".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvan {

struct CommandOption {
    std::string_view name;
    // Given after "=" in the option itself, else still to be taken.
    std::optional<std::string_view> value;
};

// The name of an option word, and its value when it has one after "=".
CommandOption SplitOption(std::string_view word);

// The option's value: its own, or else the next word (k moves past it);
// false when there is neither.
bool TakeOptionValue(const std::vector<std::string>& args, std::size_t& k, std::optional<std::string_view>& value);

// A whole number written in digits (with a leading minus sign), nothing else.
std::optional<long long> ParseWholeNumber(std::string_view text);

}  // namespace tolvan
