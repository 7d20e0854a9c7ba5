// Time the file picker takes to show a directory: one listing of a directory of N files
// (count, search, sort, first page) and Esc, in the headless machine.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "b800/dialog/file_picker.h"
#include "b800/input/keys.h"
#include "b800/pc/machine.h"
#include "b800/screen/screen.h"

namespace {

using namespace b800;
namespace fs = std::filesystem;

// A scratch directory of `count` ".scn" files and a tenth as many subdirectories.
class picker_tree {
  public:
    explicit picker_tree(int count) {
        std::string templ = (fs::temp_directory_path() / "b800-bench-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch directory");
        }
        root_ = templ;
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "PAGE%05d.SCN", i);
            std::ofstream(root_ / name) << "x";
            if (i % 10 == 0) {
                fs::create_directory(root_ / ("dir" + std::to_string(i)));
            }
        }
    }
    ~picker_tree() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

void BM_picker_listing(benchmark::State& state) {
    const picker_tree tree(static_cast<int>(state.range(0)));
    char fname[xdir_path_size];
    char attr = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pc::start({pc::adapter_kind::vga, 3, false, {{'C', tree.root().string()}}});
        init_qwrite();
        pc::push_key(keys::esc);
        state.ResumeTiming();
        benchmark::DoNotOptimize(xdir(20, 10, "*.scn", " File Open ", fname, &attr));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_picker_listing)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
