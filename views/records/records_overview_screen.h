#pragma once
// The records overview (`frmSeiseki1`): the players' grid, the map, the
// spreadsheet export and the way back to the menu.

#include <memory>

#include "records/records_overview.h"
#include "ui/screen_view.h"

namespace tolvan {

class RecordGrid;

class RecordsOverviewScreen : public ScreenView {
    Q_OBJECT
public:
    explicit RecordsOverviewScreen(ScreenContext& context);

    RecordsOverviewModel& model() { return *model_; }
    bool hasCloseControl() const override { return true; }
    bool requestClose() override;

protected:
    void apply() override;

private:
    std::unique_ptr<RecordsOverviewModel> model_;
    RecordGrid* grid_ = nullptr;
};

}  // namespace tolvan
