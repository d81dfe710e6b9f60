/*
 * Puts worksheets on paper from a screen. Each call first checks the order with
 * CheckWorksheetOrder, then makes its questions and a layout, and hands the layout either to
 * WriteWorksheetPdf for a file or to PaintWorksheet on a printer chosen in the system's print
 * dialog. Exceptions thrown while building or painting become an error text or false and do not
 * reach the caller.
 */
#include "printouts/pdf/printed_worksheets.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <exception>

#include "printouts/pdf/worksheet_painter.h"

namespace tolvan {

namespace {

WorksheetLayout LayoutOf(const WorksheetOrder& order) { return LayOutWorksheet(order, MakeWorksheetQuestions(order)); }

}  // namespace

std::string PrintedWorksheets::savePdf(const WorksheetOrder& order, const std::string& path) {
    // A reason from the check refuses the order as it stands; otherwise the written PDF's error
    // text is returned.
    if (std::optional<std::string> wrong = CheckWorksheetOrder(order)) return *wrong;
    try {
        return WriteWorksheetPdf(LayoutOf(order), QString::fromStdString(path)).error;
    } catch (const std::exception& e) {
        return e.what();
    }
}

bool PrintedWorksheets::print(const WorksheetOrder& order) {
    // print answers only yes or no, so a refused order gives false with no reason.
    if (CheckWorksheetOrder(order)) return false;
    try {
        const WorksheetLayout layout = LayoutOf(order);
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        // The layout measures from the paper's corner and keeps 10 mm
        // clear at every edge, inside any printer's own margins.
        printer.setFullPage(true);
        printer.setDocName(QString::fromStdString(layout.title));
        QPrintDialog dialog(&printer, owner_);
        if (dialog.exec() != QDialog::Accepted) return false;
        QPainter painter;
        if (!painter.begin(&printer)) return false;
        PaintWorksheet(layout, painter, printer);
        return painter.end();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace tolvan
