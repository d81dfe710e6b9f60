// The class report of a large class: 40 pupils with 2,000 sets each, in
// eight records folders of five players (one per computer), read, merged and
// written as CSV. It must take well under a second.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "records/class_report.h"

namespace {

constexpr int kFolders = 8;
constexpr int kPlayersPerFolder = 5;
constexpr int kSetsPerPupil = 2000;

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The folders, made once in a fresh temporary folder.
class LargeClass {
public:
    LargeClass() {
        // mkdtemp fills in the XXXXXX in place, which is why the string's writable buffer is
        // passed, and returns that same path.
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvan-bench-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        for (int f = 0; f < kFolders; ++f) {
            const std::string folder = root_ + "/pc" + std::to_string(f + 1);
            std::filesystem::create_directories(folder);
            std::string table;
            for (int p = 0; p < kPlayersPerFolder; ++p) {
                tolvan::PlayerRecord player;
                player.Name = "pupil" + std::to_string(f * kPlayersPerFolder + p);
                // Positions cycle through 1..86; folder 2, player 3 gives 1 + (14 + 3) % 86 = 18.
                player.Position = static_cast<std::int16_t>(1 + (f * 7 + p) % 86);
                // The 2,000 sets split into 500 exams, 400 of them passed, and 1,500 practice
                // sets.
                player.ExamCount = kSetsPerPupil / 4;
                player.ExamPassCount = kSetsPerPupil / 5;
                player.PracticeCount = kSetsPerPupil - kSetsPerPupil / 4;
                table += tolvan::EncodePlayerRecord(player);
                std::string results;
                for (int k = 0; k < kSetsPerPupil; ++k) {
                    tolvan::ResultRecord r;
                    // Every fourth set (k = 0, 4, 8, ...) is mode 1 and the rest mode 2, so 500 of
                    // the 2,000 match the exam count above.
                    r.Mode = k % 4 == 0 ? 1 : 2;
                    r.Stage = static_cast<std::int16_t>(1 + (k * 13 + p) % 86);
                    // k % 20 runs the day part of the stamp through 10..29.
                    r.Stamp = "202405" + std::to_string(10 + k % 20) + " 090507 ";
                    r.Questions = 10;
                    r.Answered = 10;
                    // Correct runs 0..10, and Passed is -1 from eight up; k = 3, f = 1 gives 22 %
                    // 11 = 0, not passed.
                    r.Correct = static_cast<std::int16_t>((k * 7 + f) % 11);
                    r.Seconds = 300;
                    r.Passed = r.Correct >= 8 ? -1 : 0;
                    results += tolvan::EncodeResultRecord(r);
                }
                // One results file per player, numbered by its place 0..4 in the folder's player
                // table.
                WriteFile(folder + "/Kiroku5" + std::to_string(p) + ".dat", results);
            }
            WriteFile(folder + "/Player5.dat", table);
            folders_.push_back({"pc" + std::to_string(f + 1), folder});
        }
    }
    ~LargeClass() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::vector<tolvan::ClassFolder>& folders() const { return folders_; }

private:
    std::string root_;
    std::vector<tolvan::ClassFolder> folders_;
};

void BM_ClassReport40PupilsBy2000Sets(benchmark::State& state) {
    // Being static, the 40 x 2,000 records are written once for the whole run, outside the timed
    // loop, and removed at program exit.
    static const LargeClass large;
    const tolvan::CityTable cities{};
    for (auto _ : state) {
        const tolvan::ClassReport report = tolvan::ReadClassReport(large.folders(), cities);
        // 8 folders x 5 players = 40 pupils expected; fewer means the merge lost some.
        if (report.pupils.size() != kFolders * kPlayersPerFolder) state.SkipWithError("pupils missing");
        benchmark::DoNotOptimize(tolvan::ClassReportCsv(report));
    }
    // Items are result records: 40 pupils x 2,000 sets = 80,000 per iteration.
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * kFolders * kPlayersPerFolder * kSetsPerPupil);
}
BENCHMARK(BM_ClassReport40PupilsBy2000Sets)->Unit(benchmark::kMillisecond);

}  // namespace
