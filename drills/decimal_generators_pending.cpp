// Stands in for the decimal generators until they land; each throws.
#include <stdexcept>
#include <string>

#include "drills/generators.h"

namespace tolvan {

namespace {
// Never returns: it always throws std::logic_error with the stage number in its message, so a
// caller that catches it can tell which generator was reached, and the QuestionSet passed to that
// generator is left exactly as it was.
[[noreturn]] void pending(int stage) {
    throw std::logic_error("decimal stage " + std::to_string(stage) + " is not built yet");
}
}  // namespace

// Each of these matches the call a drill makes, generator(set, requested stage, random source),
// but leaves all three parameters unnamed and unused and throws through pending with its own fixed
// number rather than the stage argument. When DrillModel::generateQuestion reaches one, the
// exception leaves advance or timeUp after QuestionIndex has already been moved on.
void GenerateStage21(QuestionSet&, int, Random&) { pending(21); }
void GenerateStage22(QuestionSet&, int, Random&) { pending(22); }
void GenerateStage24(QuestionSet&, int, Random&) { pending(24); }
void GenerateStage25(QuestionSet&, int, Random&) { pending(25); }
void GenerateStage26(QuestionSet&, int, Random&) { pending(26); }
void GenerateStage27(QuestionSet&, int, Random&) { pending(27); }
void GenerateStage28(QuestionSet&, int, Random&) { pending(28); }
void GenerateStage29(QuestionSet&, int, Random&) { pending(29); }
void GenerateStage30(QuestionSet&, int, Random&) { pending(30); }
void GenerateStage31(QuestionSet&, int, Random&) { pending(31); }
void GenerateStage33(QuestionSet&, int, Random&) { pending(33); }
void GenerateStage34(QuestionSet&, int, Random&) { pending(34); }
void GenerateStage35(QuestionSet&, int, Random&) { pending(35); }
void GenerateStage37(QuestionSet&, int, Random&) { pending(37); }
void GenerateStage38(QuestionSet&, int, Random&) { pending(38); }
void GenerateStage39(QuestionSet&, int, Random&) { pending(39); }
void GenerateStage40(QuestionSet&, int, Random&) { pending(40); }
void GenerateStage41(QuestionSet&, int, Random&) { pending(41); }
void GenerateStage42(QuestionSet&, int, Random&) { pending(42); }
void GenerateStage44(QuestionSet&, int, Random&) { pending(44); }
void GenerateStage45(QuestionSet&, int, Random&) { pending(45); }
void GenerateStage46(QuestionSet&, int, Random&) { pending(46); }
void GenerateStage47(QuestionSet&, int, Random&) { pending(47); }
void GenerateStage48(QuestionSet&, int, Random&) { pending(48); }
void GenerateStage49(QuestionSet&, int, Random&) { pending(49); }
void GenerateStage50(QuestionSet&, int, Random&) { pending(50); }
void GenerateStage51(QuestionSet&, int, Random&) { pending(51); }
void GenerateStage52(QuestionSet&, int, Random&) { pending(52); }

}  // namespace tolvan
