#pragma once
// The adults' settings screen: the page buttons on the left, the controls
// of the page chosen on the right, and "適用", "ﾍﾙﾌﾟ" and "ｷｬﾝｾﾙ" below, all
// showing the settings model. Escape presses "ｷｬﾝｾﾙ"; the window's close
// control goes back to the menu as it does.

#include <array>
#include <vector>

#include "settings/settings_model.h"
#include "ui/screen_view.h"

class QComboBox;
class QListWidget;
class QRadioButton;

namespace tolvan {

class SettingsScreen : public ScreenViewOf<SettingsModel> {
    Q_OBJECT
public:
    explicit SettingsScreen(ScreenContext& context);

protected:
    void apply() override;

private:
    // Runs an event the adult caused; signals raised while the model's state
    // is being shown are not the adult's.
    template <class F>
    void fromAdult(F&& event);
    void showPage(SettingsPage page);
    static void showList(QListWidget* list, const std::vector<std::string>& rows, int current);
    void showFocus(const SettingsView& v);
    void showPassMark(const std::string& text);

    std::array<QRadioButton*, 3> pages_{};      // optSettei0 .. optSettei2
    std::array<QRadioButton*, 3> actions_{};    // optInsert, optAmend, optDel
    std::array<QRadioButton*, 2> calculator_{}; // optCalc0, optCalc1
    std::array<std::vector<QWidget*>, 3> pageControls_{};
    QListWidget* names_ = nullptr;
    QListWidget* order_ = nullptr;
    QComboBox* passMark_ = nullptr;
    bool applying_ = false;
    int shownFocusRequest_ = 0;
    SettingsPage shownPage_ = SettingsPage::Names;
    bool pageShown_ = false;
};

}  // namespace tolvan
