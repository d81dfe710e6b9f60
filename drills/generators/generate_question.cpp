#include "drills/generators/generate_question.h"

#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "core/state/stage_table.h"
#include "drills/generators/generator_support.h"
#include "drills/generators/generators.h"

namespace tolvan {

namespace {

constexpr int kLastIntegerDrillStage = kFirstFractionStage - 1;

struct StageEntry {
    StageGenerator generate = nullptr;
    // Mixed stages: the stages to pick from, each with equal chance.
    std::array<std::int16_t, 9> picks{};
    int pickCount = 0;
};

constexpr StageEntry single(StageGenerator g) { return StageEntry{g, {}, 0}; }

constexpr StageEntry mixed(std::initializer_list<std::int16_t> stages) {
    StageEntry e;
    for (std::int16_t s : stages) e.picks[e.pickCount++] = s;
    return e;
}

constexpr std::array<StageEntry, kLastIntegerDrillStage + 1> makeTable() {
    std::array<StageEntry, kLastIntegerDrillStage + 1> t{};
    // Integer addition and subtraction.
    t[1] = single(GenerateLongAddition1);
    t[2] = single(GenerateLongAddition2);
    t[3] = single(GenerateLongSubtraction);
    t[4] = mixed({1, 2, 3});
    // Integer multiplication.
    t[5] = single(GenerateMultiplyByTwoDigits);
    t[6] = single(GenerateMultiplyByThreeDigits);
    t[7] = single(GenerateMultiplyByFourDigits);
    t[8] = single(GenerateMultiplyTrailingZeros1);
    t[9] = single(GenerateMultiplyTrailingZeros2);
    t[10] = mixed({5, 6, 7, 8, 9});
    // Integer division.
    t[11] = single(GenerateExactDivision);
    t[12] = single(GenerateDivisionWithRemainder1);
    t[13] = single(GenerateDivisionWithRemainder2);
    t[14] = single(GenerateDivisionWithRemainder3);
    t[15] = single(GenerateDivisionWithRemainder4);
    t[16] = single(GenerateDivisionWithRemainder5);
    t[17] = single(GenerateDivideTrailingZeros1);
    t[18] = single(GenerateDivideTrailingZeros2);
    t[19] = mixed({11, 12, 13, 14});
    t[20] = mixed({15, 16, 17, 18});

    // ---- Decimal stages (their generators live in their own files) ----
    t[21] = single(GenerateMovePointTimesTenPowers);
    t[22] = single(GenerateMovePointOverTenPowers);
    t[23] = mixed({21, 22});
    t[24] = single(GenerateDecimalAddSubtract1);
    t[25] = single(GenerateDecimalAddSubtract2);
    t[26] = single(GenerateDecimalTimesOneDigit);
    t[27] = single(GenerateDecimalTimesTwoDigits);
    t[28] = single(GenerateDecimalTimesTrailingZeros);
    t[29] = single(GenerateWholeTimesOneDigitDecimal);
    t[30] = single(GenerateWholeTimesTwoDigitDecimal);
    t[31] = single(GenerateWholeTimesThreeDigitDecimal);
    t[32] = mixed({26, 27, 28, 29, 30, 31});
    t[33] = single(GenerateDecimalTimesDecimal1);
    t[34] = single(GenerateDecimalTimesDecimal2);
    t[35] = single(GenerateDecimalTimesDecimal3);
    t[36] = mixed({33, 34, 35});
    t[37] = single(GenerateDecimalDividedByWhole1);
    t[38] = single(GenerateDecimalDividedByWhole2);
    t[39] = single(GenerateDecimalDividedByWhole3);
    t[40] = single(GenerateWholeDividedByDecimal1);
    t[41] = single(GenerateWholeDividedByDecimal2);
    t[42] = single(GenerateWholeDividedByDecimal3);
    t[43] = mixed({37, 38, 39, 40, 41, 42});
    t[44] = single(GenerateExactDecimalDivision1);
    t[45] = single(GenerateExactDecimalDivision2);
    t[46] = single(GenerateExactDecimalDivision3);
    t[47] = single(GenerateDecimalDivisionWithRemainder1);
    t[48] = single(GenerateDecimalDivisionWithRemainder2);
    t[49] = single(GenerateDecimalDivisionWithRemainder3);
    t[50] = single(GenerateRoundedDecimalDivision1);
    t[51] = single(GenerateRoundedDecimalDivision2);
    t[52] = single(GenerateRoundedDecimalDivision3);
    t[53] = mixed({44, 45, 46, 47, 48, 49, 50, 51, 52});
    // ---- end of the decimal stages ----

    // Least common multiple and greatest common divisor.
    t[54] = single(GenerateLcmOfTwo1);
    t[55] = single(GenerateLcmOfTwo2);
    t[56] = single(GenerateGcdOfTwo);
    t[57] = single(GenerateGcdOfThree);
    t[58] = mixed({54, 55, 56, 57});
    return t;
}

constexpr auto kStages = makeTable();

}  // namespace

bool IsMixedStage(int stage) {
    return stage >= 1 && stage <= kLastIntegerDrillStage && kStages[stage].pickCount > 0;
}

void GenerateQuestion(QuestionSet& set, int stage, Random& random) {
    if (const StageFacts* facts = FindStage(stage); !facts || facts->drill != Screen::IntegerDrill)
        throw std::out_of_range("no integer or decimal stage " + std::to_string(stage));
    const int i = set.QuestionIndex;
    if (i < 1 || i > kQuestionsPerSet) throw std::out_of_range("question index " + std::to_string(i));

    AssignText(set.ExplanationText[i], kInstructionCalculate);
    const StageEntry* entry = &kStages[stage];
    if (entry->pickCount > 0) {
        stage = entry->picks[RandomInt(random, 1, entry->pickCount) - 1];
        entry = &kStages[stage];
    }
    set.QuestionStage[i] = static_cast<std::int16_t>(stage);
    entry->generate(set, i, random);
}

void GenerateQuestionOfAnyStage(QuestionSet& set, int stage, Random& random) {
    switch (StageOf(stage).drill) {
    case Screen::FractionDrill: GenerateFractionQuestion(set, stage, random); break;
    case Screen::PercentageDrill: GeneratePercentageQuestion(set, stage, random); break;
    default: GenerateQuestion(set, stage, random); break;
    }
}

}  // namespace tolvan
