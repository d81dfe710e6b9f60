#pragma once
// A player's record list: the results of the current player's result file,
// ten to a page, with "前のページ" and "次のページ". A page that holds ten
// results is never taken for the last one, even when the file ends with
// it: the page after it is empty and is the last. "グラフ" opens the
// player's progress chart, which comes back to the same page.

#include <array>
#include <string>

#include "core/screen_kit/screen_model.h"
#include "records/result_file.h"

namespace tolvan {

inline constexpr int kRecordListRows = 11;   // a heading row and ten results
inline constexpr int kRecordListColumns = 8;

struct RecordListView {
    std::string name;   // lblName: "たろう の 成績表"
    // msgSeiseki: row 0 the headings, rows 1..10 the page; a line break is "\n".
    std::array<std::array<std::string, kRecordListColumns>, kRecordListRows> cells{};
    ControlFlags previous{false, true};   // cmdPrev "前のページ"
    ControlFlags next{false, true};       // cmdNext "次のページ"
};

class RecordListModel : public ScreenModelOf<RecordListView> {
public:
    // Opens at page `page` (from 1) of the current player's results.
    RecordListModel(ProgramState& state, ScreenServices& services, int page = 1);

    // Reads and shows the page; a file error ends the program.
    void open();
    void pressNext();       // cmdNext
    void pressPrevious();   // cmdPrev
    void pressChart();      // cmdGraph "グラフ"
    void pressCancel();     // cmdCancel "戻る": back to the overview
    void closeWindow();     // the window's close control: as "戻る"

    int page() const { return page_; }
    // Records read up to the end of the page shown.
    int recordsRead() const { return recordsRead_; }
    bool lastPage() const { return lastPage_; }

private:
    bool readPage();
    void showPage();

    int page_ = 1;
    int recordsRead_ = 0;
    bool lastPage_ = false;
    ResultPage buffer_{};
};

}  // namespace tolvan
