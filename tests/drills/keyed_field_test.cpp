// The keying rules of an answer field, for the rule sets the drills use:
// the integer drill's (one point, a leading zero gives way, 9 or 7
// characters), the fraction drill's (digits only, a leading zero stays,
// 3 digits) and the percentage drill's later fields (any number of points).

#include <gtest/gtest.h>

#include <string>

#include "drills/keyed_field.h"

namespace tolvan {
namespace {

// One keying case: the rules, the keys pressed, the text expected and how many presses returned
// Added or Ignored. A press with any other result (such as Full) counts in neither, so
// "1234567890" into nine characters gives 9 added, 0 ignored and the tenth key uncounted.
struct FieldCase {
    const char* name;
    FieldRules rules;
    const char* keyed;     // "." is the point key
    const char* shown;
    int added;             // keys that added a character (and sounded)
    int ignored;           // keys ignored altogether
};

class KeyedFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(KeyedFieldTest, ShowsWhatTheRulesLetThrough) {
    const FieldCase& c = GetParam();
    KeyedField field(c.rules);
    int added = 0, ignored = 0;
    for (const char* k = c.keyed; *k; ++k) {
        // "." becomes kPointKey and every other character becomes its digit by subtracting '0', so
        // a case's keys may hold only digits and points.
        const KeyedField::Result r = field.press(*k == '.' ? kPointKey : *k - '0');
        added += r == KeyedField::Result::Added ? 1 : 0;
        ignored += r == KeyedField::Result::Ignored ? 1 : 0;
    }
    EXPECT_EQ(field.text(), c.shown);
    // The length must follow the text after every sequence, including when a lone zero is replaced
    // by the next digit.
    EXPECT_EQ(field.length(), static_cast<int>(field.text().size()));
    EXPECT_EQ(added, c.added);
    EXPECT_EQ(ignored, c.ignored);
}

// Only the length is given here. The cases below expect the remaining rules to take one point and
// let a lone leading zero give way.
constexpr FieldRules kAnswer{9};
constexpr FieldRules kFraction{3, false, true, false};
constexpr FieldRules kFreePoints{5, true, false, true};

INSTANTIATE_TEST_SUITE_P(Rules, KeyedFieldTest, ::testing::Values(
    FieldCase{"LeadingZeroGivesWay", kAnswer, "05", "5", 2, 0},
    FieldCase{"ZeroPointStays", kAnswer, "0.5", "0.5", 3, 0},
    FieldCase{"SecondPointIgnored", kAnswer, "1.2.3", "1.23", 4, 1},
    FieldCase{"FullFieldAddsNothing", kAnswer, "1234567890", "123456789", 9, 0},
    FieldCase{"FractionKeepsItsLeadingZero", kFraction, "05", "05", 2, 0},
    FieldCase{"FractionTakesNoPoint", kFraction, "1.2", "12", 2, 1},
    FieldCase{"FractionTakesThreeDigits", kFraction, "1234", "123", 3, 0},
    FieldCase{"EveryPointAppended", kFreePoints, "1..", "1..", 3, 0},
    FieldCase{"EachLoneZeroGivesWay", kFreePoints, "005", "5", 3, 0}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

// The press returns Full, yet the point is still recorded; clear must reset the point as well as
// the text.
TEST(KeyedField, APointKeyedIntoAFullFieldStillCounts) {
    KeyedField field(FieldRules{3});
    for (int k : {1, 2, 3}) field.press(k);
    EXPECT_EQ(field.press(kPointKey), KeyedField::Result::Full);
    EXPECT_TRUE(field.hasPoint());
    field.clear();
    EXPECT_FALSE(field.hasPoint());
    EXPECT_TRUE(field.empty());
}

// write sets the text directly, and settle reports whether it is kept. A written value that reads
// as zero ("0", "0.", "") is emptied and loses its point.
TEST(KeyedField, AWrittenValueIsTakenOverBySettling) {
    struct Case { const char* written; bool kept; const char* text; bool point; };
    const Case cases[] = {
        {"12.5", true, "12.5", true}, {"40", true, "40", false},
        {"0", false, "", false}, {"0.", false, "", false}, {"", false, "", false},
    };
    for (const Case& c : cases) {
        KeyedField field;
        field.write(c.written);
        EXPECT_EQ(field.settle(), c.kept) << c.written;
        EXPECT_EQ(field.text(), c.text) << c.written;
        EXPECT_EQ(field.length(), static_cast<int>(std::string(c.text).size())) << c.written;
        EXPECT_EQ(field.hasPoint(), c.point) << c.written;
    }
}

// Digits are read only up to a second point. A bare point reads as 0, "1.2.3" stops at 1.2, and
// leading zeros fall away ("007" is 7).
TEST(KeyedField, AFieldReadsUpToItsSecondPoint) {
    struct Case { const char* text; const char* value; };
    const Case cases[] = {{"", "0"}, {".", "0"}, {"..", "0"}, {"35.20", "35.2"}, {"5..", "5"},
                          {"1.2.3", "1.2"}, {".5.", "0.5"}, {"007", "7"}};
    for (const Case& c : cases) EXPECT_EQ(FieldValue(c.text), *Decimal::parse(c.value)) << c.text;
}

TEST(KeyedField, ValueAndSound) {
    KeyedField field;
    EXPECT_EQ(field.value(), Decimal(0));
    field.press(kPointKey);
    EXPECT_EQ(field.value(), Decimal(0));   // a lone point reads as 0
    field.press(5);
    // Scaled 5 with one decimal place is 0.5, the value of ".5".
    EXPECT_EQ(field.value(), Decimal::fromScaled(5, 1));
    // The point key plays "10.wav"; a digit key plays the file named after its digit.
    EXPECT_EQ(KeySound(kPointKey), "10.wav");
    EXPECT_EQ(KeySound(7), "7.wav");
}

}  // namespace
}  // namespace tolvan
