#pragma once
// The records overview (`frmSeiseki1`): the players' grid, the map, the
// spreadsheet export and the way back to the menu.

#include "records/records_overview.h"
#include "ui/screen_view.h"

namespace tolvan {

class RecordsOverviewScreen : public ScreenViewOf<RecordsOverviewModel> {
    Q_OBJECT
public:
    explicit RecordsOverviewScreen(ScreenContext& context);

protected:
    void apply() override;
};

}  // namespace tolvan
