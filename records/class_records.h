#pragma once
// The "クラスの成績" page of the records screens: when the settings name
// several records folders (the drives A, B and C), the class report of all
// of them, ten pupils to a page, read-only. "閉じる" (or Escape) goes back
// to the records overview.

#include <array>
#include <string>
#include <vector>

#include "core/screen_kit/screen_model.h"
#include "core/files/settings_file.h"
#include "records/class_report.h"

namespace tolvan {

inline constexpr int kClassRecordsRows = 11;   // a heading row and ten pupils
inline constexpr int kClassRecordsColumns = kClassReportColumns;

struct ClassRecordsView {
    std::string range;      // lblRange: "1人目から10人目まで（ぜんぶで23人）"
    std::string problems;   // lblProblems: the folders not read, one a line
    // msgClass: row 0 the headings, rows 1..10 the page; a line break is "\n".
    std::array<std::array<std::string, kClassRecordsColumns>, kClassRecordsRows> cells{};
    ControlFlags previous{true, false};   // cmdPrev "前のページ"
    ControlFlags next{true, false};       // cmdNext "次のページ"
};

class ClassRecordsModel : public ScreenModelOf<ClassRecordsView> {
public:
    ClassRecordsModel(ProgramState& state, ScreenServices& services, SettingsFile settings = SettingsFile::Default());

    // Reads the folders of the drives and shows the first page.
    void open();
    void pressNext();       // cmdNext
    void pressPrevious();   // cmdPrev
    void pressClose();      // cmdCancel "閉じる": back to the overview
    void closeWindow();     // the window's close control: as "閉じる"

    const ClassReport& report() const { return report_; }
    int page() const { return page_; }

private:
    void showPage();

    SettingsFile settings_;
    ClassReport report_;
    int page_ = 1;
};

// The records folders the drives A, B and C name, each once, labelled
// "ドライブA" and so on; empty names are left out.
std::vector<ClassFolder> DriveFolders(const ProgramState& state, const SettingsFile& settings);
// Whether the class page is offered: the drives name more than one folder.
bool OffersClassRecords(const ProgramState& state, const SettingsFile& settings);

}  // namespace tolvan
