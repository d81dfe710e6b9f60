#pragma once
// The adults' settings screen: three pages, chosen by option buttons, for
// registering, renaming and deleting the players; for the default values
// (time limit, pass mark, continuous-use warning, calculator use); and for
// the order of the stages along the tour. Changes of the players reach the
// disk at once; the values and the order are written by their "適用".

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/files/player_changes.h"
#include "core/screen_kit/screen_model.h"
#include "core/files/settings_file.h"

namespace tolvan {

enum class SettingsPage { Names, Values, Order };
enum class NameAction { None, Add, Rename, Delete };   // optInsert, optAmend, optDel
// The control a step of the screen puts the keyboard on.
enum class SettingsFocus { None, NameBox, NameList, OrderList };

inline constexpr std::array<const char*, 5> kPassMarkChoices = {"60", "70", "80", "90", "100"};
inline constexpr int kNamesHelp = 321;
inline constexpr int kValuesHelp = 322;
inline constexpr int kOrderHelp = 323;

struct SettingsView {
    SettingsPage page = SettingsPage::Names;
    int helpContext = kNamesHelp;

    // Names page
    NameAction action = NameAction::None;
    std::string nameText;              // txtName
    std::vector<std::string> names;    // lstName: the names as stored
    int nameRow = -1;                  // the row selected in lstName, -1 for none

    // Values page
    std::string limitText;             // txtLimit
    std::string passMarkText;          // cboPassMark
    std::string alarmText;             // txtAlarm
    bool calculatorAllowed = true;     // optCalc0 "使用可能", else optCalc1 "使用不可"

    // Order page
    std::vector<std::string> orderRows;   // lstOrder: one row per tour position
    int orderRow = -1;                    // the row selected, -1 for none

    ControlFlags applyName{};              // cmdApplyName
    ControlFlags applyValue{false, true};  // cmdApplyValue
    ControlFlags applyOrder{false, true};  // cmdApplyOrder

    // The control to put the keyboard on; the number grows with each
    // request, so the same control can be asked for twice.
    SettingsFocus focus = SettingsFocus::None;
    int focusRequest = 0;
};

class SettingsModel : public ScreenModelOf<SettingsView> {
public:
    // `settings` is the file the values page writes to.
    SettingsModel(ProgramState& state, ScreenServices& services, SettingsFile settings = SettingsFile::Default());

    void choosePage(SettingsPage page);        // optSettei(0..2)

    // Names page
    void chooseAction(NameAction action);
    void typeName(const std::string& text);    // txtName as the adult types
    void clickName(int row);                   // a row of lstName
    void applyName();                          // cmdApplyName

    // Values page
    void typeLimit(const std::string& text);
    void limitUp();                            // cmdLimitUp "+"
    void limitDown();                          // cmdLimitDown "-"
    void typePassMark(const std::string& text);   // cboPassMark, typed or chosen
    void typeAlarm(const std::string& text);
    void alarmUp();                            // cmdAlarmUp
    void alarmDown();                          // cmdAlarmDown
    void chooseCalculator(bool allowed);       // optCalc(0), optCalc(1)
    void applyValues();                        // cmdApplyValue

    // Order page
    void selectOrderRow(int row);
    void moveUp();                             // cmdUp "▲"
    void moveDown();                           // cmdDown "▼"
    void applyOrder();                         // cmdApplyOrder

    // "ｷｬﾝｾﾙ", the Escape key and the window's close control.
    void cancel();

    // The highest tour position of the registered players: the order rows
    // above it stay where they are.
    int locked() const { return locked_; }
    // The player slot of the name being edited, 0 for none.
    int selected() const { return selected_; }
    // The stage at each order row, as the rows stand now.
    const std::vector<int>& orderStages() const { return stages_; }

private:
    void showNames();
    void updateLocked();
    void focusOn(SettingsFocus control);
    void addPlayer(const std::string& name);
    void renamePlayer(const std::string& name);
    void deletePlayer(const std::string& name);
    // The stored form of a name, or a message saying why it cannot be one.
    bool storable(const std::string& name, std::string& stored);
    void fileError(const FileOutcome& outcome);
    // Makes a change of the players, asking to try again while another
    // computer is writing to the records folder.
    PlayerChange changePlayers(const std::function<PlayerChange()>& change);
    void step(std::string& text, int by, int low, int high, const char* invalid);
    void showOrderRow(int row);

    SettingsFile settings_;
    int selected_ = 0;
    int locked_ = 0;
    std::vector<int> stages_;
};

// An order row: the stage name, 50 spaces and the stage number in two
// digits, so that the number stands beyond the visible width of the list.
std::string OrderRowText(int stage);

// A name without the half- and full-width spaces around it.
std::string TrimName(const std::string& name);

// A typed whole number: digits (half- or full-width) with an optional sign
// and spaces around them, in 16 bits; nothing for any other text.
std::optional<int> TypedWholeNumber(const std::string& text);

}  // namespace tolvan
