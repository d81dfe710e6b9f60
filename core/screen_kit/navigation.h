#pragma once
// How one screen hands over to the next: a typed request per screen, so a
// screen learns why it opens from its request alone. Nothing is left in the
// program state for the next screen to find.

#include <array>
#include <optional>
#include <string>
#include <variant>

#include "core/state/screens.h"

namespace tolvan {

// Why the world map opens: the start of an exam, after a passed exam (it
// flies the new leg), or only to look at the tour.
enum class MapMode { ExamStart, AfterPass, Viewing };

// Each screen's request says what that screen is opened for and nothing
// else: a drill its stage, a grading screen the set just worked, the map its
// mode, the record list and the progress chart their page, a paper its kind.
// The other screens open with nothing (PlainRequest). The request names its
// screen (ScreenOf, with the stage table for drills and grading).

// What a drill screen is opened for; the stage's drill serves it.
struct DrillRequest {
    int stage = 0;
    PlayMode mode = PlayMode::Practice;
    bool review = false;   // walk the questions graded wrong instead of a new set
    friend bool operator==(const DrillRequest&, const DrillRequest&) = default;
};

// Grades a finished set; the stage's grading screen serves it.
struct GradingRequest {
    FinishedSet set;
    friend bool operator==(const GradingRequest&, const GradingRequest&) = default;
};

struct MapRequest {
    MapMode mode = MapMode::Viewing;
    friend bool operator==(const MapRequest&, const MapRequest&) = default;
};

// The page of the current player's record list: the list opens at it, and
// the progress chart goes back to it.
struct RecordListRequest {
    int page = 1;
    friend bool operator==(const RecordListRequest&, const RecordListRequest&) = default;
};
struct ProgressChartRequest {
    int page = 1;
    friend bool operator==(const ProgressChartRequest&, const ProgressChartRequest&) = default;
};

// A paper over its drill; PaperKind::None opens nothing.
struct PaperRequest {
    PaperKind paper = PaperKind::Column;
    friend bool operator==(const PaperRequest&, const PaperRequest&) = default;
};

// The screens opened with nothing to say.
constexpr bool OpensPlain(Screen screen) {
    switch (screen) {
    case Screen::Menu:
    case Screen::PlayerSelection:
    case Screen::PracticeChooser:
    case Screen::Closing:
    case Screen::RecordsOverview:
    case Screen::ClassRecords:
    case Screen::Settings:
    case Screen::Exit:
    case Screen::Abort:
        return true;
    default:
        return false;
    }
}

namespace detail {
// Not constexpr: reached while building a PlainRequest, it stops the build.
inline Screen ScreenNeedsItsOwnRequest(Screen screen) { return screen; }
}  // namespace detail

// One of the screens opened with nothing to say. Made at compile time only,
// so naming a screen that needs a request of its own does not compile.
struct PlainRequest {
    consteval PlainRequest(Screen s) : screen(OpensPlain(s) ? s : detail::ScreenNeedsItsOwnRequest(s)) {}
    Screen screen;
    friend bool operator==(const PlainRequest&, const PlainRequest&) = default;
};

// The next screen and what it is opened for: exactly one screen's request.
class ScreenRequest {
public:
    using Parts = std::variant<PlainRequest, DrillRequest, GradingRequest, MapRequest, RecordListRequest,
                               ProgressChartRequest, PaperRequest>;

    ScreenRequest(PlainRequest r) : parts_(r) {}
    ScreenRequest(const DrillRequest& r) : parts_(r) {}
    ScreenRequest(const GradingRequest& r) : parts_(r) {}
    ScreenRequest(const MapRequest& r) : parts_(r) {}
    ScreenRequest(const RecordListRequest& r) : parts_(r) {}
    ScreenRequest(const ProgressChartRequest& r) : parts_(r) {}
    ScreenRequest(const PaperRequest& r) : parts_(r) {}

    // The request of one kind, or nullptr.
    template <class Request>
    const Request* as() const {
        return std::get_if<Request>(&parts_);
    }
    const Parts& parts() const { return parts_; }
    friend bool operator==(const ScreenRequest&, const ScreenRequest&) = default;

private:
    Parts parts_;
};

// The request type each screen is made from.
template <Screen S>
struct RequestOf {
    static_assert(OpensPlain(S));
    using type = PlainRequest;
};
template <> struct RequestOf<Screen::IntegerDrill> { using type = DrillRequest; };
template <> struct RequestOf<Screen::FractionDrill> { using type = DrillRequest; };
template <> struct RequestOf<Screen::PercentageDrill> { using type = DrillRequest; };
template <> struct RequestOf<Screen::Grading> { using type = GradingRequest; };
template <> struct RequestOf<Screen::FractionGrading> { using type = GradingRequest; };
template <> struct RequestOf<Screen::Map> { using type = MapRequest; };
template <> struct RequestOf<Screen::RecordList> { using type = RecordListRequest; };
template <> struct RequestOf<Screen::ProgressChart> { using type = ProgressChartRequest; };
template <> struct RequestOf<Screen::ColumnPaper> { using type = PaperRequest; };
template <> struct RequestOf<Screen::LongDivisionPaper> { using type = PaperRequest; };
template <> struct RequestOf<Screen::FractionPaper> { using type = PaperRequest; };

// A paper's worked answer, copied back into its drill's fields in order
// (the integer drill: answer and remainder; the fraction drill: whole
// number, numerator and denominator).
struct PaperAnswer {
    std::array<std::string, 3> fields{};
    friend bool operator==(const PaperAnswer&, const PaperAnswer&) = default;
};

bool IsPaper(Screen screen);

// The screen a request opens: a drill request its stage's drill, a grading
// request its stage's grading screen, a paper request its paper's screen.
// Throws std::out_of_range for a stage outside 1..86 or PaperKind::None.
Screen ScreenOf(const ScreenRequest& request);

// The screen of a paper kind; throws std::out_of_range for PaperKind::None.
Screen ScreenOfPaper(PaperKind paper);

// Shows the next screen. A drill names its grading screen, a grading
// screen the review, and so on; the app makes the screen and shows it once
// the event that asked has been handled.
class Navigator {
public:
    virtual ~Navigator() = default;
    virtual void open(const ScreenRequest& next) = 0;
    // A calculation paper closes and its drill, still loaded behind it,
    // comes to the front again; with an answer, the drill takes it over.
    virtual void returnFromPaper(const std::optional<PaperAnswer>& answer) = 0;

    // The screens opened with nothing to say.
    void show(PlainRequest next) { open(next); }
};

}  // namespace tolvan
