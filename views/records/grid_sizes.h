#pragma once
// The records screens' grids: how each shares its size in twips among its
// columns and rows.

#include <array>

#include "records/class_records.h"
#include "records/record_list.h"
#include "records/records_overview.h"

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

std::array<int, kOverviewColumns> OverviewColumnWidths(int gridWidth);
std::array<int, kOverviewRows> OverviewRowHeights(int gridHeight);
std::array<int, kRecordListColumns> RecordListColumnWidths(int gridWidth);
std::array<int, kRecordListRows> RecordListRowHeights(int gridHeight);
std::array<int, kClassRecordsColumns> ClassRecordsColumnWidths(int gridWidth);
std::array<int, kClassRecordsRows> ClassRecordsRowHeights(int gridHeight);

}  // namespace tolvan
