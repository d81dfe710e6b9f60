// The stage catalogue row by row against the rules it was first computed
// from: families by ranges of stages, screens and papers by family, the
// point-moving stages without paper, and the thirteen review cities.
#include <gtest/gtest.h>

#include <set>

#include "core/state/stage_table.h"

namespace tolvan {
namespace {

StageFamily FamilyByRange(int stage) {
    if (stage <= 4) return StageFamily::IntegerAddition;
    if (stage <= 10) return StageFamily::IntegerMultiplication;
    if (stage <= 20) return StageFamily::IntegerDivision;
    if (stage <= 25) return StageFamily::DecimalPointAddition;
    if (stage <= 36) return StageFamily::DecimalMultiplication;
    if (stage <= 43) return StageFamily::DecimalIntegerDivision;
    if (stage <= 53) return StageFamily::DecimalDivision;
    if (stage <= 58) return StageFamily::LcmGcd;
    if (stage <= 78) return StageFamily::Fraction;
    return StageFamily::Percentage;
}

struct Computed {
    StageFamily family;
    Screen drill = Screen::IntegerDrill;
    Screen grading = Screen::Grading;
    PaperKind paper = PaperKind::None;
    bool calculator = false;
    bool reviewCity = false;
};

Computed ComputedFacts(int stage) {
    Computed f{FamilyByRange(stage)};
    switch (f.family) {
    case StageFamily::Fraction:
        f.drill = Screen::FractionDrill;
        f.grading = Screen::FractionGrading;
        f.paper = PaperKind::Fraction;
        break;
    case StageFamily::Percentage:
        f.drill = Screen::PercentageDrill;
        f.calculator = true;
        break;
    case StageFamily::LcmGcd:
        f.calculator = true;
        break;
    case StageFamily::IntegerDivision:
    case StageFamily::DecimalIntegerDivision:
    case StageFamily::DecimalDivision:
        f.paper = PaperKind::LongDivision;
        break;
    default:
        f.paper = PaperKind::Column;
        break;
    }
    if (stage >= 21 && stage <= 23) f.paper = PaperKind::None;
    const std::set<int> reviewCities = {4, 10, 19, 20, 32, 36, 43, 53, 58, 66, 73, 78, 86};
    f.reviewCity = reviewCities.count(stage) > 0;
    return f;
}

// The review mixes as the generators first picked them: lists for the
// integer and decimal stages, runs of consecutive stages for the fraction
// and percentage reviews.
std::vector<int> ComputedMix(int stage) {
    switch (stage) {
    case 4: return {1, 2, 3};
    case 10: return {5, 6, 7, 8, 9};
    case 19: return {11, 12, 13, 14};
    case 20: return {15, 16, 17, 18};
    case 23: return {21, 22};
    case 32: return {26, 27, 28, 29, 30, 31};
    case 36: return {33, 34, 35};
    case 43: return {37, 38, 39, 40, 41, 42};
    case 53: return {44, 45, 46, 47, 48, 49, 50, 51, 52};
    case 58: return {54, 55, 56, 57};
    case 66: return {60, 61, 62, 63, 64, 65};
    case 73: return {67, 68, 69, 70, 71, 72};
    case 78: return {74, 75, 76, 77};
    case 86: return {79, 80, 81, 82, 83, 84, 85};
    default: return {};
    }
}

TEST(StageCatalogue, EveryRowHoldsWhatTheRulesComputed) {
    for (int s = 1; s <= kStageCount; ++s) {
        SCOPED_TRACE(s);
        const StageFacts& row = StageOf(s);
        const Computed want = ComputedFacts(s);
        EXPECT_EQ(row.stage, s);
        EXPECT_EQ(row.family, want.family);
        EXPECT_EQ(row.drill, want.drill);
        EXPECT_EQ(row.grading, want.grading);
        EXPECT_EQ(row.paper, want.paper);
        EXPECT_EQ(row.calculator, want.calculator);
        EXPECT_EQ(row.reviewCity, want.reviewCity);
        EXPECT_EQ(std::vector<int>(row.mix.begin(), row.mix.end()), ComputedMix(s));
    }
}

TEST(StageCatalogue, MixesPickGeneratedStagesOfTheirOwnDrill) {
    std::set<GeneratorKey> used;
    for (int s = 1; s <= kStageCount; ++s) {
        SCOPED_TRACE(s);
        const StageFacts& row = StageOf(s);
        // A stage has its own generator or a mix, never both.
        EXPECT_EQ(row.generator == GeneratorKey::Mix, !row.mix.empty());
        for (int pick : row.mix) {
            const StageFacts& picked = StageOf(pick);
            EXPECT_NE(picked.generator, GeneratorKey::Mix) << pick;
            EXPECT_EQ(picked.drill, row.drill) << pick;
            EXPECT_LT(pick, s);
        }
        if (row.generator != GeneratorKey::Mix) {
            // No two stages share a generator: each draws its own kind of question.
            EXPECT_TRUE(used.insert(row.generator).second);
        }
    }
    EXPECT_EQ(used.size(), static_cast<std::size_t>(GeneratorKey::Count) - 1);
}

}  // namespace
}  // namespace tolvan
