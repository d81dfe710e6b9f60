/*
 * Picks and runs the generator for each integer or decimal stage, 1 to 58, from a table built at
 * compile time. A mixed stage holds a list of single stages. GenerateQuestion first checks the
 * stage and the question index, then draws one of the listed stages with equal chance, records it
 * as the question's stage and calls its generator. GenerateQuestionOfAnyStage sends fraction and
 * percentage stages to their own generators and every other stage to GenerateQuestion.
 */
#include "drills/generate_question.h"

#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "core/stage_table.h"
#include "drills/generator_support.h"
#include "drills/generators.h"

namespace tolvan {

namespace {

// The table has one slot more than this, so it is indexed by the stage number itself; slot 0 stays
// empty.
constexpr int kLastSeishouStage = kFirstFractionStage - 1;

struct StageEntry {
    // A single stage sets only generate. A mixed stage leaves it null and fills picks, which name
    // only single stages, so one lookup after the draw always reaches a generator.
    StageGenerator generate = nullptr;
    // Mixed stages: the stages to pick from, each with equal chance.
    std::array<std::int16_t, 9> picks{};
    // A value above zero marks a mixed stage. Stage 53 lists nine stages and so fills picks
    // completely.
    int pickCount = 0;
};

constexpr StageEntry single(StageGenerator g) { return StageEntry{g, {}, 0}; }

constexpr StageEntry mixed(std::initializer_list<std::int16_t> stages) {
    StageEntry e;
    // A list longer than nine entries would write past picks, which stops the constant evaluation.
    for (std::int16_t s : stages) e.picks[e.pickCount++] = s;
    return e;
}

constexpr std::array<StageEntry, kLastSeishouStage + 1> makeTable() {
    std::array<StageEntry, kLastSeishouStage + 1> t{};
    // Integer addition and subtraction.
    t[1] = single(GenerateStage1);
    t[2] = single(GenerateStage2);
    t[3] = single(GenerateStage3);
    t[4] = mixed({1, 2, 3});
    // Integer multiplication.
    t[5] = single(GenerateStage5);
    t[6] = single(GenerateStage6);
    t[7] = single(GenerateStage7);
    t[8] = single(GenerateStage8);
    t[9] = single(GenerateStage9);
    t[10] = mixed({5, 6, 7, 8, 9});
    // Integer division.
    t[11] = single(GenerateStage11);
    t[12] = single(GenerateStage12);
    t[13] = single(GenerateStage13);
    t[14] = single(GenerateStage14);
    t[15] = single(GenerateStage15);
    t[16] = single(GenerateStage16);
    t[17] = single(GenerateStage17);
    t[18] = single(GenerateStage18);
    t[19] = mixed({11, 12, 13, 14});
    t[20] = mixed({15, 16, 17, 18});

    // ---- Decimal stages (their generators live in their own files) ----
    t[21] = single(GenerateStage21);
    t[22] = single(GenerateStage22);
    t[23] = mixed({21, 22});
    t[24] = single(GenerateStage24);
    t[25] = single(GenerateStage25);
    t[26] = single(GenerateStage26);
    t[27] = single(GenerateStage27);
    t[28] = single(GenerateStage28);
    t[29] = single(GenerateStage29);
    t[30] = single(GenerateStage30);
    t[31] = single(GenerateStage31);
    t[32] = mixed({26, 27, 28, 29, 30, 31});
    t[33] = single(GenerateStage33);
    t[34] = single(GenerateStage34);
    t[35] = single(GenerateStage35);
    t[36] = mixed({33, 34, 35});
    t[37] = single(GenerateStage37);
    t[38] = single(GenerateStage38);
    t[39] = single(GenerateStage39);
    t[40] = single(GenerateStage40);
    t[41] = single(GenerateStage41);
    t[42] = single(GenerateStage42);
    t[43] = mixed({37, 38, 39, 40, 41, 42});
    t[44] = single(GenerateStage44);
    t[45] = single(GenerateStage45);
    t[46] = single(GenerateStage46);
    t[47] = single(GenerateStage47);
    t[48] = single(GenerateStage48);
    t[49] = single(GenerateStage49);
    t[50] = single(GenerateStage50);
    t[51] = single(GenerateStage51);
    t[52] = single(GenerateStage52);
    t[53] = mixed({44, 45, 46, 47, 48, 49, 50, 51, 52});
    // ---- end of the decimal stages ----

    // Least common multiple and greatest common divisor.
    t[54] = single(GenerateStage54);
    t[55] = single(GenerateStage55);
    t[56] = single(GenerateStage56);
    t[57] = single(GenerateStage57);
    t[58] = mixed({54, 55, 56, 57});
    return t;
}

// The table is built during compilation, so an error in it fails the build.
constexpr auto kStages = makeTable();

}  // namespace

bool IsMixedStage(int stage) {
    // The range is checked before indexing; slot 0 has pickCount 0, so it never counts as mixed.
    return stage >= 1 && stage <= kLastSeishouStage && kStages[stage].pickCount > 0;
}

void GenerateQuestion(QuestionSet& set, int stage, Random& random) {
    // Fraction, percentage and unknown stages are all rejected here.
    if (const StageFacts* facts = FindStage(stage); !facts || facts->drill != Screen::IntegerDrill)
        throw std::out_of_range("no integer or decimal stage " + std::to_string(stage));
    const int i = set.QuestionIndex;
    // QuestionIndex counts from 1.
    if (i < 1 || i > kQuestionsPerSet) throw std::out_of_range("question index " + std::to_string(i));

    // A generator may replace this default instruction with its own.
    AssignText(set.ExplanationText[i], kInstructionCalculate);
    const StageEntry* entry = &kStages[stage];
    if (entry->pickCount > 0) {
        // Stage 36 lists {33, 34, 35}: a draw of 2 selects picks[1] = 34. The question then
        // records 34, not 36.
        stage = entry->picks[RandomInt(random, 1, entry->pickCount) - 1];
        entry = &kStages[stage];
    }
    set.QuestionStage[i] = static_cast<std::int16_t>(stage);
    entry->generate(set, i, random);
}

void GenerateQuestionOfAnyStage(QuestionSet& set, int stage, Random& random) {
    // GenerateQuestion throws for any stage that belongs to no drill.
    switch (StageOf(stage).drill) {
    case Screen::FractionDrill: GenerateFractionQuestion(set, stage, random); break;
    case Screen::PercentageDrill: GeneratePercentageQuestion(set, stage, random); break;
    default: GenerateQuestion(set, stage, random); break;
    }
}

}  // namespace tolvan
