#pragma once
// Worksheets from a screen: saved as a PDF file or printed through the
// system's print dialog, painted as the worksheet command paints them.

#include <QPointer>
#include <QWidget>

#include "printouts/worksheets/worksheet_output.h"

namespace tolvan {

class PrintedWorksheets final : public WorksheetOutput {
public:
    // The print dialog is shown over `owner`.
    explicit PrintedWorksheets(QWidget* owner) : owner_(owner) {}

    std::string savePdf(const WorksheetOrder& order, const std::string& path) override;
    bool print(const WorksheetOrder& order) override;

private:
    QPointer<QWidget> owner_;
};

}  // namespace tolvan
