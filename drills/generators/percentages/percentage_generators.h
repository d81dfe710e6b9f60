#pragma once
// The percentage drill's question generators (stages 79 to 86): percent,
// decimals and the ratio units 割・歩 (分)・厘.
//
// A ratio is handled in thousandths t: t = 352 is 0.352, 35.2％ and
// 3割 5歩 2厘. The answer has up to three parts, CorrectRemainder,
// CorrectAnswer[1] and CorrectAnswer[2], each followed by its unit text
// AnswerUnit[1..3].
//
// The stage table names each stage's generator; generate_question.cpp turns
// the name into the call.

#include <string>

#include "core/state/interfaces.h"
#include "core/state/question_set.h"

namespace tolvan {

inline constexpr int kLastPercentageStage = 86;

// 割, 歩 and 厘 of a ratio in thousandths.
struct RatioUnits {
    int wari = 0;  // tenths
    int bu = 0;    // hundredths
    int rin = 0;   // thousandths
};
RatioUnits SplitRatio(int thousandths);

// Ratio texts of t (1 <= t <= 1000):
// the decimal form "0.352", the percent form "35.2％" and the 割・歩・厘 form
// " 3割  5歩  2厘" (歩 left out when 歩 and 厘 are both 0, 厘 when it is 0).
void AppendDecimalForm(std::string& out, int thousandths);
void AppendPercentForm(std::string& out, int thousandths);
void AppendBuaiForm(std::string& out, int thousandths);

enum class RatioForm { Percent, Buai };
enum class RatioDestination {
    QuestionText,  // appended to the question's text
    Answer,        // the answer parts and their units
};

// Writes the percent or the 割・歩・厘 form of t into question i: appended to
// QuestionText, or as the answer (percent: t / 10 with "％"; 割・歩・厘: the
// three digits with "割 ", "歩 ", "厘 ").
void WriteRatio(QuestionSet& set, int i, RatioForm form, RatioDestination destination, int thousandths);

// A base and a ratio that goes with it; the ratio in hundredths.
struct BaseAndRatio {
    int base = 0;
    int ratioHundredths = 0;
};

// Kind 1..4, each with equal chance.
int DrawRatioKind(Random& random);

// The base first, then the ratio:
// kind 1: 110..990 by 10 with 0.01..0.09; kind 2: 20..1000 by 20 with
// 0.05..1 by 0.05; kinds 3 and 4: 50..1000 by 50 with 0.02..1 by 0.02.
BaseAndRatio DrawBaseAndRatio(Random& random, int kind);

void GenerateToPercent(QuestionSet& set, int i, Random& random);    // 79
void GenerateToDecimal(QuestionSet& set, int i, Random& random);    // 80
void GenerateToBuai(QuestionSet& set, int i, Random& random);       // 81
// 82 (order 1: "P は B の ( ) %") and 83 (order 2: "B の ( ) % は P").
void GenerateFindRatio(QuestionSet& set, int i, Random& random, int order);
void GenerateFindPart(QuestionSet& set, int i, Random& random);     // 84
void GenerateFindBase(QuestionSet& set, int i, Random& random);     // 85

}  // namespace tolvan
