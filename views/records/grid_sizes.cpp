/*
 * Splits a records grid's width in twips among its columns by shares in hundredths, and its height
 * into equal rows. In each column set one column is sized from the rest of the width rather than
 * from a share of its own.
 */
#include "views/records/grid_sizes.h"

namespace tolvan {

namespace {

template <std::size_t N>
std::array<int, N> EqualRows(int h) {
    // Every row gets the same rounded height, so the rows' sum can differ from h:
    // DividedEvenly(100, 8) gives 12, since the rest of 4 is exactly half and 12 is even, and
    // eight rows take 96.
    std::array<int, N> heights{};
    heights.fill(DividedEvenly(h, static_cast<int>(N)));
    return heights;
}

}  // namespace

std::array<int, kOverviewColumns> OverviewColumnWidths(int w) {
    // The fourth column is w less 66 hundredths of it: for w = 9375 that is 9375 − 6187 = 3188.
    return {Share(w, 15), Share(w, 10), Share(w, 6), w - Share(w, 66),
            Share(w, 10), Share(w, 6),  Share(w, 12), Share(w, 6)};
}

std::array<int, kOverviewRows> OverviewRowHeights(int h) { return EqualRows<kOverviewRows>(h); }

std::array<int, kRecordListColumns> RecordListColumnWidths(int w) {
    return {Share(w, 5), w - Share(w, 59), Share(w, 20), Share(w, 7), Share(w, 9), Share(w, 5), Share(w, 7),
            Share(w, 5)};
}

std::array<int, kRecordListRows> RecordListRowHeights(int h) { return EqualRows<kRecordListRows>(h); }

std::array<int, kClassRecordsColumns> ClassRecordsColumnWidths(int w) {
    // 名前, フォルダ, 現在地, 周回数, 試験回数, 試験合格, 練習回数, 平均点,
    // 最後に勉強した日, 苦手な分野, 備考
    std::array<int, kClassRecordsColumns> widths = {Share(w, 11), Share(w, 10), Share(w, 14), Share(w, 5),
                                                    Share(w, 5),  Share(w, 5), Share(w, 5),  Share(w, 5),
                                                    Share(w, 9),  Share(w, 17), 0};
    // The last column takes what the rounded shares leave, so the widths add up to w exactly: for
    // w = 9375 the ten shares add to 8056 and the last column gets 1319.
    int used = 0;
    for (int width : widths) used += width;
    widths.back() = w - used;
    return widths;
}

std::array<int, kClassRecordsRows> ClassRecordsRowHeights(int h) { return EqualRows<kClassRecordsRows>(h); }

}  // namespace tolvan
