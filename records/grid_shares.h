#pragma once
// How the records screens share a grid's size among its columns and rows.

namespace tolvan {

// ⌊share · length⌋ for a share given in hundredths.
constexpr int Share(int length, int hundredths) { return length * hundredths / 100; }

// A length divided into `parts` equal parts, rounded to a whole number with
// halves to the even one.
constexpr int DividedEvenly(int length, int parts) {
    const int whole = length / parts;
    const int rest = length % parts;
    if (2 * rest > parts || (2 * rest == parts && whole % 2 != 0)) return whole + 1;
    return whole;
}

}  // namespace tolvan
