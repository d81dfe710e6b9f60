#include "core/state/stage_table.h"

#include <array>
#include <stdexcept>

namespace tolvan {
namespace {

constexpr std::array<const char*, 86> kNames = {
    "桁の多い整数の足し算１",  // 1
    "桁の多い整数の足し算２",  // 2
    "桁の多い整数の引き算",  // 3
    "引き算と足し算の復習",  // 4
    "２桁をかける整数のかけ算",  // 5
    "３桁をかける整数のかけ算",  // 6
    "４桁をかける整数のかけ算",  // 7
    "終わりに０の付く数同士のかけ算１",  // 8
    "終わりに０の付く数同士のかけ算２",  // 9
    "かけ算の復習",  // 10
    "割り切れる整数のわり算",  // 11
    "余りのある整数のわり算１",  // 12
    "余りのある整数のわり算２",  // 13
    "余りのある整数のわり算３",  // 14
    "余りのある整数のわり算４",  // 15
    "余りのある整数のわり算５",  // 16
    "終わりに０の付く数同士のわり算１",  // 17
    "終わりに０の付く数同士のわり算２",  // 18
    "整数のわり算の復習１",  // 19
    "整数のわり算の復習２",  // 20
    "小数点の位置１",  // 21
    "小数点の位置２",  // 22
    "小数点の位置３",  // 23
    "小数の足し算と引き算１",  // 24
    "小数の足し算と引き算２",  // 25
    "小数と整数のかけ算１",  // 26
    "小数と整数のかけ算２",  // 27
    "小数と整数のかけ算３",  // 28
    "小数と整数のかけ算４",  // 29
    "小数と整数のかけ算５",  // 30
    "小数と整数のかけ算６",  // 31
    "小数と整数のかけ算の復習",  // 32
    "小数と小数のかけ算１",  // 33
    "小数と小数のかけ算２",  // 34
    "小数と小数のかけ算３",  // 35
    "小数と小数のかけ算の復習",  // 36
    "小数と整数のわり算１",  // 37
    "小数と整数のわり算２",  // 38
    "小数と整数のわり算３",  // 39
    "小数と整数のわり算４",  // 40
    "小数と整数のわり算５",  // 41
    "小数と整数のわり算６",  // 42
    "小数と整数のわり算の復習",  // 43
    "小数のわり算１",  // 44
    "小数のわり算２",  // 45
    "小数のわり算３",  // 46
    "余りのある小数のわり算１",  // 47
    "余りのある小数のわり算２",  // 48
    "余りのある小数のわり算３",  // 49
    "割り切れない小数のわり算１",  // 50
    "割り切れない小数のわり算２",  // 51
    "割り切れない小数のわり算３",  // 52
    "小数のわり算の復習",  // 53
    "最小公倍数を求める１",  // 54
    "最小公倍数を求める２",  // 55
    "２つの数の最大公約数を求める",  // 56
    "３つの数の最大公約数を求める",  // 57
    "最大公約数・最小公倍数の復習",  // 58
    "真分数の約分",  // 59
    "２つの真分数の足し算１",  // 60
    "２つの真分数の足し算２",  // 61
    "３つの真分数の足し算",  // 62
    "２つの帯分数の足し算１",  // 63
    "２つの帯分数の足し算２",  // 64
    "３つの帯分数の足し算",  // 65
    "分数の足し算復習",  // 66
    "２つの真分数の引き算１",  // 67
    "２つの真分数の引き算２",  // 68
    "３つの真分数の引き算",  // 69
    "２つの帯分数の引き算１",  // 70
    "２つの帯分数の引き算２",  // 71
    "３つの帯分数の引き算",  // 72
    "分数の引き算復習",  // 73
    "３つの真分数の足し引き混合算１",  // 74
    "３つの真分数の足し引き混合算２",  // 75
    "３つの帯分数の足し引き混合算１",  // 76
    "３つの帯分数の足し引き混合算２",  // 77
    "分数の足し算・引き算の復習",  // 78
    "百分率を求める",  // 79
    "小数を求める",  // 80
    "歩合を求める",  // 81
    "百分率、歩合を求める１",  // 82
    "百分率、歩合を求める２",  // 83
    "百分率、歩合から答えを求める１",  // 84
    "百分率、歩合から答えを求める２",  // 85
    "百分率、小数、歩合の復習",  // 86
};


using F = StageFamily;
using P = PaperKind;

constexpr StageFacts Facts(int stage) {
    StageFacts f;
    f.stage = stage;
    f.name = kNames[static_cast<std::size_t>(stage - 1)];
    if (stage <= 4) f.family = F::IntegerAddition;
    else if (stage <= 10) f.family = F::IntegerMultiplication;
    else if (stage <= 20) f.family = F::IntegerDivision;
    else if (stage <= 25) f.family = F::DecimalPointAddition;
    else if (stage <= 36) f.family = F::DecimalMultiplication;
    else if (stage <= 43) f.family = F::DecimalIntegerDivision;
    else if (stage <= 53) f.family = F::DecimalDivision;
    else if (stage <= 58) f.family = F::LcmGcd;
    else if (stage <= 78) f.family = F::Fraction;
    else f.family = F::Percentage;

    switch (f.family) {
    case F::Fraction:
        f.drill = Screen::FractionDrill;
        f.grading = Screen::FractionGrading;
        f.paper = P::Fraction;
        break;
    case F::Percentage:
        f.drill = Screen::PercentageDrill;
        f.calculator = true;
        break;
    case F::LcmGcd:
        // Multiples and divisors are worked with the calculator, not on paper.
        f.calculator = true;
        break;
    case F::IntegerDivision:
    case F::DecimalIntegerDivision:
    case F::DecimalDivision:
        f.paper = P::LongDivision;
        break;
    default:
        f.paper = P::Column;
        break;
    }
    // Moving the decimal point (21, 22, and 23 which mixes them) is not
    // worked on paper.
    if (stage >= 21 && stage <= 23) f.paper = P::None;

    switch (stage) {
    case 4: case 10: case 19: case 20: case 32: case 36: case 43:
    case 53: case 58: case 66: case 73: case 78: case 86:
        f.reviewCity = true;
        break;
    default:
        break;
    }
    return f;
}

constexpr std::array<StageFacts, kStageCount> MakeTable() {
    std::array<StageFacts, kStageCount> t{};
    for (int s = 1; s <= kStageCount; ++s) t[static_cast<std::size_t>(s - 1)] = Facts(s);
    return t;
}

constexpr std::array<StageFacts, kStageCount> kStages = MakeTable();

}  // namespace

const StageFacts* FindStage(int stage) {
    if (stage < 1 || stage > kStageCount) return nullptr;
    return &kStages[static_cast<std::size_t>(stage - 1)];
}

const StageFacts& StageOf(int stage) {
    if (const StageFacts* f = FindStage(stage)) return *f;
    throw std::out_of_range("no stage " + std::to_string(stage));
}

std::string StageName(int stage) {
    const StageFacts* f = FindStage(stage);
    return f ? f->name : std::string();
}

bool IsReviewStage(int stage) {
    const StageFacts* f = FindStage(stage);
    return f && f->reviewCity;
}

ScreenRequest DrillScreenRequest(const DrillRequest& request) {
    return ScreenRequest{StageOf(request.stage).drill, request, MapMode::Viewing};
}

Screen PaperScreen(PaperKind paper) {
    switch (paper) {
    case PaperKind::Column: return Screen::ColumnPaper;
    case PaperKind::LongDivision: return Screen::LongDivisionPaper;
    case PaperKind::Fraction: return Screen::FractionPaper;
    case PaperKind::None: break;
    }
    throw std::out_of_range("no paper");
}

}  // namespace tolvan
