// CPU time the page editor spends on one key in the headless machine: each run feeds a long
// script of typed characters, cursor moves, colour and drawing keys, and ends it with Esc.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "b800/input/keys.h"
#include "b800/pc/keymap.h"
#include "b800/pc/machine.h"
#include "painter/page_editor.h"

namespace {

using namespace b800;

// One screenful of painting: every row typed across, a box, colour changes on the way.
std::vector<std::uint16_t> painting_script(bool insert_mode) {
    std::vector<std::uint16_t> script;
    if (insert_mode) {
        script.push_back(keys::ins);
    }
    for (int row = 1; row <= 25; ++row) {
        script.push_back(keys::home);
        for (int col = 0; col < 70; ++col) {
            script.push_back(pc::key_for_char(static_cast<std::uint8_t>('A' + (row + col) % 26)));
        }
        script.push_back(keys::f5);
        script.push_back(keys::left);
        script.push_back(keys::left);
        script.push_back(keys::down);
    }
    for (std::uint16_t key :
         {keys::alt_q, keys::alt_w, keys::alt_w, keys::alt_e, keys::alt_d, keys::alt_c, keys::alt_x,
          keys::alt_x, keys::alt_z, keys::alt_a, keys::f7, keys::f8, keys::f6, keys::up}) {
        script.push_back(key);
    }
    return script;
}

void run_editor(benchmark::State& state, bool insert_mode, pc::adapter_kind adapter) {
    const std::vector<std::uint16_t> script = painting_script(insert_mode);
    for (auto _ : state) {
        state.PauseTiming();
        pc::start({adapter, 3, false, {}});
        for (std::uint16_t key : script) {
            pc::push_key(key);
        }
        pc::push_key(keys::esc);
        state.ResumeTiming();
        benchmark::DoNotOptimize(create_page());
    }
    const auto keys_per_run = static_cast<std::int64_t>(script.size() + 1);
    state.counters["keys/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * keys_per_run), benchmark::Counter::kIsRate);
}

void BM_painter_keys_overwrite(benchmark::State& state) {
    run_editor(state, false, pc::adapter_kind::vga);
}
void BM_painter_keys_insert(benchmark::State& state) {
    run_editor(state, true, pc::adapter_kind::vga);
}
// On a colour graphics adapter every copy into text memory is also checked for snow.
void BM_painter_keys_insert_cga(benchmark::State& state) {
    run_editor(state, true, pc::adapter_kind::cga);
}

BENCHMARK(BM_painter_keys_overwrite);
BENCHMARK(BM_painter_keys_insert);
BENCHMARK(BM_painter_keys_insert_cga);

} // namespace

BENCHMARK_MAIN();
