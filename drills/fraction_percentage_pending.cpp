// Stands in for the fraction and percentage generators until they land.
#include <stdexcept>
#include <string>

#include "drills/generators.h"

namespace tolvan {

void GenerateFractionQuestion(QuestionSet&, int stage, Random&) {
    throw std::logic_error("fraction stage " + std::to_string(stage) + " is not built yet");
}

void GeneratePercentageQuestion(QuestionSet&, int stage, Random&) {
    throw std::logic_error("percentage stage " + std::to_string(stage) + " is not built yet");
}

}  // namespace tolvan
