#pragma once
// The factor tables of the least-common-multiple and greatest-common-divisor
// questions, indexed from 1 like rows and columns: PrimeTable[row][column].

#include <array>

namespace tolvan {

inline constexpr int kFactorColumns = 8;

// Rows 1 to 5: one factor of a least-common-multiple operand per row.
inline constexpr std::array<std::array<int, kFactorColumns + 1>, 6> PrimeTable{{
    {},
    {0, 2, 3, 5, 7, 11, 13, 17, 23},
    {0, 2, 2, 2, 3, 3, 5, 5, 7},
    {0, 2, 2, 2, 2, 3, 3, 3, 5},
    {0, 2, 2, 2, 2, 3, 3, 3, 3},
    {0, 2, 2, 2, 2, 2, 2, 3, 3},
}};

// Rows 1 to 4: the factors of a greatest common divisor; row 1 also gives
// the two-number cofactors and row 4 the three-number ones.
inline constexpr std::array<std::array<int, kFactorColumns + 1>, 5> DivisorFactorTable{{
    {},
    {0, 2, 2, 2, 2, 3, 3, 3, 3},
    {0, 2, 2, 2, 3, 3, 3, 5, 5},
    {0, 2, 2, 2, 2, 3, 3, 5, 7},
    {0, 2, 2, 3, 5, 7, 11, 13, 17},
}};

}  // namespace tolvan
