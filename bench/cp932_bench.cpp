// Decoding CP932 text, valid and garbled: the time must grow with the
// length, whatever the bytes (a garbled settings or data file is decoded at
// start-up).

#include <benchmark/benchmark.h>

#include <string>

#include "core/files/cp932.h"

namespace {

void BM_DecodeGarbage(benchmark::State& state) {
    const std::string bytes(static_cast<std::size_t>(state.range(0)), '\xFF');
    for (auto _ : state) benchmark::DoNotOptimize(tolvan::Cp932ToUtf8(bytes));
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_DecodeGarbage)->Arg(1 << 16)->Arg(1 << 18)->Arg(1 << 20);

void BM_DecodeText(benchmark::State& state) {
    std::string bytes;
    while (bytes.size() < static_cast<std::size_t>(state.range(0))) bytes += "\x93\x8C\x8B\x9E(\x93\xFA\x96\x7B) ";
    for (auto _ : state) benchmark::DoNotOptimize(tolvan::Cp932ToUtf8(bytes));
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(bytes.size()));
}
BENCHMARK(BM_DecodeText)->Arg(1 << 16)->Arg(1 << 20);

}  // namespace
