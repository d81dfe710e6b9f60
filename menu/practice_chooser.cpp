/*
 * Lists every tour position with its stage, city and mark, seven pages of thirteen rows. A stage
 * button opens that stage's practice drill or, in print mode, makes its worksheet. The constructor
 * shows page 1 without marks. open() then reads the current player's results into advice_ and
 * redraws the page with the marks. Print mode is a flag in the view: setPrintMode changes the
 * subtitle and caption, and printStage turns it off again before asking anything.
 */
#include "menu/practice_chooser.h"

#include <algorithm>
#include <string>

#include "core/files/data_files.h"
#include "core/screen_kit/program_flow.h"
#include "core/files/file_records.h"
#include "core/state/stage_table.h"
#include "records/result_file.h"

namespace tolvan {

namespace {

constexpr const char* kSaveCaption = "プリントをPDFファイルに保存";
constexpr const char* kPdfFilter = "PDF (*.pdf)";
constexpr const char* kNotSaved = "PDFファイルは保存されませんでした。";
constexpr const char* kSaved = "プリントをPDFファイルに保存しました。\n";

}  // namespace

PracticeChooserModel::PracticeChooserModel(ProgramState& state, ScreenServices& services, WorksheetOutput* worksheets)
    : ScreenModelOf(state, services), worksheets_(worksheets) {
    // The print button's two flags are set only when a worksheet output was given; pressPrint and
    // chooseStage also check worksheets_, so without one print mode can never turn on.
    view_.print = {worksheets_ != nullptr, worksheets_ != nullptr};
    // advice_ is still default here, so the first page is drawn before any results are read;
    // open() redraws it with marks.
    showPage(1);
}

void PracticeChooserModel::pressPrint() {
    if (hasLeft() || !worksheets_) return;
    setPrintMode(!view_.printMode);
    changed();
}

void PracticeChooserModel::setPrintMode(bool on) {
    view_.printMode = on;
    view_.subtitle = on ? kChooserPrintSubtitle : kChooserSubtitle;
    view_.printCaption = on ? kPrintOffCaption : kPrintCaption;
}

void PracticeChooserModel::printStage(int stage) {
    // Back to the ordinary mode first: whatever the adult answers, the
    // next stage button opens a drill again.
    setPrintMode(false);
    WorksheetOrder order;
    order.stages = {stage};
    // Each worksheet is seeded from the current time, down to milliseconds, so two presses a
    // moment apart normally give different problems.
    order.count = DefaultWorksheetCount(1);
    const LocalDateTime now = services_.clock.now();
    order.seed = WorksheetSeedFromClock(now.hour, now.minute, now.second, now.millisecond);
    // A "no" answer prints straight away; only "yes" goes on to the save dialog.
    if (!ask(kPrintQuestion)) {
        worksheets_->print(order);
        changed();
        return;
    }
    const std::optional<std::string> path =
        services_.dialogs.chooseSaveFile(kSaveCaption, StageName(stage) + ".pdf", kPdfFilter);
    // A cancelled or empty save path ends quietly; print mode is already off.
    if (!path || path->empty()) {
        changed();
        return;
    }
    const std::string error = worksheets_->savePdf(order, *path);
    if (!error.empty()) {
        inform(error + "\n" + kNotSaved);
        return;
    }
    inform(kSaved + *path);
}

void PracticeChooserModel::open() {
    if (hasLeft()) return;
    const int slot = state_.CurrentPlayer;
    // Does nothing for a slot outside 1..registered players (capped at kMaxPlayers), leaving the
    // current advice_ and legend as they are.
    if (slot < 1 || slot > std::min<int>(state_.PlayerCount, kMaxPlayers)) return;
    advice_ = PracticeAdvice{};
    const FileOutcome outcome = ReadPracticeAdvice(state_, slot, advice_);
    if (!outcome.ok()) {
        // The marks only help; the pupil can still practise.
        advice_ = PracticeAdvice{};
        view_.legend = kMarksUnread;
        // The page is redrawn before the message box, so the rows already show no marks while it
        // is open.
        showPage(view_.page);
        // The file error as everywhere, but the program goes on.
        std::string message = SaveErrorMessage(outcome);
        const std::string ending = "\n処理を中止します。";
        // The usual file error ends by saying processing stops; that ending is cut because the
        // chooser keeps working.
        if (message.ends_with(ending)) message.resize(message.size() - ending.size());
        // When the outcome names no file, or names a folder, the result file's path for this slot
        // is added so the pupil sees which file failed.
        if (outcome.path.empty() || outcome.pathIsFolder) message += "\nファイル: " + ResultFilePath(state_, slot);
        inform(message + "\n" + kMarksUnread);
        return;
    }
    showPage(view_.page);
}

int PracticeChooserModel::PositionAt(int page, int row) {
    if (page < 1 || page > kChooserPages || row < 0 || row >= kChooserRows) return 0;
    // Positions run across pages: page 2 row 0 is 13 × 1 + 0 + 1 = 14. Rows past kStageCount on
    // the last page give 0, and so hide.
    const int position = kChooserRows * (page - 1) + row + 1;
    return position <= kStageCount ? position : 0;
}

void PracticeChooserModel::showPage(int page) {
    view_.page = page;
    for (int i = 0; i < kChooserRows; ++i) {
        ChooserRow& row = view_.rows[static_cast<std::size_t>(i)];
        const int position = PositionAt(page, i);
        if (position == 0) {
            row.visible = false;
            continue;
        }
        const int stage = state_.Order[static_cast<std::size_t>(position)].Stage;
        row.visible = true;
        row.position = std::to_string(position);
        row.stageName = StageName(stage);
        // A row stays visible but its stage button is disabled when the order names a stage
        // FindStage does not know.
        row.stageEnabled = FindStage(stage) != nullptr;
        row.city = state_.Cities[static_cast<std::size_t>(position)].CityName;
        const StageMark mark = advice_.mark(stage);
        row.mark = MarkText(mark);
        row.markMeaning = MarkMeaning(mark);
    }
    view_.previous = {page > 1, page > 1};
    // Unlike previous, the next button keeps its second flag set on the last page; only the first
    // follows page < kChooserPages.
    view_.next = {page < kChooserPages, true};
    changed();
}

void PracticeChooserModel::pressNextPage() {
    if (hasLeft() || view_.page >= kChooserPages) return;
    showPage(view_.page + 1);
}

void PracticeChooserModel::pressPreviousPage() {
    if (hasLeft() || view_.page <= 1) return;
    showPage(view_.page - 1);
}

void PracticeChooserModel::pressStage(int row) {
    if (hasLeft()) return;
    const int position = PositionAt(view_.page, row);
    if (position == 0) return;
    // The stage studied at that position now, whatever the order was when
    // the page was shown.
    chooseStage(state_.Order[static_cast<std::size_t>(position)].Stage);
}

void PracticeChooserModel::pressWeakest() {
    if (hasLeft()) return;
    // RecommendedStage answers 0 when it has nothing to suggest, and then the press does nothing.
    if (const int stage = RecommendedStage(advice_, state_, state_.CurrentPlayer); stage != 0) chooseStage(stage);
}

void PracticeChooserModel::chooseStage(int stage) {
    if (view_.printMode && worksheets_) {
        // In print mode an unknown stage does nothing and leaves print mode on.
        if (FindStage(stage)) printStage(stage);
        return;
    }
    // A stage without a practice drill gives no request, and the chooser stays open.
    if (const std::optional<DrillRequest> drill = PracticeDrill(stage)) leaveTo(*drill);
}

void PracticeChooserModel::pressBack() {
    if (hasLeft()) return;
    leaveTo(Screen::Menu);
}

}  // namespace tolvan
