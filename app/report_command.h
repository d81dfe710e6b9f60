#pragma once
// "tolvan5 report FOLDER... -o FILE.pdf|FILE.csv": the class report of
// several records folders, for a teacher. Runs before the game's
// QApplication exists, needs no display and never writes into a records
// folder.

#include <ostream>
#include <string>
#include <vector>

namespace tolvan {

// args are the words after "report"; programPath is argv[0]. Returns the
// exit status: 0 written (a folder that could not be read is named on err,
// one line each, and left out); 2 a usage error, an output file that cannot
// be written, or no folder that could be read (one line on err, no file left
// behind); 1 any other failure.
int RunReportCommand(const std::vector<std::string>& args, const char* programPath, std::ostream& err);

}  // namespace tolvan
