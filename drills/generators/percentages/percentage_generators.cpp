// Percent, decimals and 割・歩・厘: stages 79 to 86.
#include "drills/generators/percentages/percentage_generators.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/state/decimal.h"
#include "drills/generators/generator_support.h"
#include "drills/generators/generators.h"

namespace tolvan {

namespace {

// Explanation lines stored per question: the first six name the conversion asked for, and the last
// three say what goes in the blank.
constexpr std::string_view kDecimalToPercent = " 小数を百分率に変換しなさい。";
constexpr std::string_view kBuaiToPercent = " 歩合を百分率に変換しなさい。";
constexpr std::string_view kPercentToDecimal = " 百分率を小数に変換しなさい。";
constexpr std::string_view kBuaiToDecimal = " 歩合を小数に変換しなさい。";
constexpr std::string_view kPercentToBuai = " 百分率を歩合に変換しなさい。";
constexpr std::string_view kDecimalToBuai = " 小数を歩合に変換しなさい。";
constexpr std::string_view kAnswerInPercent = " かっこの中を百分率で答えなさい。";
constexpr std::string_view kAnswerInBuai = " かっこの中を歩合で答えなさい。";
constexpr std::string_view kAnswerTheNumber = " かっこの中の数を答えなさい。";

// Unit texts stored in AnswerUnit; kUnitBun goes in the middle slot when the question's blanks
// read 割・分・厘, and kUnitBu goes there otherwise.
constexpr std::string_view kUnitPercent = "％";
constexpr std::string_view kUnitWari = "割 ";
constexpr std::string_view kUnitBu = "歩 ";
constexpr std::string_view kUnitBun = "分 ";  // 分 instead of 歩 where a blank asks for it
constexpr std::string_view kUnitRin = "厘 ";

// Both helpers read the same thousandths t at a different scale: t = 352 gives 0.352 from
// thousandthsValue and 35.2 from percentValue.
Decimal thousandthsValue(int t) { return Decimal::fromScaled(t, 3); }
Decimal percentValue(int t) { return Decimal::fromScaled(t, 1); }

// A number with one space before it, as question texts write numbers.
void appendSpaced(std::string& out, const Decimal& d) {
    out.push_back(' ');
    d.appendText(out);
}

// The three answer parts land in CorrectRemainder, CorrectAnswer[1] and CorrectAnswer[2], each
// with its unit in AnswerUnit[1..3]; every answer written here gets AnswerKind 3 and no remainder
// flag.
void writeAnswerParts(QuestionSet& set, int i, const Decimal& first, const Decimal& second, const Decimal& third,
                      std::string_view unit1, std::string_view unit2, std::string_view unit3) {
    set.CorrectRemainder[i] = first;
    set.CorrectAnswer[1][i] = second;
    set.CorrectAnswer[2][i] = third;
    set.AnswerUnit[1][i] = unit1;
    set.AnswerUnit[2][i] = unit2;
    set.AnswerUnit[3][i] = unit3;
    set.AnswerKind[i] = 3;
    set.HasRemainder[i] = false;
}

// A number answer without a unit.
void writePlainAnswer(QuestionSet& set, int i, const Decimal& answer) {
    // The second and third parts are zero and all three units are empty, so only the first part
    // carries the answer.
    writeAnswerParts(set, i, answer, 0, 0, {}, {}, {});
}

// For t = 352 this writes 3, 5 and 2 with 割, the given middle unit and 厘.
void writeUnitsAnswer(QuestionSet& set, int i, int t, std::string_view middleUnit) {
    RatioUnits u = SplitRatio(t);
    writeAnswerParts(set, i, u.wari, u.bu, u.rin, kUnitWari, middleUnit, kUnitRin);
}

// t for stages 79 to 81: 1..999 thousandths, never the previous question's.
int drawThousandths(const QuestionSet& set, Random& random) {
    // Draws again only when t equals PreviousOperand[1] read as thousandths, so two questions in a
    // row never share a value.
    for (;;) {
        int t = RandomInt(random, 1, 999);
        if (!(thousandthsValue(t) == set.PreviousOperand[1])) return t;
    }
}

// Base and ratio for stages 82 to 85: the kind is drawn once, base and
// ratio again while the base is the previous question's.
BaseAndRatio drawNewBase(const QuestionSet& set, Random& random) {
    // The kind is fixed before the loop, so a redraw keeps the first kind's ranges and changes
    // only base and ratio.
    int kind = DrawRatioKind(random);
    for (;;) {
        BaseAndRatio br = DrawBaseAndRatio(random, kind);
        if (!(Decimal(br.base) == set.PreviousOperand[1])) return br;
    }
}

// The part is base × ratio / 100, with the product taken in 64 bits: base 340 and ratio 35 give
// 11900, that is 119; base 230 and ratio 7 give 16.1.
Decimal partOf(const BaseAndRatio& br) { return Decimal::fromScaled(std::int64_t{br.ratioHundredths} * br.base, 2); }

// Hands RememberKeyValues the base and the part of the question just made; each generator of
// stages 82 to 85 calls this last.
void rememberBase(QuestionSet& set, const BaseAndRatio& br, const Decimal& part) {
    RememberKeyValues(set, {Decimal(br.base), part});
}

}  // namespace

// Splits t into its three decimal digits with integer division: t = 352 gives wari 3, bu (352 −
// 300) / 10 = 5 and rin 352 − 300 − 50 = 2; t = 1000 gives wari 10 with bu and rin 0.
RatioUnits SplitRatio(int t) {
    RatioUnits u;
    u.wari = t / 100;
    u.bu = (t - 100 * u.wari) / 10;
    u.rin = t - 100 * u.wari - 10 * u.bu;
    return u;
}

// Unlike the 割・歩・厘 form, this one is written with no leading space.
void AppendDecimalForm(std::string& out, int t) { thousandthsValue(t).appendText(out); }

void AppendPercentForm(std::string& out, int t) {
    percentValue(t).appendText(out);
    out.append(kUnitPercent);
}

// 割 is always written, even as 0: t = 52 gives " 0割  5歩  2厘". 歩 is written as 0 when only 厘 is
// nonzero: t = 302 gives " 3割  0歩  2厘". t = 300 gives " 3割 " alone.
void AppendBuaiForm(std::string& out, int t) {
    RatioUnits u = SplitRatio(t);
    appendSpaced(out, u.wari);
    out.append(kUnitWari);
    if (u.bu != 0 || u.rin != 0) {
        appendSpaced(out, u.bu);
        out.append(kUnitBu);
    }
    if (u.rin != 0) {
        appendSpaced(out, u.rin);
        out.append("厘");
    }
}

// With QuestionText as the destination the form is appended to whatever the text already holds.
// With Answer as the destination, percent is one part (t / 10 with ％) and 割・歩・厘 is three parts
// with 歩 in the middle.
void WriteRatio(QuestionSet& set, int i, RatioForm form, RatioDestination destination, int t) {
    if (destination == RatioDestination::QuestionText) {
        if (form == RatioForm::Percent)
            AppendPercentForm(set.QuestionText[i], t);
        else
            AppendBuaiForm(set.QuestionText[i], t);
        return;
    }
    if (form == RatioForm::Percent)
        writeAnswerParts(set, i, percentValue(t), 0, 0, kUnitPercent, {}, {});
    else
        writeUnitsAnswer(set, i, t, kUnitBu);
}

// The result selects the ranges in DrawBaseAndRatio. Kinds 3 and 4 share one range, so that range
// comes up half the time.
int DrawRatioKind(Random& random) { return RandomInt(random, 1, 4); }

// The base is drawn before the ratio, so one seed always gives the same pair. Any kind outside
// 1..4 throws before any draw.
BaseAndRatio DrawBaseAndRatio(Random& random, int kind) {
    BaseAndRatio br;
    switch (kind) {
    case 1:
        br.base = RandomInt(random, 11, 99) * 10;
        br.ratioHundredths = RandomInt(random, 1, 9);
        break;
    case 2:
        br.base = RandomInt(random, 1, 50) * 20;
        br.ratioHundredths = RandomInt(random, 1, 20) * 5;
        break;
    case 3:
    case 4:
        br.base = RandomInt(random, 1, 20) * 50;
        br.ratioHundredths = RandomInt(random, 1, 50) * 2;
        break;
    default:
        throw std::out_of_range("no base and ratio of kind " + std::to_string(kind));
    }
    return br;
}

// Draw order: t first, then one draw that chooses between the decimal and the 割・歩・厘 question. The
// answer is always percent. t is recorded as PreviousOperand[1] for the next question's repeat
// check.
void GenerateToPercent(QuestionSet& set, int i, Random& random) {
    int t = drawThousandths(set, random);
    std::string& text = set.QuestionText[i];
    text.clear();
    if (random.next() > 0.5) {
        AppendDecimalForm(text, t);
        set.ExplanationText[i] = kDecimalToPercent;
    } else {
        WriteRatio(set, i, RatioForm::Buai, RatioDestination::QuestionText, t);
        set.ExplanationText[i] = kBuaiToPercent;
    }
    WriteRatio(set, i, RatioForm::Percent, RatioDestination::Answer, t);
    set.PreviousOperand[1] = thousandthsValue(t);
}

// The question shows t as percent or as 割・歩・厘. The answer is the bare decimal t / 1000 with no
// unit.
void GenerateToDecimal(QuestionSet& set, int i, Random& random) {
    int t = drawThousandths(set, random);
    set.QuestionText[i].clear();
    if (random.next() > 0.5) {
        WriteRatio(set, i, RatioForm::Percent, RatioDestination::QuestionText, t);
        set.ExplanationText[i] = kPercentToDecimal;
    } else {
        WriteRatio(set, i, RatioForm::Buai, RatioDestination::QuestionText, t);
        set.ExplanationText[i] = kBuaiToDecimal;
    }
    writePlainAnswer(set, i, thousandthsValue(t));
    set.PreviousOperand[1] = thousandthsValue(t);
}

// The question shows t as percent or as a decimal. The answer is the three 割・歩・厘 parts with 歩 as
// the middle unit.
void GenerateToBuai(QuestionSet& set, int i, Random& random) {
    int t = drawThousandths(set, random);
    std::string& text = set.QuestionText[i];
    text.clear();
    if (random.next() > 0.5) {
        WriteRatio(set, i, RatioForm::Percent, RatioDestination::QuestionText, t);
        set.ExplanationText[i] = kPercentToBuai;
    } else {
        AppendDecimalForm(text, t);
        set.ExplanationText[i] = kDecimalToBuai;
    }
    WriteRatio(set, i, RatioForm::Buai, RatioDestination::Answer, t);
    set.PreviousOperand[1] = thousandthsValue(t);
}

// The order is checked before any draw, so a bad order uses up no random numbers. t = ratio × 10
// turns hundredths into thousandths: ratio 35 gives t 350, which answers 35％ or 3割 5分 0厘.
void GenerateFindRatio(QuestionSet& set, int i, Random& random, int order) {
    if (order != 1 && order != 2) throw std::out_of_range("no question order " + std::to_string(order));
    BaseAndRatio br = drawNewBase(set, random);
    const Decimal base = br.base;
    const Decimal part = partOf(br);
    const int t = br.ratioHundredths * 10;
    const bool askPercent = random.next() > 0.5;
    std::string& text = set.QuestionText[i];
    if (order == 1) {
        if (askPercent)
            AssignText(text, " ", part, "は ", base, "の(      )% ");
        else
            AssignText(text, " ", part, "は ", base, "の(  )割(  )分(  )厘");
    } else {
        if (askPercent)
            AssignText(text, " ", base, "の (      )% は ", part);
        else
            AssignText(text, " ", base, "の(  )割(  )分(  )厘は ", part);
    }
    if (askPercent) {
        WriteRatio(set, i, RatioForm::Percent, RatioDestination::Answer, t);
        set.ExplanationText[i] = kAnswerInPercent;
    } else {
        // The blanks in this question read 割・分・厘, so the middle unit is 分 and not the 歩 that
        // WriteRatio would write.
        writeUnitsAnswer(set, i, t, kUnitBun);
        set.ExplanationText[i] = kAnswerInBuai;
    }
    rememberBase(set, br, part);
}

// Draw order: base and ratio, then 1 or 2 to choose percent or 割・歩・厘 wording. Either way the part
// is the answer.
void GenerateFindPart(QuestionSet& set, int i, Random& random) {
    BaseAndRatio br = drawNewBase(set, random);
    const Decimal base = br.base;
    const Decimal part = partOf(br);
    const int t = br.ratioHundredths * 10;
    std::string& text = set.QuestionText[i];
    if (RandomInt(random, 1, 2) == 1) {
        AssignText(text, " ", base, "の ", percentValue(t), "％ は(      )");
    } else {
        AssignText(text, " ", base, "の");
        // The 割・歩・厘 form is appended straight after "の", with its own leading space.
        WriteRatio(set, i, RatioForm::Buai, RatioDestination::QuestionText, t);
        text.append("は(    )");
    }
    set.ExplanationText[i] = kAnswerTheNumber;
    writePlainAnswer(set, i, part);
    rememberBase(set, br, part);
}

// Built like GenerateFindPart, but the part is shown and the base is the answer.
void GenerateFindBase(QuestionSet& set, int i, Random& random) {
    BaseAndRatio br = drawNewBase(set, random);
    const Decimal base = br.base;
    const Decimal part = partOf(br);
    const int t = br.ratioHundredths * 10;
    std::string& text = set.QuestionText[i];
    if (RandomInt(random, 1, 2) == 1) {
        AssignText(text, " ", part, "は(      )の ", percentValue(t), "% ");
    } else {
        AssignText(text, " ", part, "は(      )の");
        WriteRatio(set, i, RatioForm::Buai, RatioDestination::QuestionText, t);
    }
    set.ExplanationText[i] = kAnswerTheNumber;
    writePlainAnswer(set, i, base);
    rememberBase(set, br, part);
}

}  // namespace tolvan
