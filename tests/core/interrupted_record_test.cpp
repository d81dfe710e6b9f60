// A set is recorded in steps (the result record, then the player table
// through Player5.dat.new). The program may be stopped between any two of
// them: a kill, a power cut, a child pulling the plug. Whatever the moment,
// the next start must find every player's records and counters in step,
// with the set kept whole if its record and table reached the disk, so the
// next set is never written over one the pupil was told was recorded.

#include <gtest/gtest.h>

#include <vector>

#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "support/stopped_program.h"

namespace tolvan {
namespace {

using testing::RecordsDisk;
using testing::RunAndStopAt;

// Two players who have studied two sets each.
struct Disk : RecordsDisk {
    void prepare() {
        std::string table;
        for (int p = 1; p <= 2; ++p) table += EncodePlayerRecord({0, 0, 2, "P" + std::to_string(p), 1, 1, 1, 1});
        records.write("Player5.dat", table);
        ResultRecord r;
        r.Mode = 2;
        r.Stage = 3;
        records.write("Kiroku50.dat", EncodeResultRecord(r) + EncodeResultRecord(r));
        records.write("Kiroku51.dat", EncodeResultRecord(r) + EncodeResultRecord(r));
    }
};

// Records a set of player 1 in a child process that is killed at the
// `stopAt`-th call into the file system; true when it got through whole.
bool RecordAndStopAt(const Disk& disk, int stopAt) {
    return RunAndStopAt(disk, stopAt, [](ProgramState& state) {
        state.CurrentPlayer = 1;
        state.CorrectCount = 9;
        return RecordResult(state, FinishedSet{12, PlayMode::Exam}, true, {2026, 12, 13, 9, 0, 0, 0}).ok();
    });
}

TEST(InterruptedRecord, AfterAStopAtAnyStepRecordsAndCountersAgree) {
    bool completed = false;
    int kept = 0, dropped = 0;
    for (int stopAt = 1; !completed && stopAt < 100; ++stopAt) {
        Disk disk;
        disk.prepare();
        completed = RecordAndStopAt(disk, stopAt);

        ProgramState state = disk.freshState();
        ASSERT_TRUE(LoadDataFiles(state).ok()) << stopAt;
        for (int slot = 1; slot <= 2; ++slot) {
            std::vector<ResultRecord> records;
            ASSERT_TRUE(ReadResults(ResultFilePath(state, slot), records).ok());
            const PlayerRecord& p = state.Players[static_cast<std::size_t>(slot)];
            EXPECT_EQ(static_cast<long long>(records.size()), p.ExamCount + p.PracticeCount)
                << "player " << slot << ", stopped at call " << stopAt;
        }
        const PlayerRecord& p = state.Players[1];
        ASSERT_TRUE(p.ExamCount == 1 || p.ExamCount == 2) << stopAt;
        if (p.ExamCount == 2) {
            // Kept whole: counted, moved on, and its record is the last.
            ++kept;
            EXPECT_EQ(p.Position, 3);
            std::vector<ResultRecord> records;
            ReadResults(ResultFilePath(state, 1), records);
            EXPECT_EQ(records.back().Stage, 12);
        } else {
            ++dropped;
            EXPECT_EQ(p.Position, 2);
        }
        EXPECT_FALSE(disk.records.exists("Player5.dat.new")) << stopAt;
        // The next set goes after the last counted one and is read back.
        state.CurrentPlayer = 1;
        ASSERT_TRUE(RecordResult(state, FinishedSet{5, PlayMode::Practice}, false, {}).ok());
        std::vector<ResultRecord> after;
        ReadResults(ResultFilePath(state, 1), after);
        EXPECT_EQ(after.back().Stage, 5);
        EXPECT_EQ(static_cast<int>(after.size()), state.Players[1].ExamCount + state.Players[1].PracticeCount);
    }
    EXPECT_TRUE(completed);
    // Stops before the table was whole lose the set; later ones keep it.
    EXPECT_GT(kept, 0);
    EXPECT_GT(dropped, 0);
}

}  // namespace
}  // namespace tolvan
