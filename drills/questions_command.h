#pragma once
// "tolvan5 questions STAGE [--count N] [--seed S]": prints generated
// questions with their answers as JSON lines, through the same generators
// and in the same sets of ten as the drill screens.

#include <ostream>
#include <string>
#include <vector>

namespace tolvan {

// args are the words after "questions". Returns the exit status: 0 done,
// 2 a usage error (one line on err), 1 a failure while generating.
int RunQuestionsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tolvan
