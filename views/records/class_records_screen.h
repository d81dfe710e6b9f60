#pragma once
// The class page of the records screens ("クラスの成績"): every pupil of the
// records folders the drives name, ten to a page, read-only; "閉じる" (and
// Escape) go back to the overview.

#include <memory>

#include "records/class_records.h"
#include "ui/screen_view.h"

namespace tolvan {

class RecordGrid;

class ClassRecordsScreen : public ScreenView {
    Q_OBJECT
public:
    explicit ClassRecordsScreen(ScreenContext& context);

    ClassRecordsModel& model() { return *model_; }
    bool hasCloseControl() const override { return true; }
    bool requestClose() override;

protected:
    void apply() override;

private:
    std::unique_ptr<ClassRecordsModel> model_;
    RecordGrid* grid_ = nullptr;
};

}  // namespace tolvan
