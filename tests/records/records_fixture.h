#pragma once
// What the records tests share: a world of fakes with a small tour, players
// in the table and results written into their result files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/data_files.h"
#include "core/files/file_layer.h"
#include "core/files/file_records.h"
#include "support/fake_services.h"
#include "support/result_records.h"

namespace tolvan::testing {

inline ResultRecord PracticeResult(int stage, int correct, int seconds = 300) {
    return Result(2, stage, 0, correct, seconds, correct >= 8);
}

struct RecordsWorld {
    FakeWorld world;

    RecordsWorld() {
        world.state.PlayerCount = 0;
        world.state.CurrentPlayer = 0;
        world.state.PlayerName.clear();
        // Cities 1..3 of a small tour; the names are stored with spaces.
        world.state.Cities[1] = {0, "ソウル  ", 0, 0, " 韓国 ", 0};
        world.state.Cities[2] = {0, "ペキン", 0, 0, "中国", 0};
        world.state.Cities[3] = {0, "ハノイ", 0, 0, "ベトナム", 1};
    }
    ~RecordsWorld() { SetFaultInjector(nullptr); }

    // Registers a player in the next slot; returns the slot.
    int addPlayer(const std::string& name, int laps = 0, int position = 0) {
        const int slot = ++world.state.PlayerCount;
        PlayerRecord& p = world.state.Players[static_cast<std::size_t>(slot)];
        p.Name = name;
        p.Laps = static_cast<std::int16_t>(laps);
        p.Position = static_cast<std::int16_t>(position);
        return slot;
    }
    void writeResults(int slot, const std::vector<ResultRecord>& results, const std::string& tail = "") {
        std::string bytes;
        for (const ResultRecord& r : results) bytes += EncodeResultRecord(r);
        world.folder.write("Kiroku5" + std::to_string(slot - 1) + ".dat", bytes + tail);
    }
    // `count` practice results of stage 12, the k-th with k % 11 right.
    void writeManyResults(int slot, int count) {
        std::vector<ResultRecord> results;
        for (int k = 1; k <= count; ++k) results.push_back(PracticeResult(12, k % 11));
        writeResults(slot, results);
    }
    std::string resultFile(int slot) const { return world.folder.read("Kiroku5" + std::to_string(slot - 1) + ".dat"); }
};

class RecordsTest : public ::testing::Test, public RecordsWorld {};

}  // namespace tolvan::testing
