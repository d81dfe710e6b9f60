/*
 * Draws proper fractions in lowest terms from the table, rejecting any above a limit, and strips
 * the listed prime factors from an answer's numerator and denominator.
 */
#include "drills/generators/fractions/reduced_fractions.h"

#include <stdexcept>

#include "drills/generators/generator_support.h"

namespace tolvan {

ReducedFraction DrawReducedFraction(Random& random, int largestDenominator, int limitInTenths) {
    if (largestDenominator < kSmallestTableDenominator || largestDenominator > kLargestTableDenominator)
        throw std::out_of_range("no table row for that largest denominator");
    // The smallest fraction on offer is 1/largestDenominator; a limit below
    // it would keep the loop below drawing for ever.
    if (limitInTenths * largestDenominator < 10) throw std::out_of_range("no table fraction is that small");
    for (;;) {
        int d = RandomInt(random, kSmallestTableDenominator, largestDenominator);
        const ReducedFractionRow& row = ReducedFractionTable[d];
        int n = row.numerators[RandomInt(random, 1, row.count) - 1];
        // Compared crosswise to avoid division: with limit 5, 3/8 passes since 30 ≤ 40, while 5/8
        // fails and is drawn again.
        if (10 * n <= limitInTenths * d) return {n, d};
    }
}

void ReduceByReductionPrimes(std::int64_t& numerator, std::int64_t& denominator) {
    for (int p : ReductionPrimes) {
        // Each prime is retried until it stops dividing both, so 12/36 becomes 3/9 under 2, then
        // 1/3 under 3.
        while (numerator % p == 0 && denominator % p == 0) {
            numerator /= p;
            denominator /= p;
        }
    }
}

}  // namespace tolvan
