#include "printouts/worksheets/worksheet_layout.h"

#include <algorithm>
#include <cstddef>

#include "core/state/stage_table.h"

namespace tolvan {

namespace {

// The printable area: 14 mm at the sides, 10 mm at the top.
constexpr double kLeft = 14.0;
constexpr double kRight = kA4Width - 14.0;
constexpr double kContentWidth = kRight - kLeft;

// Question pages: the header, then the cells.
constexpr double kHeaderTop = 10.0;
constexpr double kHeaderRule = 40.0;
constexpr double kCellsTop = 42.0;
constexpr double kCellsBottom = 284.0;
constexpr double kCellWidth = kContentWidth / kWorksheetColumns;
constexpr double kCellHeight = (kCellsBottom - kCellsTop) / kWorksheetRows;
constexpr double kCellPadding = 2.5;
constexpr double kLabelWidth = 11.0;

// Key pages: the heading, then a block of ten answers for each question
// page.
constexpr double kKeyRule = 22.0;          // below a heading of one line
constexpr double kKeyRuleGap = 3.0;        // from the rule to the first block
constexpr double kKeyTitlePoints = 12;     // the heading on one line
constexpr double kKeyNamesPoints = 10.5;   // the stages' names on more lines
constexpr double kKeyNamesLine = 5.2;      // their line height
constexpr double kKeyNamesLeft = 32.0;     // from the left margin, after "こたえ"
constexpr double kKeyBottom = kCellsBottom;
constexpr double kKeyHeadingHeight = 7.0;
constexpr double kKeyRowsTop = 1.0;        // below the heading's rule
constexpr double kKeyRowHeight = 8.0;
constexpr double kKeyFractionRowHeight = 11.5;
constexpr double kKeyBlockGap = 4.0;

constexpr double kFooterTop = 287.0;
constexpr double kMillimetresPerPoint = 25.4 / 72;

constexpr double kQuestionPoints = 13;
constexpr double kAnswerPoints = 12;
constexpr double kKeyPoints = 10.5;

// Empty answer fields, in ems of the answer's type.
constexpr double kNumberBox = 6.0;
constexpr double kQuotientBox = 5.0;
constexpr double kRemainderBox = 4.0;
constexpr double kPercentBox = 4.5;
constexpr double kRatioUnitBox = 2.2;

std::string PageHeading(const WorksheetOrder& order, const WorksheetQuestion& first) {
    return order.title.empty() ? StageName(first.stage) : order.title;
}

// The instruction every question of the page shares, or nothing.
std::string CommonInstruction(const std::vector<const WorksheetQuestion*>& onPage) {
    if (onPage.empty()) return {};
    for (const WorksheetQuestion* q : onPage)
        if (q->instruction != onPage.front()->instruction) return {};
    return onPage.front()->instruction;
}

void AddFooter(WorksheetPage& page, const WorksheetOrder& order, int pageNumber, int pageCount) {
    page.texts.push_back({{kLeft, kFooterTop, 60, 6}, "シード " + std::to_string(order.seed), 8, SheetAlign::Left});
    page.texts.push_back({{kLeft, kFooterTop, kContentWidth, 6},
                          std::to_string(pageNumber) + " / " + std::to_string(pageCount), 9, SheetAlign::Centre});
}

WorksheetPage QuestionPage(const WorksheetOrder& order, const std::vector<const WorksheetQuestion*>& onPage) {
    WorksheetPage page;
    const WorksheetQuestion& first = *onPage.front();

    // The heading with the fields for the pupil's name and the date.
    page.texts.push_back({{kLeft, kHeaderTop, 104, 10}, PageHeading(order, first), 16, SheetAlign::Left});
    if (!order.title.empty())
        page.texts.push_back({{kLeft, kHeaderTop + 11, 104, 8}, StageName(first.stage), 12, SheetAlign::Left});
    page.texts.push_back({{122, kHeaderTop, 16, 10}, "なまえ", 11, SheetAlign::Left});
    page.rules.push_back({138, kHeaderTop + 9.5, kRight, kHeaderTop + 9.5, 0.3, false});
    page.texts.push_back({{154, kHeaderTop + 11, 6, 8}, "月", 11, SheetAlign::Left});
    page.texts.push_back({{176, kHeaderTop + 11, 6, 8}, "日", 11, SheetAlign::Left});
    page.rules.push_back({138, kHeaderTop + 19.5, kRight, kHeaderTop + 19.5, 0.3, false});

    const std::string common = CommonInstruction(onPage);
    if (!common.empty()) page.texts.push_back({{kLeft, kHeaderTop + 21, kContentWidth, 8}, common, 12, SheetAlign::Left});
    page.rules.push_back({kLeft, kHeaderRule, kRight, kHeaderRule, 0.5, false});

    // The lines between the cells.
    page.rules.push_back({kLeft + kCellWidth, kCellsTop, kLeft + kCellWidth, kCellsBottom, 0.2, true});
    for (int r = 1; r < kWorksheetRows; ++r) {
        const double y = kCellsTop + r * kCellHeight;
        page.rules.push_back({kLeft, y, kRight, y, 0.2, true});
    }
    page.rules.push_back({kLeft, kCellsBottom, kRight, kCellsBottom, 0.5, false});

    // Ten cells, left to right, then down.
    for (std::size_t k = 0; k < onPage.size(); ++k) {
        const WorksheetQuestion& q = *onPage[k];
        page.questions.push_back(q.number);
        const double x = kLeft + static_cast<double>(k % kWorksheetColumns) * kCellWidth + kCellPadding;
        const double y = kCellsTop + static_cast<double>(k / kWorksheetColumns) * kCellHeight;
        const double inner = kCellWidth - 2 * kCellPadding;
        double top = y + 1.5;
        if (common.empty()) {
            page.texts.push_back({{x, top, inner, 5.5}, q.instruction, 9, SheetAlign::Left});
            top += 6.0;
        }
        const bool fraction = q.form == AnswerForm::Fraction;
        const double questionHeight = fraction ? 15.0 : 10.0;
        page.texts.push_back({{x, top, kLabelWidth, questionHeight}, QuestionLabel(q.number), 12, SheetAlign::Left});
        page.expressions.push_back({{x + kLabelWidth, top, inner - kLabelWidth, questionHeight}, kQuestionPoints,
                                    SheetAlign::Left, QuestionPieces(q)});
        // The answer field at the foot of the cell; the room above it is
        // for working.
        const double answerHeight = fraction ? 16.0 : 10.0;
        page.expressions.push_back({{x, y + kCellHeight - answerHeight - 2.0, inner, answerHeight}, kAnswerPoints,
                                    SheetAlign::Right, AnswerFieldPieces(q)});
    }
    return page;
}

std::string KeyHeading(const WorksheetOrder& order) {
    if (!order.title.empty()) return order.title;
    std::string names;
    for (int stage : order.stages) {
        if (!names.empty()) names += "・";
        names += StageName(stage);
    }
    return names;
}

// The width of a text in ems of the worksheet's Japanese gothic, whose
// glyphs are fixed pitch: a full em each, half of one for ASCII and the
// half-width kana.
double Ems(const std::string& text) {
    double ems = 0;
    for (std::size_t k = 0; k < text.size();) {
        const auto lead = static_cast<unsigned char>(text[k]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // U+FF61 to U+FF9F: EF BD A1..BF, EF BE 80..9F.
        const bool halfWidthKana = length == 3 && k + 2 < text.size() &&
                                   ((text.compare(k, 2, "\xEF\xBD") == 0 &&
                                     static_cast<unsigned char>(text[k + 2]) >= 0xA1) ||
                                    (text.compare(k, 2, "\xEF\xBE") == 0 &&
                                     static_cast<unsigned char>(text[k + 2]) <= 0x9F));
        ems += length == 1 || halfWidthKana ? 0.5 : 1.0;
        k += length;
    }
    return ems;
}

// The heading of the answer key beside "こたえ": the title, or the stages'
// names ("・" joins them on one line; names hold "・" and "、" themselves,
// so a full-width space parts them on more), broken between names onto as
// many lines of `points` type as they need within `width` millimetres.
std::vector<std::string> KeyHeadingLines(const WorksheetOrder& order, double width, double points) {
    if (!order.title.empty()) return {order.title};
    const std::string oneLine = KeyHeading(order);
    const double lineEms = width / (points * kMillimetresPerPoint);
    if (Ems(oneLine) <= lineEms) return {oneLine};
    const std::string space = "\xE3\x80\x80";   // "　"
    std::vector<std::string> lines;
    for (int stage : order.stages) {
        const std::string name = StageName(stage);
        if (!lines.empty() && Ems(lines.back() + space + name) <= lineEms)
            lines.back() += space + name;
        else
            lines.push_back(name);
    }
    return lines;
}

}  // namespace

std::string QuestionLabel(int number) { return std::string("(").append(std::to_string(number)).append(")"); }

std::vector<SheetPiece> QuestionPieces(const WorksheetQuestion& question) {
    std::vector<SheetPiece> pieces;
    if (question.form == AnswerForm::Fraction) {
        for (std::size_t k = 0; k < question.operands.size(); ++k) {
            if (k > 0) pieces.push_back(SheetPiece::Text(question.operators[k - 1]));
            pieces.push_back(SheetPiece::Fraction(question.operands[k]));
        }
    } else {
        pieces.push_back(SheetPiece::Text(question.text));
    }
    if (!question.fillIn()) pieces.push_back(SheetPiece::Text("="));
    return pieces;
}

std::vector<SheetPiece> AnswerFieldPieces(const WorksheetQuestion& question) {
    std::vector<SheetPiece> pieces{SheetPiece::Text("答え")};
    switch (question.form) {
    case AnswerForm::Number:
        pieces.push_back(SheetPiece::Box(kNumberBox));
        break;
    case AnswerForm::WithRemainder:
        pieces.push_back(SheetPiece::Box(kQuotientBox));
        pieces.push_back(SheetPiece::Text("･･･"));
        pieces.push_back(SheetPiece::Text("余り"));
        pieces.push_back(SheetPiece::Box(kRemainderBox));
        break;
    case AnswerForm::Fraction:
        pieces.push_back(SheetPiece::FractionBoxes());
        break;
    case AnswerForm::Parts: {
        const bool ratioUnits = question.fields.size() > 1;
        for (const AnswerField& field : question.fields) {
            pieces.push_back(SheetPiece::Box(ratioUnits ? kRatioUnitBox : field.unit.empty() ? kNumberBox : kPercentBox));
            if (!field.unit.empty()) pieces.push_back(SheetPiece::Text(field.unit));
        }
        break;
    }
    }
    return pieces;
}

std::vector<SheetPiece> KeyPieces(const WorksheetQuestion& question) {
    switch (question.form) {
    case AnswerForm::Fraction:
        // A whole-number answer too, so its digits are set as large as the
        // whole part of a mixed number.
        return {SheetPiece::Fraction(question.fraction)};
    case AnswerForm::WithRemainder:
        return {SheetPiece::Text(question.answer), SheetPiece::Text("･･･"), SheetPiece::Text("余り"),
                SheetPiece::Text(question.remainder)};
    default:
        return {SheetPiece::Text(question.keyText())};
    }
}

WorksheetLayout LayOutWorksheet(const WorksheetOrder& order, const std::vector<WorksheetQuestion>& questions) {
    WorksheetLayout layout;
    layout.title = order.title.empty() ? KeyHeading(order) : order.title;

    std::vector<std::vector<const WorksheetQuestion*>> sets;
    for (const WorksheetQuestion& q : questions) {
        if (sets.empty() || static_cast<int>(sets.back().size()) == kWorksheetQuestionsPerPage) sets.emplace_back();
        sets.back().push_back(&q);
    }
    layout.questionPages = static_cast<int>(sets.size());
    for (const auto& onPage : sets) layout.pages.push_back(QuestionPage(order, onPage));

    // The key: a block for each question page, each block on the key page
    // where it still fits.
    std::vector<WorksheetPage> keyPages;
    // The heading on one line where it fits at its size, else the names on
    // as many lines as they need at a size still easy to read.
    const double headingWidth = kContentWidth - kKeyNamesLeft;
    std::vector<std::string> heading = KeyHeadingLines(order, headingWidth, kKeyTitlePoints);
    const double headingPoints = heading.size() == 1 ? kKeyTitlePoints : kKeyNamesPoints;
    if (heading.size() > 1) heading = KeyHeadingLines(order, headingWidth, kKeyNamesPoints);
    const double keyRule =
        heading.size() == 1 ? kKeyRule : std::max(kKeyRule, kHeaderTop + 1.0 + heading.size() * kKeyNamesLine + 2.0);
    const double keyTop = keyRule + kKeyRuleGap;
    double top = kKeyBottom;
    for (std::size_t set = 0; set < sets.size(); ++set) {
        const auto& onPage = sets[set];
        const bool fractions = std::any_of(onPage.begin(), onPage.end(),
                                           [](const WorksheetQuestion* q) { return q->form == AnswerForm::Fraction; });
        const double rowHeight = fractions ? kKeyFractionRowHeight : kKeyRowHeight;
        const double blockHeight = kKeyHeadingHeight + kKeyRowsTop + kWorksheetRows * rowHeight;
        if (top + blockHeight > kKeyBottom) {
            WorksheetPage page;
            page.answerKey = true;
            page.texts.push_back({{kLeft, kHeaderTop, 30, 10}, "こたえ", 16, SheetAlign::Left});
            if (heading.size() == 1) {
                page.texts.push_back({{kLeft + kKeyNamesLeft, kHeaderTop, headingWidth, 10}, heading.front(),
                                      headingPoints, SheetAlign::Left});
            } else {
                for (std::size_t line = 0; line < heading.size(); ++line)
                    page.texts.push_back({{kLeft + kKeyNamesLeft, kHeaderTop + 1.0 + static_cast<double>(line) * kKeyNamesLine,
                                           headingWidth, kKeyNamesLine},
                                          heading[line], headingPoints, SheetAlign::Left});
            }
            page.rules.push_back({kLeft, keyRule, kRight, keyRule, 0.5, false});
            keyPages.push_back(std::move(page));
            top = keyTop;
        }
        WorksheetPage& page = keyPages.back();
        page.texts.push_back({{kLeft, top, kContentWidth, kKeyHeadingHeight},
                              std::to_string(set + 1) + "ページ　" + StageName(onPage.front()->stage), 10,
                              SheetAlign::Left});
        page.rules.push_back({kLeft, top + kKeyHeadingHeight, kRight, top + kKeyHeadingHeight, 0.2, true});
        for (std::size_t k = 0; k < onPage.size(); ++k) {
            const WorksheetQuestion& q = *onPage[k];
            page.questions.push_back(q.number);
            const double x = kLeft + static_cast<double>(k % kWorksheetColumns) * kCellWidth + kCellPadding;
            const double y = top + kKeyHeadingHeight + kKeyRowsTop + static_cast<double>(k / kWorksheetColumns) * rowHeight;
            page.texts.push_back({{x, y, kLabelWidth, rowHeight}, QuestionLabel(q.number), kKeyPoints, SheetAlign::Left});
            page.expressions.push_back({{x + kLabelWidth, y, kCellWidth - 2 * kCellPadding - kLabelWidth, rowHeight},
                                        kKeyPoints, SheetAlign::Left, KeyPieces(q)});
        }
        top += blockHeight + kKeyBlockGap;
    }
    const int pageCount = layout.questionPages + static_cast<int>(keyPages.size());
    for (WorksheetPage& page : keyPages) layout.pages.push_back(std::move(page));
    for (std::size_t p = 0; p < layout.pages.size(); ++p)
        AddFooter(layout.pages[p], order, static_cast<int>(p) + 1, pageCount);
    return layout;
}

}  // namespace tolvan
