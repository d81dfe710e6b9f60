#pragma once
// "tolvan5 worksheet STAGE[,STAGE…] [--count N] [--seed S] [--title TEXT]
// -o FILE.pdf": an A4 PDF of questions with their answer key. Runs before
// the game's QApplication exists and needs no display.

#include <ostream>
#include <string>
#include <vector>

namespace tolvan {

// args are the words after "worksheet"; programPath is argv[0]. Returns the
// exit status: 0 written, 2 a usage error or an output file that cannot be
// written (one line on err, no file left behind), 1 any other failure.
int RunWorksheetCommand(const std::vector<std::string>& args, const char* programPath, std::ostream& err);

}  // namespace tolvan
