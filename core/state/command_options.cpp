/*
 * Splits option words and reads their values. SplitOption separates a "--name=value" word,
 * TakeOptionValue falls back to the next argument when no "=" value came, and ParseWholeNumber
 * accepts only text that is entirely a number.
 */
#include "core/state/command_options.h"

#include <charconv>

namespace tolvan {

CommandOption SplitOption(std::string_view word) {
    CommandOption option{word, std::nullopt};
    // A word without a leading "--", such as "-o", keeps the whole word as its name and no value.
    if (word.starts_with("--")) {
        const std::size_t eq = word.find('=');
        option.name = word.substr(0, eq);
        if (eq != std::string_view::npos) option.value = word.substr(eq + 1);
    }
    return option;
}

bool TakeOptionValue(const std::vector<std::string>& args, std::size_t& k, std::optional<std::string_view>& value) {
    if (value) return true;
    if (k + 1 >= args.size()) return false;
    value = std::string_view(args[++k]);
    return true;
}

std::optional<long long> ParseWholeNumber(std::string_view text) {
    long long value = 0;
    if (text.empty()) return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace tolvan
