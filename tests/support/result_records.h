#pragma once
// A result record as RecordResult writes it, for tests that put sets into a
// result file: ten questions, all answered.

#include <cstdint>
#include <string>

#include "core/files/file_records.h"

namespace tolvan::testing {

inline ResultRecord Result(int mode, int stage, int position, int correct, int seconds, bool passed,
                           const std::string& stamp = "20240512 090507 ") {
    ResultRecord r;
    r.Mode = static_cast<std::int16_t>(mode);
    r.Stage = static_cast<std::int16_t>(stage);
    r.Position = static_cast<std::int16_t>(position);
    r.Stamp = stamp;
    r.Questions = 10;
    r.Answered = 10;
    r.Correct = static_cast<std::int16_t>(correct);
    r.Seconds = static_cast<std::int16_t>(seconds);
    r.Passed = passed ? -1 : 0;
    return r;
}

}  // namespace tolvan::testing
