#pragma once
// "tolvan5 certificate --player N [--lap K] -o FILE.pdf": the certificate
// of a completed trip round the world as an A4 PDF, made from the player's
// result records without a display. Without --lap, the latest lap.

#include <ostream>
#include <string>
#include <vector>

namespace tolvan {

// args are the words after "certificate"; programPath is argv[0]. Returns
// the exit status: 0 written (nothing printed), 2 a usage error, a player
// not registered, a lap not completed or an output file that cannot be
// written (one line on err, no file left behind), 1 any other failure.
int RunCertificateCommand(const std::vector<std::string>& args, const char* programPath, std::ostream& err);

}  // namespace tolvan
