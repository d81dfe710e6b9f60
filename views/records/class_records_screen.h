#pragma once
// The class page of the records screens ("クラスの成績"): every pupil of the
// records folders the drives name, ten to a page, read-only; "閉じる" (and
// Escape) go back to the overview.

#include "records/class_records.h"
#include "ui/screen_view.h"

namespace tolvan {

class ClassRecordsScreen : public ScreenViewOf<ClassRecordsModel> {
    Q_OBJECT
public:
    explicit ClassRecordsScreen(ScreenContext& context);

protected:
    void apply() override;
};

}  // namespace tolvan
