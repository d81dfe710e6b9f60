// A screen's request carries that screen's fields and nothing else: the
// requests that mean nothing do not compile. Checked here at compile time.
#include <gtest/gtest.h>

#include <type_traits>

#include "core/screen_kit/navigation.h"

namespace tolvan {
namespace {

// Whether a screen opens from a constant with nothing to say.
template <Screen S>
concept OpensWithNothing = requires { typename std::integral_constant<Screen, PlainRequest{S}.screen>; };

static_assert(OpensWithNothing<Screen::Menu>);
static_assert(OpensWithNothing<Screen::Settings>);
static_assert(OpensWithNothing<Screen::Abort>);
// Screens that need a request of their own cannot be opened bare.
static_assert(!OpensWithNothing<Screen::Map>);
static_assert(!OpensWithNothing<Screen::IntegerDrill>);
static_assert(!OpensWithNothing<Screen::Grading>);
static_assert(!OpensWithNothing<Screen::RecordList>);
static_assert(!OpensWithNothing<Screen::ColumnPaper>);

// Whether a request can be written with these fields.
template <class Request, class... Fields>
concept Writable = requires(Fields... fields) { Request{fields...}; };

static_assert(Writable<DrillRequest, int, PlayMode, bool>);
static_assert(Writable<ScreenRequest, PlainRequest>);
static_assert(Writable<ScreenRequest, MapRequest>);
static_assert(Writable<MapRequest, MapMode>);
static_assert(Writable<RecordListRequest, int>);
// A map mode on a drill request, a page on the menu, a stage on the map, a
// mode on a page.
static_assert(!Writable<DrillRequest, int, PlayMode, bool, MapMode>);
static_assert(!Writable<ScreenRequest, PlainRequest, int>);
static_assert(!Writable<ScreenRequest, MapRequest, int>);
static_assert(!Writable<MapRequest, MapMode, int>);
static_assert(!Writable<RecordListRequest, int, PlayMode>);
// A grading request takes a finished set, not a drill's request.
static_assert(!Writable<GradingRequest, DrillRequest>);
static_assert(!std::is_convertible_v<DrillRequest, GradingRequest>);
// The pages of the two records screens are not interchangeable.
static_assert(!std::is_convertible_v<RecordListRequest, ProgressChartRequest>);

// No request reads another screen's field.
template <class Request>
concept HasAnyScreensFields = requires(const Request& r) { r.map; } || requires(const Request& r) { r.drill; } ||
                              requires(const Request& r) { r.recordPage; };
static_assert(!HasAnyScreensFields<ScreenRequest>);

// Every screen names the one kind of request it is made from.
static_assert(std::is_same_v<RequestOf<Screen::FractionDrill>::type, DrillRequest>);
static_assert(std::is_same_v<RequestOf<Screen::FractionGrading>::type, GradingRequest>);
static_assert(std::is_same_v<RequestOf<Screen::ProgressChart>::type, ProgressChartRequest>);
static_assert(std::is_same_v<RequestOf<Screen::Closing>::type, PlainRequest>);

TEST(ScreenRequests, EachRequestHoldsOnlyItsOwnKind) {
    const ScreenRequest drill = DrillRequest{12, PlayMode::Exam, true};
    ASSERT_NE(drill.as<DrillRequest>(), nullptr);
    EXPECT_EQ(*drill.as<DrillRequest>(), (DrillRequest{12, PlayMode::Exam, true}));
    EXPECT_EQ(drill.as<MapRequest>(), nullptr);
    EXPECT_EQ(drill.as<PlainRequest>(), nullptr);
    const ScreenRequest menu{Screen::Menu};
    ASSERT_NE(menu.as<PlainRequest>(), nullptr);
    EXPECT_EQ(menu.as<PlainRequest>()->screen, Screen::Menu);
    EXPECT_EQ(menu.as<DrillRequest>(), nullptr);
}

}  // namespace
}  // namespace tolvan
