#pragma once
// "tolvan5 questions STAGE [--count N] [--seed S]": prints generated
// questions with their answers as JSON lines, through the same generators
// and in the same sets of ten as the drill screens.

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/interfaces.h"
#include "core/state/question_set.h"

namespace tolvan {

// Makes `count` questions of a stage (1..86) the way its drill screen makes
// them: in sets of ten, each set begun with ResetQuestionSet, the repeat
// guard carried from set to set. After question i (1..10) of the current
// set is made, `each(set, i)` sees it; returning false stops the run. The
// questions command and the worksheets both draw their questions here, so
// the same stage and seed give the same questions in both. Throws
// std::out_of_range for a stage outside 1..86, and whatever a generator
// throws.
void GenerateQuestionRun(int stage, long long count, Random& random,
                         const std::function<bool(const QuestionSet& set, int i)>& each);

// A seed as the command line gives it: any whole number that fits 64 bits,
// negative ones included (they wrap to their unsigned value).
std::optional<std::uint64_t> ParseSeed(std::string_view text);

// args are the words after "questions". Returns the exit status: 0 done,
// 2 a usage error (one line on err), 1 a failure while generating.
int RunQuestionsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tolvan
