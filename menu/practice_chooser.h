#pragma once
// The practice chooser: every position of the tour on seven pages of
// thirteen rows, each with the stage studied there and its city. Pressing a
// row's stage opens that stage's drill for practice.

#include <array>
#include <string>

#include "core/screen_kit/screen_model.h"
#include "records/practice_advice.h"
#include "printouts/worksheets/worksheet_output.h"

namespace tolvan {

// "苦手な問題" opens the practice of the stage the pupil finds hardest; each
// row carries the mark of its stage from the pupil's results.
inline constexpr const char* kWeakestCaption = "苦手な問題";
inline constexpr const char* kMarksUnread = "成績が読めないので、印はありません。";

// Print mode: "プリント" turns it on, and the next stage button prints that
// stage's worksheet (or saves it as a PDF) instead of opening its drill.
inline constexpr const char* kChooserSubtitle = "練習する問題の、種類を選ぼう。";
inline constexpr const char* kChooserPrintSubtitle = "プリントする問題の、種類を選ぼう。";
inline constexpr const char* kPrintCaption = "プリント";
inline constexpr const char* kPrintOffCaption = "プリントをやめる";
inline constexpr const char* kPrintQuestion = "PDFに保存しますか？（いいえ：印刷する）";

inline constexpr int kChooserRows = 13;    // rows a page
inline constexpr int kChooserPages = 7;    // the last page holds positions 79..86

// One row: lblMondai, cmdMondai and lbl_City of the same index.
struct ChooserRow {
    bool visible = true;
    std::string position;   // the tour position, as a number
    std::string stageName;  // the caption of the stage button
    bool stageEnabled = true;   // false for an order record that names no stage
    std::string city;       // the city's name as stored
    std::string mark;       // lblMark: "◎", "△" or nothing
    std::string markMeaning;   // the mark in words, for a screen reader
    friend bool operator==(const ChooserRow&, const ChooserRow&) = default;
};

struct PracticeChooserView {
    int page = 1;
    std::array<ChooserRow, kChooserRows> rows{};
    ControlFlags previous{false, false};   // cmdPrev "前のページ"
    ControlFlags next{};                   // cmdNext "次のページ"
    std::string legend = kMarkLegend;      // lblMarkLegend: what the marks mean
    // Print mode, and what it changes: lblSubTitle, and cmdPrint's caption
    // and pressed look. cmdPrint shows only where worksheets can be made.
    bool printMode = false;
    std::string subtitle = kChooserSubtitle;
    std::string printCaption = kPrintCaption;
    ControlFlags print{false, false};
};

class PracticeChooserModel : public ScreenModelOf<PracticeChooserView> {
public:
    // Opens at page 1. With `worksheets` it offers "プリント".
    PracticeChooserModel(ProgramState& state, ScreenServices& services, WorksheetOutput* worksheets = nullptr);

    // Reads the current player's results for the marks. A file error is
    // shown, naming the file; the chooser then works without marks.
    void open();

    void pressNextPage();       // "次のページ"
    void pressPreviousPage();   // "前のページ"
    // The stage button of a row (0..12): the drill of the stage studied at
    // that row's position, for practice.
    void pressStage(int row);
    void pressBack();           // "戻る": the main menu
    // "苦手な問題": the drill of the stage the pupil most needs (see
    // RecommendedStage), for practice; in print mode its worksheet.
    void pressWeakest();
    // "プリント" / "プリントをやめる": print mode on or off. In print mode
    // a stage button asks "PDFに保存しますか？（いいえ：印刷する）": はい asks
    // where to save the PDF, いいえ opens the print dialog. Either way the
    // chooser is back in its ordinary mode afterwards.
    void pressPrint();
    // The window's close control: as "戻る".
    void closeWindow() { pressBack(); }

    // The tour position shown in a row of a page (1..86), or 0 for a row
    // the page does not show.
    static int PositionAt(int page, int row);

private:
    void showPage(int page);
    void setPrintMode(bool on);
    void printStage(int stage);
    void chooseStage(int stage);

    WorksheetOutput* worksheets_;
    PracticeAdvice advice_;
};

}  // namespace tolvan
