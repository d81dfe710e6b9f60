// Sets of ten questions of each decimal stage (21-53), as a drill screen
// makes them, with the mean number of random draws per accepted question:
// the redraw loops' cost shows up there first.
#include <benchmark/benchmark.h>

#include <string>

#include "drills/generate_question.h"
#include "drills/question_set.h"
#include "drills/random_sources.h"

namespace {

using namespace tolvan;

void BM_DecimalSetOfTen(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    SeededRandom seeded(5000u + static_cast<unsigned>(stage));
    CountingRandom random(seeded);
    QuestionSet set;
    std::uint64_t questions = 0;
    for (auto _ : state) {
        ResetQuestionSet(set);
        for (int i = 1; i <= kQuestionsPerSet; ++i) {
            set.QuestionIndex = static_cast<std::int16_t>(i);
            GenerateQuestion(set, stage, random);
        }
        benchmark::DoNotOptimize(set);
        questions += kQuestionsPerSet;
    }
    state.counters["draws_per_question"] = static_cast<double>(random.count()) / static_cast<double>(questions);
}

const bool registered = [] {
    for (int stage = 21; stage <= 53; ++stage)
        benchmark::RegisterBenchmark(("DecimalSetOfTen/stage:" + std::to_string(stage)).c_str(), BM_DecimalSetOfTen)
            ->Arg(stage)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
