// Wall time of the painter loading a tall page of ANSI art: an 80 × 2400 picture in changing
// colours, read from drive C: (a scratch folder) onto the page whole. The target is under
// 20 ms a load.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "b800/pc/machine.h"
#include "formats/ansi.h"
#include "painter/page_file.h"
#include "painter/painter_page.h"

namespace {

using namespace b800;

constexpr int tall_rows = 2400;

// Letters in runs of colours, as drawn art has them: a new colour every few cells.
formats::picture tall_art() {
    formats::picture pic = formats::make_picture(80, tall_rows);
    for (int row = 0; row < tall_rows; ++row) {
        for (int col = 0; col < 80; ++col) {
            pic.at(col, row) = {static_cast<std::uint8_t>(0xB0 + (row + col) % 4),
                                static_cast<std::uint8_t>((row * 7 + col / 5) & 0x7F)};
        }
    }
    return pic;
}

void BM_painter_load_tall_ansi(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("b800_bench_load_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const formats::write_result art = formats::write_ansi(tall_art(), {"Tall", "", "", ""});
    {
        std::ofstream out(folder / "TALL.ANS", std::ios::binary);
        out.write(reinterpret_cast<const char*>(art.bytes.data()),
                  static_cast<std::streamsize>(art.bytes.size()));
    }
    pc::start({pc::adapter_kind::vga, 3, false, {{'C', folder.string()}}});
    for (auto _ : state) {
        painter_page page;
        page_format format;
        if (!load_page_file("C:\\TALL.ANS", page, format) || page.height() != tall_rows) {
            state.SkipWithError("the page was not loaded whole");
            break;
        }
        benchmark::DoNotOptimize(page.grid().cells.data());
    }
    state.counters["file bytes"] = static_cast<double>(art.bytes.size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_painter_load_tall_ansi)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
