#pragma once
// A player's record list (`frmSeiseki2`): ten results a page, the page
// buttons, the progress chart and the way back to the overview.

#include "records/record_list.h"
#include "ui/screen_view.h"

namespace tolvan {

class RecordListScreen : public ScreenViewOf<RecordListModel> {
    Q_OBJECT
public:
    // Opens at a page (from 1) of the current player's results.
    RecordListScreen(ScreenContext& context, int page);

protected:
    void apply() override;
};

}  // namespace tolvan
