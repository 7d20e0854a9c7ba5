// A save killed at any moment leaves under the page's name the complete old image or the
// complete new one, and whatever it left beside it is gone after the next save.
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "b800/pc/host_replace.h"
#include "painter/screen_file.h"
#include "painter_fixture.h"

namespace b800::test {
namespace {

class save_kill_test : public headless {
  protected:
    scratch_dir dir;
    const page_bytes old_page = pattern_page(1);
    const page_bytes new_page = pattern_page(2);

    void SetUp() override {
        headless::SetUp();
        dir.write("pic.scn", old_page);
        write_colour_page(new_page);
    }

    // The image under the page's name is one of the two, byte for byte.
    void expect_old_or_new(const std::string& when) {
        const std::vector<std::uint8_t> found = dir.read("pic.scn");
        EXPECT_TRUE(found == bytes_of(old_page) || found == bytes_of(new_page))
            << when << ": " << found.size() << " bytes";
    }

    // After a save that completes, only the page's file is in the folder.
    void expect_clean_after_next_save(const std::string& when) {
        ASSERT_EQ(screen_save(dir.path("pic.scn").c_str(), read_colour_page()), 1) << when;
        EXPECT_EQ(dir.read("pic.scn"), bytes_of(new_page)) << when;
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"pic.scn"}) << when;
        dir.write("pic.scn", old_page);
    }
};

// The save runs in a traced child that is killed at its `stops`-th system call stop (entry or
// exit). True when the save finished before that stop.
bool save_killed_at_stop(const std::string& name, int stops) {
    const pid_t child = fork();
    if (child == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        _exit(screen_save(name.c_str(), read_colour_page()) == 1 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_EXITKILL);
    for (int i = 0; i < stops; ++i) {
        ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
        waitpid(child, &status, 0);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            return true;
        }
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return false;
}

TEST_F(save_kill_test, a_kill_at_every_system_call_of_a_save_loses_neither_image) {
    int kills = 0;
    for (int stop = 0; !save_killed_at_stop(dir.path("pic.scn"), stop); ++stop) {
        ++kills;
        expect_old_or_new("killed at stop " + std::to_string(stop));
        expect_clean_after_next_save("after the kill at stop " + std::to_string(stop));
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_EQ(dir.read("pic.scn"), bytes_of(new_page));
    EXPECT_GT(kills, 10); // the save was really stopped on its way, not only before it began
    RecordProperty("kills", kills);
}

// SIGKILL at random moments of a loop that saves the two images in turn. Set
// B800_SAVE_KILLS to the number of kills (the kill-loop script runs 1,000).
TEST_F(save_kill_test, random_kills_of_a_save_loop_lose_neither_image) {
    const char* wanted = std::getenv("B800_SAVE_KILLS");
    const int kills = wanted != nullptr ? std::atoi(wanted) : 50;
    std::mt19937 random(12);
    std::uniform_int_distribution<int> delay_us(0, 3000);
    int survived = 0;
    for (int i = 0; i < kills; ++i) {
        const pid_t child = fork();
        if (child == 0) {
            for (unsigned n = 0;; ++n) {
                write_colour_page(n % 2 == 0 ? new_page : old_page);
                screen_save(dir.path("pic.scn").c_str(), read_colour_page());
            }
        }
        usleep(static_cast<useconds_t>(delay_us(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::vector<std::uint8_t> found = dir.read("pic.scn");
        if (found == bytes_of(old_page) || found == bytes_of(new_page)) {
            ++survived;
        }
        const std::vector<std::string> left = dir.entries();
        const bool only_known = std::all_of(left.begin(), left.end(), [](const std::string& n) {
            return n == "pic.scn" || n.starts_with(pc::replacement_prefix("pic.scn"));
        });
        EXPECT_TRUE(only_known) << "kill " << i;
    }
    EXPECT_EQ(survived, kills);
    std::printf("kills survived / tried: %d / %d\n", survived, kills);
    expect_clean_after_next_save("after the loop");
}

// Painters saving the same name at once each put a whole page in place: the last rename wins, and
// a reader never sees a partial or empty file. Set B800_SAME_NAME_SAVES to the saves of each of
// the 50 writers (20 unless set).
TEST_F(save_kill_test, fifty_writers_of_one_name_never_show_a_reader_a_partial_page) {
    constexpr int writers = 50;
    const char* wanted = std::getenv("B800_SAME_NAME_SAVES");
    const int saves = wanted != nullptr ? std::atoi(wanted) : 20;
    const std::string name = dir.path("pic.scn");
    // What the reader, a process of its own, saw: shared with it.
    struct reader_counts {
        std::atomic<int> stop{0};
        std::atomic<int> reads{0};
        std::atomic<int> partial{0};
    };
    void* shared = mmap(nullptr, sizeof(reader_counts), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* counts = new (shared) reader_counts;
    const pid_t reader = fork();
    if (reader == 0) {
        // Whole pages are those of a writer, or the old one; the first byte tells which.
        while (counts->stop == 0) {
            const std::vector<std::uint8_t> found = dir.read("pic.scn");
            ++counts->reads;
            if (found.size() != 4000 || found != bytes_of(pattern_page(found[0]))) {
                ++counts->partial;
            }
        }
        _exit(0);
    }
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        const pid_t child = fork();
        if (child == 0) {
            write_colour_page(pattern_page(10 + w));
            for (int n = 0; n < saves; ++n) {
                if (screen_save(name.c_str(), read_colour_page()) != 1) {
                    _exit(1);
                }
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    counts->stop = 1;
    waitpid(reader, nullptr, 0);
    EXPECT_GT(counts->reads, 0);
    EXPECT_EQ(counts->partial, 0) << "of " << counts->reads << " reads";
    std::printf("reads during the saves: %d\n", counts->reads.load());
    munmap(shared, sizeof(reader_counts));

    const std::vector<std::uint8_t> last = dir.read("pic.scn");
    ASSERT_EQ(last.size(), 4000u);
    EXPECT_GE(last[0], 10);
    EXPECT_EQ(last, bytes_of(pattern_page(last[0])));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"pic.scn"});
}

} // namespace
} // namespace b800::test
