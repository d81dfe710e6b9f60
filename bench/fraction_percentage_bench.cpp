// Whole sets of ten fraction and percentage questions per stage, as a drill
// screen makes them: one question set for the run, cleared before each set,
// the production random source. Reports the draws per accepted question.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "drills/generators.h"
#include "drills/question_set.h"
#include "drills/random_sources.h"

namespace tolvan {
namespace {

using Generate = void (*)(QuestionSet&, int, Random&);

Generate generatorFor(int stage) { return stage < 79 ? GenerateFractionQuestion : GeneratePercentageQuestion; }

void makeSet(QuestionSet& set, int stage, Random& random, Generate generate) {
    ResetQuestionSet(set);
    for (int i = 1; i <= kQuestionsPerSet; ++i) {
        set.QuestionIndex = static_cast<std::int16_t>(i);
        generate(set, stage, random);
    }
}

void BM_FractionPercentageSet(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    const Generate generate = generatorFor(stage);
    QuestionSet set;

    // Draws per accepted question, counted outside the timed loop.
    {
        SeededRandom seeded(stage);
        CountingRandom counting(seeded);
        constexpr int kSets = 2000;
        for (int n = 0; n < kSets; ++n) makeSet(set, stage, counting, generate);
        state.counters["draws_per_question"] =
            static_cast<double>(counting.count()) / (kSets * kQuestionsPerSet);
    }

    SeededRandom random(1000 + stage);
    for (auto _ : state) {
        makeSet(set, stage, random, generate);
        benchmark::DoNotOptimize(set.CorrectAnswer[1][kQuestionsPerSet]);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_FractionPercentageSet)->DenseRange(59, 86)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvan
