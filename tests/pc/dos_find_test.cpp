// Directory search: attributes from the host, masks, "." and "..", order, names and host paths.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "dos_test_tree.h"

namespace b800::test {
namespace {

using names = std::vector<std::string>;

// Every entry a search finds, with its attributes.
std::map<std::string, int> attributes_found(const char* pattern, std::uint8_t mask) {
    // The map sorts by name, so tests using it check which entries appear and with what
    // attributes, but not the search order.
    std::map<std::string, int> found;
    dos_find find;
    // The same record goes from dos_find_first to each dos_find_next because it carries the
    // search's position. A failed first call skips the loop and gives an empty map.
    for (int r = dos_find_first(pattern, mask, find); r == 0; r = dos_find_next(find)) {
        found[find.name] = find.attrib;
    }
    return found;
}

// Holds one entry of each kind the masks tell apart: a plain file, a hidden file, a directory, a
// hidden directory and a pipe.
class dos_search : public dos_tree {
  protected:
    void SetUp() override {
        dos_tree::SetUp();
        write_file(c / "plain.scn", "12345");
        write_file(c / ".hidden", "");
        fs::create_directory(c / "WORK");
        fs::create_directory(c / ".git");
        ASSERT_EQ(::mkfifo((c / "pipe").c_str(), 0644), 0);
    }
};

TEST_F(dos_search, masks_gate_hidden_system_and_directory_entries) {
    struct row {
        std::uint8_t mask;
        std::map<std::string, int> expected;
    };
    // The mask adds kinds to the plain files, which are found even with 0. The read-only and
    // archive bits add nothing. An entry needs all its hidden, system and directory bits in the
    // mask: .git appears only when both hidden and directory are asked for.
    const row table[] = {
        {0, {{"plain.scn", FA_ARCH}}},
        {FA_RDONLY | FA_ARCH, {{"plain.scn", FA_ARCH}}},
        {FA_DIREC, {{"WORK", FA_DIREC}, {"plain.scn", FA_ARCH}}},
        {FA_HIDDEN, {{".hidden", FA_HIDDEN | FA_ARCH}, {"plain.scn", FA_ARCH}}},
        {FA_SYSTEM, {{"pipe", FA_SYSTEM}, {"plain.scn", FA_ARCH}}},
        {FA_HIDDEN | FA_DIREC,
         {{".git", FA_HIDDEN | FA_DIREC},
          {".hidden", FA_HIDDEN | FA_ARCH},
          {"WORK", FA_DIREC},
          {"plain.scn", FA_ARCH}}},
    };
    for (const auto& r : table) {
        EXPECT_EQ(attributes_found("C:\\*.*", r.mask), r.expected) << "mask " << int(r.mask);
    }
}

TEST_F(dos_search, a_socket_is_a_system_entry) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = (c / "sock").string();
    // sun_path is a short fixed array, so a long temporary path must stop the test here, before
    // strcpy would run past its end.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    // Binding is what creates the directory entry; the socket call alone leaves nothing to find.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(attributes_found("sock", FA_SYSTEM).at("sock"), FA_SYSTEM);
    EXPECT_TRUE(attributes_found("sock", 0).empty());
    ::close(fd);
}

// access(W_OK) answers yes to root for every file, so the check runs as an ordinary user.
TEST_F(dos_search, files_the_host_will_not_let_us_write_are_read_only) {
    write_file(c / "locked.scn", "");
    fs::create_directory(c / "LOCKED");
    fs::permissions(c / "locked.scn",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Unlike the file, a directory without write permission is expected to carry the directory bit
    // alone, with no read-only bit.
    fs::permissions(c / "LOCKED", fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    // The ordinary user in the child process must be able to enter the folder and list it. The
    // bits are added, so the owner's rights stay.
    fs::permissions(base, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    // The body runs in a child process, so giving up root there does not affect later tests. The
    // group goes first, because after setuid the process may no longer change it. Exit code 2
    // means the switch failed, 1 means wrong attributes, and _Exit leaves without running the
    // parent's cleanup in the child.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                std::_Exit(2);
            }
            auto found = attributes_found("C:\\*.*", FA_DIREC);
            bool ok = found["locked.scn"] == (FA_RDONLY | FA_ARCH) && found["LOCKED"] == FA_DIREC;
            std::fprintf(stderr, "locked.scn %02X LOCKED %02X\n", found["locked.scn"],
                         found["LOCKED"]);
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(dos_search, dot_entries_only_in_subdirectories) {
    fs::create_directory(c / "WORK" / "SUB");
    write_file(c / "WORK" / "inner.scn", "");
    EXPECT_EQ(find_all("C:\\*.*", FA_DIREC), (names{"WORK", "plain.scn"}));
    EXPECT_EQ(find_all("C:\\WORK\\*.*", FA_DIREC), (names{".", "..", "SUB", "inner.scn"}));
    // "." and ".." are not hidden, and stand for real directories.
    dos_find find;
    // The dot entries come first, "." before "..". Their host paths are the resolved directories,
    // not paths ending in dots: "." gives WORK itself and ".." gives the root of C:.
    ASSERT_EQ(dos_find_first("C:\\WORK\\*.*", FA_DIREC, find), 0);
    EXPECT_EQ(find.attrib, FA_DIREC);
    EXPECT_EQ(find.host_path, (c / "WORK").string());
    ASSERT_EQ(dos_find_next(find), 0);
    EXPECT_EQ(find.name, "..");
    EXPECT_EQ(find.attrib, FA_DIREC);
    EXPECT_EQ(find.host_path, c.string());
    // The dot entries obey the pattern like any name.
    EXPECT_EQ(find_all("C:\\WORK\\*.scn", FA_DIREC), (names{"inner.scn"}));
}

TEST_F(dos_search, host_names_kept_whole_with_host_paths_and_sizes) {
    const std::string long_name = std::string(251, 'L') + ".Scn"; // 255 bytes, the host limit
    write_file(c / "WORK" / long_name, std::string(4000, 'x'));
    write_file(c / "WORK" / "B.scn", "");
    write_file(c / "WORK" / "a.scn", "");
    dos_find find;
    // Names come in byte order, with capitals before small letters: B is 66, L is 76 and a is 97.
    // That is why a.scn comes last although the pattern ignores case.
    ASSERT_EQ(dos_find_first("c:/work/*.SCN", 0, find), 0);
    EXPECT_EQ(find.name, "B.scn");
    ASSERT_EQ(dos_find_next(find), 0);
    EXPECT_EQ(find.name, long_name);
    EXPECT_EQ(find.size, 4000u);
    EXPECT_EQ(find.host_path, (c / "WORK" / long_name).string());
    ASSERT_EQ(dos_find_next(find), 0);
    EXPECT_EQ(find.name, "a.scn");
    // Running out must leave the last entry in the record, since the open further down still uses
    // the host path of a.scn.
    EXPECT_EQ(dos_find_next(find), -1);
    EXPECT_EQ(dos_last_error(), DOSERR_NO_MORE_FILES);
    EXPECT_EQ(dos_find_next(find), -1); // and stays at the end
    // The host path found opens the file, however the DOS name would be shortened.
    dos_file* file = dos_fopen(find.host_path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(dos_fclose(file), 0);
}

// '\' is an ordinary character in a host name, so the host paths handed out for such names
// must lead back to them: opened, searched for (as the painter checks a chosen file), entered.
TEST_F(dos_search, host_paths_of_names_with_backslashes_lead_back_to_them) {
    fs::create_directory(c / "odd\\dir");
    write_file(c / "odd\\dir" / "in\\side.scn", "inside");
    write_file(c / "back\\slash.scn", "back");
    struct row {
        fs::path file;
        std::string content;
    };
    const row table[] = {{c / "back\\slash.scn", "back"},
                         {c / "odd\\dir" / "in\\side.scn", "inside"}};
    for (const auto& r : table) {
        const std::string host = r.file.string();
        // A host path must come back unchanged. If '\' were taken as a separator here,
        // back\slash.scn would turn into slash.scn in a directory named back.
        EXPECT_EQ(dos_host_path(host.c_str()), host);
        dos_find find;
        ASSERT_EQ(dos_find_first(host.c_str(), 0, find), 0) << host;
        EXPECT_EQ(find.host_path, host);
        dos_file* in = dos_fopen(find.host_path.c_str(), "rb");
        ASSERT_NE(in, nullptr) << host;
        char text[16];
        const std::size_t got = dos_fread(text, 1, sizeof text, in);
        // dos_fread adds no terminator, so the string is built from the count it returned.
        EXPECT_EQ(std::string(text, got), r.content);
        EXPECT_EQ(dos_fclose(in), 0);
    }
    // The name is also reported whole when the search itself is written as a DOS pattern.
    EXPECT_EQ(find_all("C:\\*.scn", 0), (names{"back\\slash.scn", "plain.scn"}));
    ASSERT_EQ(dos_chdir((c / "odd\\dir").c_str()), 0);
    // An empty name leads to the current directory itself, which shows where the chdir went.
    EXPECT_EQ(dos_host_path(""), (c / "odd\\dir").string());
    EXPECT_EQ(find_all((c / "odd\\dir" / "*.scn").c_str(), 0), (names{"in\\side.scn"}));
}

TEST_F(dos_search, searches_follow_drive_and_directory_of_the_pattern) {
    write_file(b / "other.scn", "");
    // B: without a '\' means the current directory of B:, which is still its root.
    EXPECT_EQ(find_all("B:*.*", 0), (names{"other.scn"}));
    EXPECT_EQ(find_all((b / "*.scn").c_str(), 0), (names{"other.scn"})); // a host path
    ASSERT_EQ(dos_chdir("C:\\WORK"), 0);
    write_file(c / "WORK" / "here.scn", "");
    EXPECT_EQ(find_all("*.scn", 0), (names{"here.scn"}));
    // From WORK, one step up and a leading '\' reach the same root, so both find plain.scn and not
    // here.scn.
    EXPECT_EQ(find_all("..\\*.scn", 0), (names{"plain.scn"}));
    EXPECT_EQ(find_all("\\*.scn", 0), (names{"plain.scn"}));
}

TEST_F(dos_search, missing_directories_fail_without_a_critical_error) {
    dos_find find;
    EXPECT_EQ(dos_find_first("C:\\NOPE\\*.*", FA_DIREC, find), -1);
    EXPECT_EQ(dos_last_error(), DOSERR_PATH_NOT_FOUND);
    // A file in the place of a directory gives the same error as a missing directory.
    EXPECT_EQ(dos_find_first("C:\\plain.scn\\*.*", FA_DIREC, find), -1);
    EXPECT_EQ(dos_last_error(), DOSERR_PATH_NOT_FOUND);
    EXPECT_EQ(dos_find_first("D:*.*", FA_DIREC, find), -1);
    EXPECT_EQ(dos_last_error(), DOSERR_INVALID_DRIVE);
    // A record whose first call failed holds no search to continue.
    EXPECT_EQ(dos_find_next(find), -1);
    EXPECT_EQ(pc::dos_critical_count(), 0u);
}

TEST_F(dos_search, default_map_is_the_host_root_on_c) {
    fresh_machine();
    EXPECT_EQ(dos_get_drive(), drive_c);
    dos_find find;
    ASSERT_EQ(dos_find_first((c / "plain.scn").c_str(), 0, find), 0);
    EXPECT_EQ(find.host_path, (c / "plain.scn").string());
    names root = find_all("C:\\*.*", FA_DIREC);
    EXPECT_EQ(std::count(root.begin(), root.end(), ".."), 0) << "the root has no dot entries";
    // The first element of an absolute path is "/" and the next is the top directory above the
    // temporary folder, for example tmp. It must be listed exactly once.
    EXPECT_EQ(std::count(root.begin(), root.end(), std::next(base.begin())->string()), 1);
}

} // namespace
} // namespace b800::test
