// What a start costs: each program run with --version (it loads, starts and ends without a
// terminal), side by side with nano. Matched on every side: the same call, standard output and
// error to /dev/null, HOME and the XDG folders set to a scratch folder of the benchmark's own,
// LANG=C.UTF-8. Counted: the wall time from fork to the end of the wait, and the child's peak
// resident memory as the kernel reports it (ru_maxrss).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path d =
            std::filesystem::temp_directory_path() / ("b800-startup-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// Runs `program --version` once; its peak memory in kilobytes.
long run_once(const std::string& program) {
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        const std::string home = scratch().string();
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_STATE_HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        setenv("LANG", "C.UTF-8", 1);
        execl(program.c_str(), program.c_str(), "--version", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

void start(benchmark::State& state, const std::string& program) {
    long peak = 0;
    for (auto _ : state) {
        const long kb = run_once(program);
        if (kb < 0) {
            state.SkipWithError((program + " --version failed").c_str());
            return;
        }
        peak = std::max(peak, kb);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string programs = B800_PROGRAMS_DIR;
    benchmark::RegisterBenchmark("start/b800paint", [=](benchmark::State& s) {
        start(s, programs + "/b800paint");
    })->UseRealTime();
    benchmark::RegisterBenchmark("start/b800tour", [=](benchmark::State& s) {
        start(s, programs + "/b800tour");
    })->UseRealTime();
    if (std::filesystem::exists("/usr/bin/nano")) {
        benchmark::RegisterBenchmark("start/nano", [](benchmark::State& s) {
            start(s, "/usr/bin/nano");
        })->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(scratch());
    return 0;
}
