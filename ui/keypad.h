#pragma once
// Where a digit stands on the program's keypads, the drills' and the
// papers' alike: 7 8 9 on the top row, 4 5 6, 1 2 3, and 0 under the 1.

namespace tolvan {

struct KeypadCell {
    int column;   // 0..2 from the left
    int row;      // 0..3 from the top
};

constexpr KeypadCell DigitKeyCell(int digit) {
    if (digit == 0) return {0, 3};
    return {(digit - 1) % 3, 2 - (digit - 1) / 3};
}

}  // namespace tolvan
