/*
 * Backs the class records page. DriveFolders gathers the distinct folders that drives A to C name,
 * open reads them all into one stored report, and showPage copies ten pupils of that report into
 * the view's grid at a time. Only the page number changes after that: Next and Previous re-fill
 * the whole grid from the stored report and never re-read the folders. Each press first checks
 * hasLeft and does nothing once the screen has been left.
 */
#include "records/class_records.h"

#include <algorithm>

#include "core/files/startup.h"

namespace tolvan {

namespace {

// Row 0 of the grid holds the headings, so a page shows one pupil fewer than there are rows: 11
// rows give 10 pupils.
constexpr int kPupilsPerPage = kClassRecordsRows - 1;
constexpr const char* kDriveLabels[3] = {"ドライブA", "ドライブB", "ドライブC"};
constexpr const char* kNoPupils = "記録のある人がいません";

}  // namespace

// Drive numbers run 1 to 3 and index kDriveLabels from 0. The duplicate test compares path strings
// exactly, so two drives naming the same text become one folder with the first drive's label. Two
// different spellings of one folder both stay here; ReadClassReport catches those later by device
// and inode.
std::vector<ClassFolder> DriveFolders(const ProgramState& state, const SettingsFile& settings) {
    std::vector<ClassFolder> folders;
    for (int drive = 1; drive <= 3; ++drive) {
        const std::string path = RecordFolderFor(drive, state.UserPath, settings);
        if (path.empty()) continue;
        const bool named = std::any_of(folders.begin(), folders.end(),
                                       [&](const ClassFolder& f) { return f.path == path; });
        if (!named) folders.push_back({kDriveLabels[drive - 1], path});
    }
    return folders;
}

// One folder alone is what the ordinary records screens already show, so the page is offered only
// when at least two distinct paths remain.
bool OffersClassRecords(const ProgramState& state, const SettingsFile& settings) {
    return DriveFolders(state, settings).size() > 1;
}

ClassRecordsModel::ClassRecordsModel(ProgramState& state, ScreenServices& services, SettingsFile settings)
    : ScreenModelOf(state, services), settings_(std::move(settings)) {}

// Reading every folder happens here once, and the problems text is rebuilt from scratch with one
// line per problem. The page is reset to 1 so that reopening never starts past the end of a
// shorter report.
void ClassRecordsModel::open() {
    report_ = ReadClassReport(DriveFolders(state_, settings_), state_.Cities);
    view_.problems.clear();
    for (const FolderProblem& problem : report_.problems) {
        if (!view_.problems.empty()) view_.problems += "\n";
        view_.problems += problem.folder + " " + FolderProblemLine(problem);
    }
    page_ = 1;
    showPage();
}

void ClassRecordsModel::showPage() {
    // Clearing every row first keeps a short last page from showing pupils left over from the page
    // before.
    for (auto& row : view_.cells) row.fill({});
    const std::vector<std::string>& headings = ClassReportHeadings();
    for (std::size_t c = 0; c < headings.size() && c < kClassRecordsColumns; ++c) view_.cells[0][c] = headings[c];
    const int total = static_cast<int>(report_.pupils.size());
    const int first = (page_ - 1) * kPupilsPerPage;
    const int last = std::min(total, first + kPupilsPerPage);
    for (int k = first; k < last; ++k) {
        const std::vector<std::string> row = ClassReportRow(report_.pupils[static_cast<std::size_t>(k)], "\n");
        auto& cells = view_.cells[static_cast<std::size_t>(k - first + 1)];
        for (std::size_t c = 0; c < row.size() && c < kClassRecordsColumns; ++c) cells[c] = row[c];
    }
    // For example, 23 pupils on page 3 give first 20 and last 23, so the range reads 21 to 23 of
    // 23, and Next is disabled because last equals total.
    view_.range = total == 0 ? std::string(kNoPupils)
                             : std::to_string(first + 1) + "人目から" + std::to_string(last) + "人目まで（ぜんぶで" +
                                   std::to_string(total) + "人）";
    view_.previous.enabled = page_ > 1;
    view_.next.enabled = last < total;
    changed();
}

void ClassRecordsModel::pressNext() {
    if (hasLeft() || !view_.next.enabled) return;
    ++page_;
    showPage();
}

void ClassRecordsModel::pressPrevious() {
    if (hasLeft() || page_ <= 1) return;
    --page_;
    showPage();
}

void ClassRecordsModel::pressClose() {
    if (hasLeft()) return;
    leaveTo(Screen::RecordsOverview);
}

void ClassRecordsModel::closeWindow() { pressClose(); }

}  // namespace tolvan
