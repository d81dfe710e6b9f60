#pragma once
// The words of "tolvan5 worksheet STAGE[,STAGE…] [--count N] [--seed S]
// [--title TEXT] -o FILE.pdf".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "printouts/worksheets/worksheet.h"

namespace tolvan {

inline constexpr const char* kWorksheetUsage =
    "usage: tolvan5 worksheet STAGE[,STAGE...] [--count N] [--seed S] [--title TEXT] -o FILE.pdf";

struct WorksheetArguments {
    WorksheetOrder order;            // its seed is set only when `seedGiven`
    bool seedGiven = false;
    std::string output;              // the PDF file to write
};

// The arguments after "worksheet", or the one-line reason they are wrong
// (without the program's name). The order is checked (CheckWorksheetOrder);
// the count defaults to DefaultWorksheetCount for the stages given.
struct ParsedWorksheetArguments {
    std::optional<WorksheetArguments> arguments;
    std::string error;
};
ParsedWorksheetArguments ParseWorksheetArguments(const std::vector<std::string>& args);

}  // namespace tolvan
