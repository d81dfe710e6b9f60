// The delivered tour as the program reads it: city5.dat and Order5.dat from
// the program folder, loaded by the program's own loader.

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "core/state/program_state.h"
#include "core/state/stage_table.h"
#include "support/temp_folder.h"
#include "support/build_paths.h"

namespace tolvan {
namespace {

constexpr int kMapWidth = 9840;   // the map picture, in twips
constexpr int kMapHeight = 5805;

class DeliveredTour : public ::testing::Test {
protected:
    // Loaded once: every test reads the same delivered files.
    static void SetUpTestSuite() {
        records_ = std::make_unique<testing::TempFolder>();
        state_ = std::make_unique<ProgramState>();
        state_->AppPath = TOLVAN_PROGRAM_DIR;
        state_->RecordPath = records_->path();
        outcome_ = LoadDataFiles(*state_);
    }
    static void TearDownTestSuite() {
        state_.reset();
        records_.reset();
    }
    static const CityRecord& city(int position) { return state_->Cities[static_cast<std::size_t>(position)]; }
    static double distance(int position, double x, double y) {
        return std::hypot(city(position).MapX - x, city(position).MapY - y);
    }

    static inline std::unique_ptr<testing::TempFolder> records_;
    static inline std::unique_ptr<ProgramState> state_;
    static inline FileOutcome outcome_;
};

TEST_F(DeliveredTour, FilesHoldExactly86RecordsAndLoad) {
    ASSERT_TRUE(outcome_.ok()) << outcome_.description;
    EXPECT_EQ(std::filesystem::file_size(CityFilePath(*state_)), 86u * kCityRecordLength);
    EXPECT_EQ(std::filesystem::file_size(OrderFilePath(*state_)), 86u * kOrderRecordLength);
}

TEST_F(DeliveredTour, TokyoIsTheLastCityAndAReviewCity) {
    EXPECT_EQ(city(86).CityName, "東京");
    EXPECT_EQ(city(86).CountryName, "日本");
    EXPECT_NE(city(86).ReturnCity, 0);
}

TEST_F(DeliveredTour, ReviewCitiesFallBackToJustBeforeWhatTheyReview) {
    // Position of each review stage -> the position before the first stage it
    // covers (at least 1, so the first review still counts as one).
    const std::map<int, int> fallBack = {
        {4, 1},   {10, 4},  {19, 10}, {20, 14}, {32, 25}, {36, 32}, {43, 36},
        {53, 43}, {58, 53}, {66, 59}, {73, 66}, {78, 73}, {86, 78},
    };
    for (int p = 1; p <= 86; ++p) {
        SCOPED_TRACE("position " + std::to_string(p) + " " + city(p).CityName);
        // Position p studies stage p, so the review cities are where the review stages are.
        EXPECT_EQ(city(p).ReturnCity != 0, IsReviewStage(p));
        auto it = fallBack.find(p);
        EXPECT_EQ(city(p).ReturnCity, it == fallBack.end() ? 0 : it->second);
    }
}

TEST_F(DeliveredTour, EveryCityHasNamesThatFitItsRecord) {
    std::set<std::string> seen;
    for (int p = 1; p <= 86; ++p) {
        const CityRecord& c = city(p);
        SCOPED_TRACE("position " + std::to_string(p));
        EXPECT_FALSE(c.CityName.empty());
        EXPECT_FALSE(c.CountryName.empty());
        EXPECT_TRUE(CityRecordFits(c)) << c.CityName << "(" << c.CountryName << ")";
        // Trimmed on screen: padding would only waste the record's bytes.
        EXPECT_EQ(c.CityName.find(' '), std::string::npos);
        EXPECT_TRUE(seen.insert(c.CityName).second) << c.CityName << " is visited twice";
    }
}

TEST_F(DeliveredTour, EveryCityIsOnTheMap) {
    for (int p = 1; p <= 86; ++p) {
        SCOPED_TRACE("position " + std::to_string(p) + " " + city(p).CityName);
        EXPECT_GE(city(p).MapX, 0);
        EXPECT_LT(city(p).MapX, kMapWidth);
        EXPECT_GE(city(p).MapY, 0);
        EXPECT_LT(city(p).MapY, kMapHeight);
    }
}

TEST_F(DeliveredTour, EdgeCrossingLegMeetsTheFixedEdgeSegments) {
    // The map screen draws leg 63 as two fixed segments, from the left edge to
    // (330, 1350) and from the right edge to (8150, 1980).
    EXPECT_LE(distance(63, 330, 1350), 60.0);
    EXPECT_LE(distance(64, 8150, 1980), 60.0);
    // Flying west, the leg leaves on the left and comes back on the right.
    EXPECT_LT(city(63).MapX, kMapWidth / 3);
    EXPECT_GT(city(64).MapX, kMapWidth * 2 / 3);
}

TEST_F(DeliveredTour, NoLegIsLongerThanAThirdOfTheMapButTheEdgeCrossing) {
    // Leg 0 runs from Tokyo (86) to city 1, leg k from city k to city k + 1.
    for (int leg = 0; leg <= 85; ++leg) {
        if (leg == 63) continue;
        const int from = leg == 0 ? 86 : leg;
        const CityRecord& a = city(from);
        const CityRecord& b = city(leg + 1);
        const double length = std::hypot(b.MapX - a.MapX, b.MapY - a.MapY);
        EXPECT_LE(length, kMapWidth / 3.0) << "leg " << leg << ": " << a.CityName << " to " << b.CityName;
    }
}

TEST_F(DeliveredTour, PositionKStudiesStageK) {
    for (int k = 1; k <= 86; ++k) {
        EXPECT_EQ(state_->Order[static_cast<std::size_t>(k)].Stage, k) << "position " << k;
        EXPECT_EQ(state_->Order[static_cast<std::size_t>(k)].Reserved, 0) << "position " << k;
    }
}

}  // namespace
}  // namespace tolvan
