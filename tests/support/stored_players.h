#pragma once
// Players as the tests put them on the disk: names padded to their 12
// stored bytes, and numbered players whose counters and results tell them
// apart, so that a player found with another's shows at once.

#include <cstdint>
#include <string>
#include <vector>

#include "core/files/file_records.h"

namespace tolvan::testing {

// A name as Player5.dat stores it: padded with spaces to 12 bytes. `bytes`
// is the name's length in CP932 (a kana takes two).
inline std::string Stored(const std::string& name, std::size_t bytes) { return name + std::string(12 - bytes, ' '); }
inline std::string Stored(const std::string& ascii) { return Stored(ascii, ascii.size()); }

// Player p, named "Pp": p laps, at position 3p, p + 1 practice sets of
// which one passed, and a reserved field that must go back as it came.
inline PlayerRecord PlayerOf(int p) {
    PlayerRecord r;
    r.Reserved = 7;
    r.Laps = static_cast<std::int16_t>(p);
    r.Position = static_cast<std::int16_t>(3 * p);
    r.Name = Stored("P" + std::to_string(p));
    r.PracticeCount = static_cast<std::int16_t>(p + 1);
    r.PracticePassCount = 1;
    return r;
}

// Player p's result file: practice sets of stages 10p, 10p + 1 ... 11p,
// the k-th with k right.
inline std::vector<ResultRecord> ResultsOf(int p) {
    std::vector<ResultRecord> results;
    for (int k = 0; k <= p; ++k) {
        ResultRecord r;
        r.Mode = 2;
        r.Stage = static_cast<std::int16_t>(10 * p + k);
        r.Stamp = "20261213 101500 ";
        r.Questions = 10;
        r.Correct = static_cast<std::int16_t>(k);
        results.push_back(r);
    }
    return results;
}

}  // namespace tolvan::testing
