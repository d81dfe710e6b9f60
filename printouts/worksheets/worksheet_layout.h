#pragma once
// Where everything of a worksheet goes on its A4 pages, without a painter:
// the question pages (one set of ten a page, in two columns of five cells,
// each cell with room to work), then the answer key pages (a block of ten
// answers for each question page, in the same numbering, as many blocks a
// page as fit: five of numbers, three of stacked fractions). Sizes are in
// millimetres from the top left corner of a portrait A4 page, font sizes in
// points. The painter draws what is here and lays out the pieces of an
// expression from left to right with the font's own widths.

#include <string>
#include <vector>

#include "printouts/worksheets/worksheet.h"

namespace tolvan {

inline constexpr double kA4Width = 210.0;
inline constexpr double kA4Height = 297.0;
inline constexpr int kWorksheetColumns = 2;
inline constexpr int kWorksheetRows = kWorksheetQuestionsPerPage / kWorksheetColumns;

struct SheetRect {
    double x = 0, y = 0, width = 0, height = 0;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    friend bool operator==(const SheetRect&, const SheetRect&) = default;
};

enum class SheetAlign { Left, Centre, Right };

// A line of text, vertically centred in its rectangle.
struct SheetText {
    SheetRect rect;
    std::string text;
    double points = 12;
    SheetAlign align = SheetAlign::Left;
};

struct SheetRule {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.3;     // mm
    bool light = false;     // grey, for the lines between cells
};

// One piece of an expression.
struct SheetPiece {
    enum class Kind {
        Text,            // `text`
        Fraction,        // `fraction`: whole part beside numerator over denominator
        Box,             // an empty answer field `ems` wide
        FractionBoxes,   // the fraction answer: a whole-number box beside two stacked boxes
    };
    Kind kind = Kind::Text;
    std::string text;
    StackedFraction fraction;
    double ems = 0;

    static SheetPiece Text(std::string t) { return {Kind::Text, std::move(t), {}, 0}; }
    static SheetPiece Fraction(StackedFraction f) { return {Kind::Fraction, {}, std::move(f), 0}; }
    static SheetPiece Box(double width) { return {Kind::Box, {}, {}, width}; }
    static SheetPiece FractionBoxes() { return {Kind::FractionBoxes, {}, {}, 0}; }
};

// Pieces laid out in a row, vertically centred in `rect`; the painter makes
// the type smaller when the row would not fit its width.
struct SheetExpression {
    SheetRect rect;
    double points = 12;
    SheetAlign align = SheetAlign::Left;
    std::vector<SheetPiece> pieces;
};

struct WorksheetPage {
    bool answerKey = false;
    std::vector<int> questions;   // the question numbers the page shows
    std::vector<SheetText> texts;
    std::vector<SheetRule> rules;
    std::vector<SheetExpression> expressions;
};

struct WorksheetLayout {
    std::string title;            // the document's title
    std::vector<WorksheetPage> pages;
    int questionPages = 0;        // the pages before the key
};

// The pieces of a question as its drill shows it, and of its answer field
// with the "答え" before it.
std::vector<SheetPiece> QuestionPieces(const WorksheetQuestion& question);
std::vector<SheetPiece> AnswerFieldPieces(const WorksheetQuestion& question);
// The pieces of a correct answer in the key.
std::vector<SheetPiece> KeyPieces(const WorksheetQuestion& question);

// The question number as printed: "(12)".
std::string QuestionLabel(int number);

WorksheetLayout LayOutWorksheet(const WorksheetOrder& order, const std::vector<WorksheetQuestion>& questions);

}  // namespace tolvan
