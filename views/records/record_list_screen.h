#pragma once
// A player's record list (`frmSeiseki2`): ten results a page, the page
// buttons, the progress chart and the way back to the overview.

#include <memory>

#include "records/record_list.h"
#include "ui/screen_view.h"

namespace tolvan {

class RecordGrid;

class RecordListScreen : public ScreenView {
    Q_OBJECT
public:
    // Opens at a page (from 1) of the current player's results.
    RecordListScreen(ScreenContext& context, int page);

    RecordListModel& model() { return *model_; }
    // The page is read once the screen is shown, so a file error's message
    // stands over it.
    void activated() override;
    bool hasCloseControl() const override { return true; }
    bool requestClose() override;

protected:
    void apply() override;

private:
    std::unique_ptr<RecordListModel> model_;
    RecordGrid* grid_ = nullptr;
    bool opened_ = false;
};

}  // namespace tolvan
