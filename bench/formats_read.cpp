// Time the formats take to read and write a tall picture: 2400 rows of 80 columns of coloured
// ANSI art (the largest real file's size), and the same picture as XBin, compressed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "formats/ansi.h"
#include "formats/xbin.h"

namespace {

using namespace b800;

constexpr int tall_rows = 2400;

// Art as real ANSI art has it: runs of blocks and shades in a few colours, blank stretches.
formats::picture tall_art() {
    formats::picture pic = formats::make_picture(80, tall_rows);
    std::mt19937 random(2400);
    const std::uint8_t shades[] = {0xDB, 0xB2, 0xB1, 0xB0, 0xDC, 0xDF, ' '};
    for (pc::cell& c : pic.cells) {
        if (random() % 8 == 0) {
            c = {shades[random() % 7], static_cast<std::uint8_t>(random() % 128)};
        } else if (&c != pic.cells.data()) {
            c = *(&c - 1);
        }
    }
    return pic;
}

void read_tall_ansi(benchmark::State& state) {
    const std::vector<std::uint8_t> file = formats::write_ansi(tall_art(), {}).bytes;
    for (auto _ : state) {
        formats::picture pic;
        benchmark::DoNotOptimize(formats::read_ansi(file, pic));
        benchmark::DoNotOptimize(pic.cells.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(read_tall_ansi)->Unit(benchmark::kMillisecond);

void write_tall_ansi(benchmark::State& state) {
    const formats::picture pic = tall_art();
    for (auto _ : state) {
        benchmark::DoNotOptimize(formats::write_ansi(pic, {}));
    }
}
BENCHMARK(write_tall_ansi)->Unit(benchmark::kMillisecond);

void read_tall_xbin(benchmark::State& state) {
    const std::vector<std::uint8_t> file = formats::write_xbin(tall_art(), {}).bytes;
    for (auto _ : state) {
        formats::picture pic;
        benchmark::DoNotOptimize(formats::read_xbin(file, pic));
        benchmark::DoNotOptimize(pic.cells.data());
    }
}
BENCHMARK(read_tall_xbin)->Unit(benchmark::kMillisecond);

void write_tall_xbin(benchmark::State& state) {
    const formats::picture pic = tall_art();
    for (auto _ : state) {
        benchmark::DoNotOptimize(formats::write_xbin(pic, {}));
    }
}
BENCHMARK(write_tall_xbin)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
