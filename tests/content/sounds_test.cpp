// The delivered wave files: every sound the program plays is there, is a
// wave file a player can open, is not silent, is short enough not to run
// into the next key press, and is as loud as the others.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "support/build_paths.h"

namespace {

struct Wave {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;

    double seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
    double rms() const {
        double sum = 0;
        for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
        return std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
    }
    int peak() const {
        int p = 0;
        for (std::int16_t s : samples) p = std::max(p, std::abs(static_cast<int>(s)));
        return p;
    }
};

std::uint32_t Le32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t Le16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// Reads a RIFF WAVE file of 16-bit PCM; nullopt (with the reason) when it is
// anything else, so a broken or foreign file fails the test by name.
std::optional<Wave> ReadWave(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "missing";
        return std::nullopt;
    }
    const std::string b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        why = "not a RIFF WAVE file";
        return std::nullopt;
    }
    Wave w;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::size_t size = Le32(b, at + 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) {
            why = "chunk " + id + " runs past the end";
            return std::nullopt;
        }
        if (id == "fmt ") {
            if (size < 16 || Le16(b, body) != 1) {
                why = "not PCM";
                return std::nullopt;
            }
            w.channels = Le16(b, body + 2);
            w.rate = static_cast<int>(Le32(b, body + 4));
            w.bits = Le16(b, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || w.bits != 16 || w.channels < 1 || w.rate <= 0) {
                why = "data before a 16-bit PCM format";
                return std::nullopt;
            }
            for (std::size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(static_cast<std::int16_t>(Le16(b, body + i)));
            return w;
        }
        at = body + size + (size & 1);
    }
    why = "no data chunk";
    return std::nullopt;
}

struct Sound {
    const char* file;
    double maxSeconds;
};

// Every name in the program's sound table. Key sounds are cut off by the next
// key, so they stay well under a second and a half; only the two fanfares of
// passing and failing a set may run longer.
const Sound kSounds[] = {
    {"0.wav", 1.5},       {"1.wav", 1.5},         {"2.wav", 1.5},        {"3.wav", 1.5},
    {"4.wav", 1.5},       {"5.wav", 1.5},         {"6.wav", 1.5},        {"7.wav", 1.5},
    {"8.wav", 1.5},       {"9.wav", 1.5},         {"10.wav", 1.5},       {"maru.wav", 1.5},
    {"BATSU.wav", 1.5},   {"fugokaku.wav", 1.5},  {"tasu.wav", 1.5},     {"hiku.wav", 1.5},
    {"kake.wav", 1.5},    {"goukaku.wav", 3.0},   {"hugokaku.wav", 3.0},
};

std::string PathOf(const char* file) { return std::string(TOLVAN_PROGRAM_DIR) + "/" + file; }

class DeliveredSound : public ::testing::TestWithParam<Sound> {};

TEST_P(DeliveredSound, IsAShortAudibleUnclippedWave) {
    const Sound s = GetParam();
    std::string why;
    const std::optional<Wave> w = ReadWave(PathOf(s.file), why);
    ASSERT_TRUE(w) << s.file << ": " << why;
    EXPECT_EQ(w->channels, 1);
    EXPECT_GE(w->rate, 22050);
    EXPECT_GE(w->seconds(), 0.2);
    EXPECT_LT(w->seconds(), s.maxSeconds);
    EXPECT_GT(w->rms(), 0.05) << "too quiet to hear";
    EXPECT_LT(w->peak(), 32767) << "clipped";
}

INSTANTIATE_TEST_SUITE_P(SoundTable, DeliveredSound, ::testing::ValuesIn(kSounds),
                         [](const ::testing::TestParamInfo<Sound>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             return "file_" + name;
                         });

TEST(DeliveredSounds, AllPlayAtTheSameLoudness) {
    double quietest = 0;
    double loudest = -100;
    std::string quietestFile;
    std::string loudestFile;
    for (const Sound& s : kSounds) {
        std::string why;
        const std::optional<Wave> w = ReadWave(PathOf(s.file), why);
        ASSERT_TRUE(w) << s.file << ": " << why;
        const double db = 20 * std::log10(w->rms());
        if (quietestFile.empty() || db < quietest) quietest = db, quietestFile = s.file;
        if (loudestFile.empty() || db > loudest) loudest = db, loudestFile = s.file;
    }
    EXPECT_LE(loudest - quietest, 1.5) << loudestFile << " is " << loudest << " dB RMS, " << quietestFile << " "
                                       << quietest << " dB";
}

}  // namespace
