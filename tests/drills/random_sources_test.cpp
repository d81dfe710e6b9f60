// The random sources behind the generators and the integer draw built on them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "drills/generators/generator_support.h"
#include "drills/generators/random_sources.h"

namespace tolvan {
namespace {

TEST(RandomSources, SeededSourceRepeatsItsSequenceWithinZeroToOne) {
    // Two sources with the same seed must agree on every draw, each within [0, 1). The source
    // seeded 43 need differ only once in 10000 draws, so an occasional equal value does not fail
    // the test.
    SeededRandom a(42);
    SeededRandom b(42);
    SeededRandom c(43);
    bool differs = false;
    for (int n = 0; n < 10000; ++n) {
        double x = a.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        ASSERT_EQ(x, b.next());
        differs = differs || x != c.next();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomSources, ScriptedSourceReplaysInOrderAndRunsOut) {
    ScriptedRandom s({0.25, 0.5});
    EXPECT_EQ(s.next(), 0.25);
    EXPECT_EQ(s.next(), 0.5);
    // used() counts the values handed out, 2 here. A third call finds the script empty and throws
    // std::out_of_range.
    EXPECT_EQ(s.used(), 2u);
    EXPECT_THROW(s.next(), std::out_of_range);
}

TEST(RandomDraws, IntegerDrawCoversTheRangeAndNeverPassesIt) {
    struct Case {
        double r;
        int m, n, expected;
    };
    // The largest double below 1.0, the top of a source's range, where a draw must still land on
    // n.
    const double justBelowOne = std::nextafter(1.0, 0.0);
    // The cases match m + floor(r × (n − m + 1)). Example: for 0.0113 in 11..99 the span is 89,
    // and 0.0113 × 89 ≈ 1.006 gives 11 + 1 = 12.
    const Case cases[] = {
        {0.0, 11111, 99999, 11111},           {justBelowOne, 11111, 99999, 99999},
        {justBelowOne, 1, 1000000, 1000000},  {justBelowOne, 100000, 999999, 999999},
        {0.5, 1, 2, 2},                       {0.4999, 1, 2, 1},
        {0.999, 11, 99, 99},                  {0.0113, 11, 99, 12},
    };
    for (const auto& c : cases) {
        ScriptedRandom s({c.r});
        EXPECT_EQ(RandomInt(s, c.m, c.n), c.expected) << c.r << " in " << c.m << ".." << c.n;
    }
    // Each call reads one value: 0.5 gives false and 0.4999 gives true.
    ScriptedRandom half({0.5, 0.4999});
    EXPECT_FALSE(WithHalfChance(half));
    EXPECT_TRUE(WithHalfChance(half));
}

}  // namespace
}  // namespace tolvan
