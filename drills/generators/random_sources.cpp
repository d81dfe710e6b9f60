/*
 * Seeds SeededRandom by XOR-ing the steady clock with the system clock times a constant, and makes
 * ScriptedRandom return its draws in order, throwing once they run out.
 */
#include "drills/generators/random_sources.h"

#include <chrono>
#include <stdexcept>

namespace tolvan {

SeededRandom SeededRandom::fromClock() {
    auto steady = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    auto system = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return SeededRandom(steady ^ (system * 0x9E3779B97F4A7C15ull));
}

double ScriptedRandom::next() {
    if (next_ >= draws_.size()) throw std::out_of_range("scripted random source ran out of draws");
    return draws_[next_++];
}

}  // namespace tolvan
