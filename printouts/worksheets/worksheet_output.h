#pragma once
// Where a worksheet goes from a screen: a PDF file the adult names, or the
// system's printing. The app wires the Qt painter; tests use a fake.

#include <string>

#include "printouts/worksheets/worksheet.h"

namespace tolvan {

class WorksheetOutput {
public:
    virtual ~WorksheetOutput() = default;
    // Writes the sheet as a PDF file, whole or not at all. Returns the
    // reason it could not (one line), or empty text when it is written.
    virtual std::string savePdf(const WorksheetOrder& order, const std::string& path) = 0;
    // Shows the system's print dialog and prints the sheet. False when the
    // adult cancelled the dialog or nothing could be printed.
    virtual bool print(const WorksheetOrder& order) = 0;
};

}  // namespace tolvan
