/*
 * The world map screen in three modes. Viewing draws the whole route at once and offers one button
 * per player; pressPlayer marks that player's city. The other modes draw the legs already flown in
 * open. The first tick (phase 0) then draws the next leg, marks the next city and places the
 * plane. Later ticks either alternate the marker colours (phases 1 and 2) or, after a pass that
 * left the player at position 0, fly the plane leftwards round the screen until the Closing
 * screen.
 */
#include "tour/world_map.h"

#include <algorithm>

#include "core/state/names.h"
#include "core/state/stage_table.h"

namespace tolvan {

namespace {

constexpr const char* kCityMarkerText = "●";
constexpr const char* kReturnMarkerText = "▲";

// A marker followed by a name.
std::string Marked(const char* marker, const std::string& name) {
    std::string text = marker;
    text += name;
    return text;
}

}  // namespace

WorldMapModel::WorldMapModel(ProgramState& state, ScreenServices& services, MapMode mode)
    : ScreenModelOf(state, services),
      mode_(mode),
      geometry_(state.Cities, kWorldMapLeft, kWorldMapTop, state.MapScaleX, state.MapScaleY) {}

const PlayerRecord& WorldMapModel::player() const {
    // An unknown slot reads as a default record (position 0, no laps) without indexing Players.
    static const PlayerRecord nobody{};
    const int slot = state_.CurrentPlayer;
    if (slot < 1 || slot > kMaxPlayers) return nobody;
    return state_.Players[static_cast<std::size_t>(slot)];
}

const CityRecord* WorldMapModel::cityAt(int position) const {
    if (position < 1 || position > kCityCount) return nullptr;
    return &state_.Cities[static_cast<std::size_t>(position)];
}

MapMark WorldMapModel::markerOn(const std::string& text, MapColour colour, int position) const {
    const TwipPoint city = geometry_.city(position);
    // Half the marker's size is subtracted so the marker's centre lies on the city's point.
    return {text, true, {city.x - kCityMarkerWidth / 2, city.y - kCityMarkerHeight / 2}, colour};
}

void WorldMapModel::open() {
    // Everything is reset here, so opening the model again starts the screen over.
    view_ = WorldMapView{};
    timer_.running = false;
    drawn_ = 0;
    phase_ = 0;
    loops_ = 0;
    lapFlight_ = false;

    const TwipPoint tokyo = geometry_.city(kCityCount);
    view_.start = {"スタート", true, tokyo, MapColour::Plain};
    // The Tokyo label sits directly below the start label on the same city point.
    view_.tokyo = {"東京", true, {tokyo.x, tokyo.y + kStartLabelHeight}, MapColour::Plain};

    if (mode_ == MapMode::Viewing) {
        // Legs 0 to kCityCount - 1 are drawn; the last leg is never drawn.
        for (int k = 0; k < kCityCount; ++k) view_.legs.draw(k);
        // Players is indexed from slot 1, so button i shows slot i + 1; the clamp keeps a garbled
        // count within the buttons.
        const int players = std::clamp<int>(state_.PlayerCount, 0, kPlayerButtons);
        for (int i = 0; i < players; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            view_.playerCaptions[slot] = TrimSpaces(state_.Players[slot + 1].Name);
            view_.players[slot] = {true, true};
        }
        view_.next[1] = "名前のボタンを押してみよう！";
        view_.nextColour = MapColour::White;
        view_.cancelCaption = "戻る";
        view_.cancel = {true, true};
        changed();
        return;
    }

    const int position = player().Position;
    if (position >= 1) {
        // For position 5, legs 0 to 4 are drawn and drawn_ becomes 5, the leg the first tick adds
        // (city 5 to city 6).
        for (int k = 0; k < position; ++k) view_.legs.draw(k);
        drawn_ = position;
    }
    timer_ = {true, kMapFirstTickInterval};
    // At position 0 nothing is drawn yet, so the plane stays hidden until the first tick.
    view_.plane = {drawn_ != 0, geometry_.leg(0).from, PlaneHeading::Left};
    // Cancel stays hidden until the first blink.
    view_.cancel = {false, true};
    view_.cancelCaption = mode_ == MapMode::ExamStart ? "スタート" : "戻る";
    changed();
}

void WorldMapModel::tick() {
    if (hasLeft() || mode_ == MapMode::Viewing) return;
    if (phase_ == 0) firstTick();
    else if (lapFlight_) fly();
    else blink();
}

void WorldMapModel::firstTick() {
    const int position = player().Position;
    // Only a pass that left the player at position 0 starts the lap flight; every other case shows
    // the next city and blinks.
    lapFlight_ = position == 0 && mode_ == MapMode::AfterPass;
    view_.plane.visible = false;

    if (!lapFlight_) {
        // drawn_ 0 adds leg 0 from Tokyo to city 1; at drawn_ == kCityCount no leg is added,
        // because the last leg is never drawn.
        if (drawn_ == 0) view_.legs.draw(0);
        else if (drawn_ != kCityCount) view_.legs.draw(drawn_);
        view_.cityMarker = markerOn(kCityMarkerText, MapColour::White, drawn_ + 1);

        view_.name = TrimSpaces(state_.PlayerName) + " は";
        view_.city = CityText(state_.Cities, position);
        view_.next[1] = Marked(kCityMarkerText, CityText(state_.Cities, position + 1));
        view_.next[2] = "めざしてがんばろう。";
        if (mode_ == MapMode::ExamStart) {
            view_.verb = "にいるんだ。";
            view_.next[0].clear();
            const CityRecord* next = cityAt(position + 1);
            // A next city with a ReturnCity is a review city: the warning names the city a failure
            // sends the player back to, marked in red.
            if (const int fallBack = next ? next->ReturnCity : 0; fallBack != 0) {
                const CityRecord* back = cityAt(fallBack);
                view_.warning = {"ここは恐怖の復習問題都市。", "合格しないと、",
                                 Marked(kReturnMarkerText, back ? TrimSpaces(back->CityName) : std::string()),
                                 "まで、戻ってしまうぞ！"};
                view_.returnMarker = markerOn(kReturnMarkerText, MapColour::Red, fallBack);
            }
        } else {
            view_.verb = "まで来たんだ。";
            view_.next[0] = "次は";
        }
        // Centred on the city the next leg starts from.
        const TwipPoint from = geometry_.leg(drawn_).from;
        view_.plane.at = {from.x - kPlaneSize / 2, from.y - kPlaneSize / 2};
    } else {
        loops_ = 0;
        view_.next = {"やった。とうとう", "世界 １周", "に成功したぞ。"};
        // The lap flight starts with the plane's corner at Tokyo's point, not centred on it.
        view_.plane.at = geometry_.city(kCityCount);
    }

    // The edge leg is drawn running off the left edge, so the plane faces left there whatever the
    // two cities' order.
    view_.plane.heading =
        geometry_.goesRight(drawn_) && drawn_ != kEdgeLeg ? PlaneHeading::Right : PlaneHeading::Left;
    view_.plane.visible = true;
    timer_.interval = kMapBlinkInterval;
    phase_ = 1;
    changed();
}

void WorldMapModel::blink() {
    // The first blink also reveals cancel; after that, the city and return markers swap red and
    // white each tick.
    if (phase_ == 1) {
        view_.cancel.visible = true;
        view_.cityMarker.colour = MapColour::Red;
        view_.returnMarker.colour = MapColour::White;
        phase_ = 2;
    } else {
        view_.cityMarker.colour = MapColour::White;
        view_.returnMarker.colour = MapColour::Red;
        phase_ = 1;
    }
    changed();
}

void WorldMapModel::fly() {
    timer_.interval = kLapFlightInterval;
    TwipPoint& at = view_.plane.at;
    // Each tick moves the plane left by one step; passing the left edge puts it at the right edge
    // and counts a loop.
    at.x -= kLapFlightStep;
    if (at.x < 0) {
        at.x = kScreenWidthTwips;
        ++loops_;
    }
    // With 2 laps, the plane must wrap twice and then pass Tokyo's x before the Closing screen
    // opens.
    const int circles = std::clamp<int>(player().Laps, 0, kMostLapCircles);
    // Home: past Tokyo once the plane has gone round as often as the laps
    // (a lap count below one ends the flight at the first pass of Tokyo).
    if (at.x < geometry_.city(kCityCount).x && loops_ >= circles) {
        leaveTo(Screen::Closing);
        return;
    }
    changed();
}

void WorldMapModel::pressCancel() {
    if (hasLeft() || !view_.cancel.visible) return;
    view_.cancel.visible = false;
    switch (mode_) {
    case MapMode::ExamStart:
        // A stage the tour does not know (a garbled stage order) has no
        // drill: back to the menu rather than a screen without a way out.
        if (FindStage(state_.CurrentStage))
            leaveTo(DrillRequest{state_.CurrentStage, PlayMode::Exam, false});
        else
            leaveTo(Screen::Menu);
        return;
    case MapMode::AfterPass:
        // Position 0 after a pass means a completed lap, so cancel skips the rest of the flight
        // and goes to Closing.
        if (player().Position != 0) leaveTo(Screen::Menu);
        else leaveTo(Screen::Closing);
        return;
    case MapMode::Viewing:
        leaveTo(Screen::RecordsOverview);
        return;
    }
}

void WorldMapModel::pressPlayer(int index) {
    if (hasLeft() || mode_ != MapMode::Viewing || index < 0 || index >= kPlayerButtons) return;
    const auto slot = static_cast<std::size_t>(index);
    if (!view_.players[slot].visible) return;
    // Button index i again stands for slot i + 1.
    const PlayerRecord& chosen = state_.Players[slot + 1];
    view_.name = TrimSpaces(chosen.Name) + " は";
    view_.cityColour = MapColour::Red;
    const int position = chosen.Position;
    view_.city = CityText(state_.Cities, position);
    // Position 0 (not started, or back home) puts the marker on Tokyo.
    view_.cityMarker = markerOn(kCityMarkerText, MapColour::Red, position != 0 ? position : kCityCount);
    view_.verb = "にいるんだ。";
    changed();
}

}  // namespace tolvan
