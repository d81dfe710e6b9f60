#pragma once
// A file-error message with only its first line (the numbered error) and
// its last ("処理を中止します。"): the lines between name the file and say
// what to do, and are checked where the file is known.

#include <string>

namespace tolvan::testing {

inline std::string ErrorLines(const std::string& message) {
    const auto firstEnd = message.find('\n');
    const auto lastStart = message.rfind('\n');
    if (firstEnd == std::string::npos) return message;
    return message.substr(0, firstEnd) + message.substr(lastStart);
}

}  // namespace tolvan::testing
