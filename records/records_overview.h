#pragma once
// The records overview: one grid row per player with laps, tour position,
// current city and the exam and practice sets taken and passed. A click on
// a player's row opens that player's record list; "地図を表示" opens the map
// to look at; "CSVで保存" writes every player's results to a spreadsheet file;
// "クラスの成績", offered when the drives name several records folders,
// opens the class page.

#include <array>
#include <string>

#include "core/screen_kit/screen_model.h"
#include "core/files/settings_file.h"
#include "records/result_file.h"

namespace tolvan {

inline constexpr int kOverviewRows = 6;      // a heading row and five players
inline constexpr int kOverviewColumns = 8;

struct RecordsOverviewView {
    // msgSeiseki: row 0 the headings, row p player p; a line break is "\n".
    std::array<std::array<std::string, kOverviewColumns>, kOverviewRows> cells{};
    ControlFlags classRecords{false, true};   // cmdClass "クラスの成績"
};

class RecordsOverviewModel : public ScreenModelOf<RecordsOverviewView> {
public:
    RecordsOverviewModel(ProgramState& state, ScreenServices& services,
                         SettingsFile settings = SettingsFile::Default());

    // Fills the grid from the player table.
    void open();
    // A click on a cell of grid row `row`: a player's row opens the record
    // list of that player; the heading row and empty rows do nothing.
    void clickRow(int row);
    void pressMap();        // cmdMap "地図を表示"
    void pressCancel();     // cmdCancel "戻る"
    void closeWindow();     // the window's close control: as "戻る"
    void pressSaveCsv();    // cmdSaveCsv "CSVで保存"
    void pressClassRecords();   // cmdClass "クラスの成績"

private:
    SettingsFile settings_;
};


}  // namespace tolvan
