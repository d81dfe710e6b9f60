#pragma once
// Random sources behind the Random interface: the program's seeded source
// and, for tests, a source that replays given draws; and the question
// sources the program's drills draw from.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "core/screen_kit/screen_services.h"
#include "core/state/interfaces.h"

namespace tolvan {

// Uniform draws on [0, 1) with 53 random bits each. A drill screen makes a
// fresh one from the clock when it opens; a given seed replays a sequence.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    // Seeded from the steady and the system clock.
    static SeededRandom fromClock();

    double next() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine_;
};

// Returns the given draws in order; running out is a fault of the test and
// throws std::out_of_range.
class ScriptedRandom final : public Random {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<double> draws) : draws_(std::move(draws)) {}

    void push(double r) { draws_.push_back(r); }
    double next() override;
    std::size_t used() const { return next_; }
    std::size_t remaining() const { return draws_.size() - next_; }

private:
    std::vector<double> draws_;
    std::size_t next_ = 0;
};

// Passes draws through from another source and counts them.
class CountingRandom final : public Random {
public:
    explicit CountingRandom(Random& inner) : inner_(inner) {}
    double next() override {
        ++count_;
        return inner_.next();
    }
    std::uint64_t count() const { return count_; }
    void resetCount() { count_ = 0; }

private:
    Random& inner_;
    std::uint64_t count_ = 0;
};

// The program's: every drill screen a fresh SeededRandom from the clock, and
// the drills' own generators.
class ClockSeededQuestions final : public QuestionSources {
public:
    std::unique_ptr<Random> freshRandom() override { return std::make_unique<SeededRandom>(SeededRandom::fromClock()); }
};

}  // namespace tolvan
