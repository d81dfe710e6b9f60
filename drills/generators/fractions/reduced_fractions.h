#pragma once
// The proper fractions in lowest terms that fraction questions are built
// from, and the reduction of an answer.

#include <array>
#include <cstdint>
#include <initializer_list>

#include "core/state/interfaces.h"

namespace tolvan {

inline constexpr int kSmallestTableDenominator = 2;
inline constexpr int kLargestTableDenominator = 30;
inline constexpr int kReducedFractionSlots = 28;

// One row of the table: its numerators in descending order, 0 in the unused
// slots; count is the number of numerators.
struct ReducedFractionRow {
    std::array<std::uint8_t, kReducedFractionSlots> numerators{};
    int count = 0;
};

// Rows indexed by denominator 2..30 (rows 0 and 1 are empty). The rows for
// 15 and 21 deliberately leave out some numerators prime to them.
struct ReducedFractionRows {
    std::array<ReducedFractionRow, kLargestTableDenominator + 1> rows{};

    constexpr const ReducedFractionRow& operator[](int denominator) const { return rows[denominator]; }
};

namespace reduced_fractions_detail {

// Fills a row from its numerators, listed largest first.
constexpr ReducedFractionRow listed(std::initializer_list<int> numerators) {
    ReducedFractionRow row;
    for (int n : numerators) row.numerators[row.count++] = static_cast<std::uint8_t>(n);
    return row;
}

// Every numerator from d - 1 down to 1 (d prime).
constexpr ReducedFractionRow all(int d) {
    ReducedFractionRow row;
    for (int n = d - 1; n >= 1; --n) row.numerators[row.count++] = static_cast<std::uint8_t>(n);
    return row;
}

constexpr ReducedFractionRows makeRows() {
    ReducedFractionRows t;
    t.rows[2] = listed({1});
    t.rows[3] = listed({2, 1});
    t.rows[4] = listed({3, 1});
    t.rows[5] = listed({4, 3, 2, 1});
    t.rows[6] = listed({5, 1});
    t.rows[7] = listed({6, 5, 4, 3, 2, 1});
    t.rows[8] = listed({7, 5, 3, 1});
    t.rows[9] = listed({8, 7, 5, 4, 2, 1});
    t.rows[10] = listed({9, 7, 3, 1});
    t.rows[11] = all(11);
    t.rows[12] = listed({11, 7, 5, 1});
    t.rows[13] = all(13);
    t.rows[14] = listed({13, 11, 9, 5, 3, 1});
    t.rows[15] = listed({14, 13, 11, 7, 1});
    t.rows[16] = listed({15, 13, 11, 9, 7, 5, 3, 1});
    t.rows[17] = all(17);
    t.rows[18] = listed({17, 13, 11, 7, 5, 1});
    t.rows[19] = all(19);
    t.rows[20] = listed({19, 17, 13, 11, 9, 7, 3, 1});
    t.rows[21] = listed({20, 19, 17, 13, 11, 5, 1});
    t.rows[22] = listed({21, 19, 17, 15, 13, 9, 7, 5, 3, 1});
    t.rows[23] = all(23);
    t.rows[24] = listed({23, 19, 17, 13, 11, 7, 5, 1});
    t.rows[25] = listed({24, 23, 22, 21, 19, 18, 17, 16, 14, 13, 12, 11, 9, 8, 7, 6, 4, 3, 2, 1});
    t.rows[26] = listed({25, 23, 21, 19, 17, 15, 11, 9, 7, 5, 3, 1});
    t.rows[27] = listed({26, 25, 23, 22, 20, 19, 17, 16, 14, 13, 11, 10, 8, 7, 5, 4, 2, 1});
    t.rows[28] = listed({27, 25, 23, 19, 17, 15, 13, 11, 9, 5, 3, 1});
    t.rows[29] = all(29);
    t.rows[30] = listed({29, 23, 19, 17, 13, 11, 7, 1});
    return t;
}

}  // namespace reduced_fractions_detail

inline constexpr ReducedFractionRows ReducedFractionTable = reduced_fractions_detail::makeRows();

// The primes an answer is divided by, in this order. 19 and 29 are not in
// the list: no accepted answer can keep them as a common factor, because its
// denominator would be too large to be accepted.
inline constexpr std::array<int, 8> ReductionPrimes = {2, 3, 5, 7, 11, 13, 17, 23};

struct ReducedFraction {
    int numerator = 0;
    int denominator = 0;
};

// A fraction of the table: a denominator 2..largestDenominator with equal
// chance, then one numerator of its row with equal chance; drawn again (a
// new denominator as well) while the fraction exceeds limitInTenths / 10.
ReducedFraction DrawReducedFraction(Random& random, int largestDenominator, int limitInTenths);

// Divides numerator and denominator by each of ReductionPrimes as long as
// it divides both.
void ReduceByReductionPrimes(std::int64_t& numerator, std::int64_t& denominator);

}  // namespace tolvan
