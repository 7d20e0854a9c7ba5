// What a start costs, side by side with nano:
// - start/: each program run with --version (it loads, starts and ends without a terminal),
//   standard output and error to /dev/null; counted the wall time from fork to the end of the
//   wait.
// - first_frame/: each program started with no arguments in a pseudo-terminal of 80 × 25, as a
//   user starts it; counted the time from the spawn to the last byte of its first screen (the
//   last byte before it writes nothing for a while: the screen complete and still). Then it is
//   ended.
// Matched on every side: HOME and the XDG folders set to a scratch folder of the benchmark's
// own, LANG=C.UTF-8, TERM=xterm-256color; and the child's peak resident memory as the kernel
// reports it (ru_maxrss). The first-frame child is spawned without copying this process, so
// that its peak is its own.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The benchmark's own home and XDG folders, removed when it ends.
class scratch_folder {
  public:
    scratch_folder()
        : path_(std::filesystem::temp_directory_path() /
                ("b800-startup-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~scratch_folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

const std::filesystem::path& scratch() {
    static const scratch_folder folder;
    return folder.path();
}

// Every folder a program may keep its files in: nano keeps its history in the data folder,
// which it finds from XDG_DATA_HOME, else from the password file rather than HOME.
const char* const scratch_variables[] = {"HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME",
                                         "XDG_DATA_HOME", "XDG_CACHE_HOME"};

// Runs `program --version` once; its peak memory in kilobytes.
long run_once(const std::string& program) {
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        const std::string home = scratch().string();
        for (const char* variable : scratch_variables) {
            setenv(variable, home.c_str(), 1);
        }
        setenv("LANG", "C.UTF-8", 1);
        execl(program.c_str(), program.c_str(), "--version", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

// A first screen is complete when the program has written nothing for this long.
constexpr int still_ms = 150;

struct first_frame {
    double seconds = -1; // to the last byte of the first screen; -1 when it wrote nothing
    long peak_kb = -1;
};

// Starts `program` in a pseudo-terminal of 80 × 25 and reads what it writes until it has been
// still for still_ms; then ends it.
first_frame run_to_first_frame(const std::string& program) {
    first_frame result;
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
        return result;
    }
    const std::string tty = ttyname(slave);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opened after the new session, the terminal becomes the child's controlling terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, tty.c_str(), O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, master);
    posix_spawn_file_actions_addclose(&actions, slave);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    const std::string home = scratch().string();
    std::vector<std::string> env = {"LANG=C.UTF-8", "TERM=xterm-256color", "PATH=/usr/bin:/bin"};
    for (const char* variable : scratch_variables) {
        env.push_back(std::string(variable) + "=" + home);
    }
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::string name = program;
    char* argv[] = {name.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = -1;
    const int failed =
        posix_spawn(&child, program.c_str(), &actions, &attributes, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(slave);
    if (failed != 0) {
        close(master);
        return result;
    }
    auto last = start;
    bool wrote = false;
    char buffer[65536];
    for (;;) {
        pollfd readable{master, POLLIN, 0};
        if (poll(&readable, 1, still_ms) <= 0) {
            break;
        }
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) {
            break; // the program ended, or closed the terminal
        }
        last = std::chrono::steady_clock::now();
        wrote = true;
    }
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    close(master);
    if (wrote) {
        result.seconds = std::chrono::duration<double>(last - start).count();
        result.peak_kb = usage.ru_maxrss;
    }
    return result;
}

void to_first_frame(benchmark::State& state, const std::string& program) {
    long peak = 0;
    for (auto _ : state) {
        const first_frame f = run_to_first_frame(program);
        if (f.seconds < 0) {
            state.SkipWithError((program + " showed nothing").c_str());
            return;
        }
        state.SetIterationTime(f.seconds);
        peak = std::max(peak, f.peak_kb);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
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
    for (const char* name : {"b800paint", "b800tour"}) {
        benchmark::RegisterBenchmark(
            (std::string("first_frame/") + name).c_str(),
            [=](benchmark::State& s) { to_first_frame(s, programs + "/" + name); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    if (std::filesystem::exists("/usr/bin/nano")) {
        benchmark::RegisterBenchmark(
            "first_frame/nano", [](benchmark::State& s) { to_first_frame(s, "/usr/bin/nano"); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(scratch());
    return 0;
}
