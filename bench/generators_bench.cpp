// Whole sets of ten questions per stage, as a drill screen makes them, with
// the mean number of random draws an accepted question took.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "core/state/stage_table.h"
#include "drills/generators/generate_question.h"
#include "drills/generators/generators.h"
#include "core/state/question_set.h"
#include "drills/generators/random_sources.h"

namespace {

using namespace tolvan;

// Upper bounds are checked in order, so stage 30 passes 25 and stops at 36, decimal
// multiplication; anything above 78 is percentages.
const char* family(int stage) {
    if (stage <= 4) return "integer addition";
    if (stage <= 10) return "integer multiplication";
    if (stage <= 20) return "integer division";
    if (stage <= 25) return "decimal point, addition";
    if (stage <= 36) return "decimal multiplication";
    if (stage <= 43) return "decimal and integer division";
    if (stage <= 53) return "decimal division";
    if (stage <= 58) return "lcm and gcd";
    if (stage <= 78) return "fractions";
    return "percentages";
}

void BM_SetOfTen(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    // The seed depends on the stage, so each stage draws its own reproducible sequence; the
    // counting wrapper tallies every draw across all iterations.
    SeededRandom seeded(20240601u + static_cast<unsigned>(stage));
    CountingRandom random(seeded);
    QuestionSet set;
    std::uint64_t questions = 0;
    for (auto _ : state) {
        ResetQuestionSet(set);
        for (int i = 1; i <= kQuestionsPerSet; ++i) {
            set.QuestionIndex = static_cast<std::int16_t>(i);
            GenerateQuestionOfAnyStage(set, stage, random);
        }
        benchmark::DoNotOptimize(set);
        questions += kQuestionsPerSet;
    }
    // Total draws divided by all questions made, over every iteration of the timed loop.
    state.counters["draws_per_question"] = static_cast<double>(random.count()) / static_cast<double>(questions);
    state.SetLabel(family(stage));
}

// Makes one question of the stage as a probe; a stage whose generator throws std::logic_error is
// left out of the run.
bool built(int stage) {
    SeededRandom random(1);
    QuestionSet set;
    set.QuestionIndex = 1;
    try {
        GenerateQuestionOfAnyStage(set, stage, random);
    } catch (const std::logic_error&) {
        return false;  // a stand-in until the family lands
    }
    return true;
}

// Registers during static initialisation, one benchmark for each stage from 1 to kStageCount that
// passed the probe.
const bool registered = [] {
    for (int stage = 1; stage <= kStageCount; ++stage)
        if (built(stage))
            benchmark::RegisterBenchmark(("SetOfTen/stage:" + std::to_string(stage)).c_str(), BM_SetOfTen)
                ->Arg(stage)
                ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
