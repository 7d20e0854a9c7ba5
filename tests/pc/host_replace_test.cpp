// Replacing a host file: nothing planted beside it is written through, the file keeps its mode,
// owner and extended attributes, and only a regular file of one link is replaced.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "b800/pc/host_replace.h"
#include "b800/testing/temporary_folder.h"
#include "support/host_nodes.h"
#include "support/other_user.h"

namespace b800::test {
namespace {

namespace fs = std::filesystem;

// Takes pc::host_replacement through its steps on real host files: begin, writing to fd(),
// complete, put_in_place and sync_folder, or discard to give up. replace_with runs the whole chain
// and returns the first error, which is enough where only the outcome counts; tests that look at
// the state between two steps call them one by one. Contents, modes and the sorted names in the
// folder are then compared, the names to show that no temporary file stays. Checks that need
// another owner, a device node or extended attributes run only where the system allows them.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the text is in the file before
// the next line of a test runs. An existing file is emptied first.
void put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is walked in no fixed order; sorting makes two lists comparable. Links are
    // listed under their own names, dangling ones too.
    std::sort(names.begin(), names.end());
    return names;
}

// Writes `text` as the new contents of `target`; 0 or the errno of the step that failed.
int replace_with(const fs::path& target, const std::string& text) {
    // Each early return leaves the unfinished replacement to the destructor of `out`. The refusal
    // tests depend on that when they check that no temporary file is left.
    pc::host_replacement out;
    if (const int error = out.begin(target.string()); error != 0) {
        return error;
    }
    if (::write(out.fd(), text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        return errno;
    }
    if (const int error = out.complete(); error != 0) {
        return error;
    }
    if (const int error = out.put_in_place(); error != 0) {
        return error;
    }
    // Comes last because it is the rename that the folder has to record; a sync before
    // put_in_place would not cover it.
    return out.sync_folder();
}

class host_replace_test : public ::testing::Test {
  protected:
    const b800::testing::temporary_folder folder_{"b800-replace"};
    // Has to stay below folder_: members are initialised in the order they are declared, and this
    // one asks folder_ for its path.
    const fs::path root_ = folder_.root();
};

// The names a save that does not make its own would use, planted as links to a file of the
// user's by another user of a shared folder; and a link planted under the target's own name.
class planted_links : public host_replace_test, public ::testing::WithParamInterface<bool> {};

TEST_P(planted_links, are_never_written_through) {
    const fs::path shared = root_ / "shared";
    ::chmod(root_.c_str(), 0711); // the other user may reach the shared folder
    make_shared_folder(shared, GetParam());
    const fs::path victim = root_ / "victim.txt";
    put(victim, "the user's own file");
    put(shared / "pic.scn", "old page");
    // Names that could be foretold: fixed endings, a template with its X's left in, and templates
    // filled with one repeated character. A save that opened one of them without insisting on a
    // new file would write into the victim.
    const std::vector<std::string> guesses = {
        "pic.scn.$$$",       "pic.scn.tmp",       "pic.scn.XXXXXX", "pic.scn.$$$XXXXXX",
        "pic.scn.$$$000000", "pic.scn.$$$AAAAAA", "linked.scn.$$$", "new.scn.$$$",
    };
    ASSERT_EQ(as_nobody([&] {
                  bool planted = true;
                  for (const std::string& name : guesses) {
                      // The symlink call stands before `planted`, so every link is tried even
                      // after one has failed; the other way round, && would skip the rest.
                      planted = ::symlink(victim.c_str(), (shared / name).c_str()) == 0 && planted;
                  }
                  return ::symlink(victim.c_str(), (shared / "linked.scn").c_str()) == 0 && planted;
              }),
              0);

    EXPECT_EQ(replace_with(shared / "pic.scn", "new page"), 0);
    EXPECT_EQ(replace_with(shared / "new.scn", "a new page"), 0);
    // Here the link is the target itself, so the save is refused; for the two targets above, the
    // planted links only stand beside the name and must not hinder it.
    EXPECT_EQ(replace_with(shared / "linked.scn", "a page"), ELOOP);

    EXPECT_EQ(contents(victim), "the user's own file");
    EXPECT_EQ(pc::host_entry_at((shared / "pic.scn").string()), pc::host_entry::file);
    EXPECT_EQ(contents(shared / "pic.scn"), "new page");
    EXPECT_EQ(contents(shared / "new.scn"), "a new page");
    for (const std::string& name : guesses) {
        EXPECT_TRUE(fs::is_symlink(shared / name)) << name << ": another user's entry stays";
    }
    EXPECT_TRUE(fs::is_symlink(shared / "linked.scn"));
    // The 8 planted names and pic.scn, new.scn and linked.scn make 11 entries.
    EXPECT_EQ(names_in(shared).size(), guesses.size() + 3) << "no temporary file is left";
}

// Runs the test once with false and once with true, the value make_shared_folder gets, and names
// the runs "plain" and "sticky".
INSTANTIATE_TEST_SUITE_P(folders, planted_links, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "sticky" : "plain"; });

TEST_F(host_replace_test, the_new_file_is_private_until_complete_then_keeps_what_the_file_was) {
    const fs::path target = root_ / "page.scn";
    put(target, "old");
    // 0640 differs both from the private 0600 and from the 0644 a usual mask would give, so
    // finding it at the end shows that it was carried over.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    if (can_be_another_user()) {
        ASSERT_EQ(::chown(target.c_str(), nobody, nobody), 0);
    }
    // Not every file system takes user attributes, so whether this worked is remembered, and the
    // attribute is checked at the end only if it was set.
    const bool attributes = ::setxattr(target.c_str(), "user.b800.note", "kept", 4, 0) == 0;

    pc::host_replacement out;
    ASSERT_EQ(out.begin(target.string()), 0);
    struct stat writing {};
    // Asked through the descriptor because there is no path to ask: the check below finds only
    // page.scn in the folder.
    ASSERT_EQ(::fstat(out.fd(), &writing), 0);
    EXPECT_EQ(writing.st_mode & 07777, 0600u);
    EXPECT_EQ(names_in(root_), std::vector<std::string>{"page.scn"})
        << "no name leads to the file while it is written";
    ASSERT_EQ(::write(out.fd(), "new", 3), 3);
    ASSERT_EQ(out.complete(), 0);
    ASSERT_EQ(out.put_in_place(), 0);

    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(contents(target), "new");
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    if (can_be_another_user()) {
        EXPECT_EQ(after.st_uid, nobody);
        EXPECT_EQ(after.st_gid, nobody);
    }
    if (attributes) {
        // The attribute is stored as 4 bytes without a terminator; the zeros in the buffer end the
        // string for EXPECT_STREQ.
        char value[16] = {};
        EXPECT_EQ(::getxattr(target.c_str(), "user.b800.note", value, sizeof value), 4);
        EXPECT_STREQ(value, "kept");
    }
    EXPECT_EQ(names_in(root_), std::vector<std::string>{"page.scn"});
}

TEST_F(host_replace_test, a_new_name_gets_the_mode_of_a_created_file) {
    // With no old file to copy from, the mask decides: 0666 without 022 is 0644, and without 027
    // it is 0640. The old mask is back before the first ASSERT, which would leave the function if
    // it failed.
    const mode_t before = ::umask(022);
    EXPECT_EQ(replace_with(root_ / "fresh.scn", "page"), 0);
    ::umask(027);
    EXPECT_EQ(replace_with(root_ / "other.scn", "page"), 0);
    ::umask(before);
    struct stat info {};
    ASSERT_EQ(::stat((root_ / "fresh.scn").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    ASSERT_EQ(::stat((root_ / "other.scn").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(host_replace_test, what_is_not_a_file_of_one_link_stays_as_it_was) {
    put(root_ / "file.scn", "a file");
    fs::create_symlink(root_ / "file.scn", root_ / "link.scn");
    fs::create_symlink(root_ / "nowhere.scn", root_ / "dangling.scn");
    fs::create_hard_link(root_ / "file.scn", root_ / "hard.scn");
    fs::create_directory(root_ / "folder.scn");
    ASSERT_EQ(::mkfifo((root_ / "fifo.scn").c_str(), 0600), 0);
    // The socket is held open until all cases have run and is closed after the loop.
    const int sock = make_socket(root_ / "socket.scn");
    ASSERT_GE(sock, 0);
    // Making a device node needs privileges, so this may fail without failing the test; the case
    // is added below only if the node exists.
    const bool device = ::mknod((root_ / "device.scn").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;

    struct refused {
        const char* name;
        pc::host_entry entry;
        int error;
    };
    std::vector<refused> cases = {
        {"link.scn", pc::host_entry::symlink, ELOOP},
        {"dangling.scn", pc::host_entry::symlink, ELOOP},
        {"hard.scn", pc::host_entry::linked_file, EMLINK},
        {"file.scn", pc::host_entry::linked_file, EMLINK}, // hard.scn is a second link to it
        {"folder.scn", pc::host_entry::folder, EISDIR},
        {"fifo.scn", pc::host_entry::pipe, EINVAL},
        {"socket.scn", pc::host_entry::socket, EINVAL},
    };
    if (device) {
        cases.push_back({"device.scn", pc::host_entry::device, EINVAL});
    }
    // Taken once, when all the entries exist. Every case has to leave exactly this list, so an
    // entry removed or a temporary file left by one case shows in that case.
    const std::vector<std::string> before = names_in(root_);
    for (const refused& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pc::host_entry_at((root_ / c.name).string()), c.entry);
        EXPECT_FALSE(pc::replaceable(c.entry));
        EXPECT_EQ(replace_with(root_ / c.name, "page"), c.error);
        EXPECT_EQ(names_in(root_), before) << "no temporary file is left";
    }
    ::close(sock);
    EXPECT_EQ(contents(root_ / "file.scn"), "a file");
    // A rename over either name would have cut that name loose from the shared file and left a
    // count of 1.
    EXPECT_EQ(fs::hard_link_count(root_ / "file.scn"), 2u);
    EXPECT_TRUE(fs::is_symlink(root_ / "link.scn"));
    // Writing through the dangling link would have created this file.
    EXPECT_FALSE(fs::exists(root_ / "nowhere.scn"));
    EXPECT_TRUE(fs::is_fifo(root_ / "fifo.scn"));
}

// The name may change between the write and the rename: the rename looks again.
TEST_F(host_replace_test, a_link_put_under_the_name_during_the_write_is_not_replaced) {
    const fs::path target = root_ / "page.scn";
    put(target, "old");
    put(root_ / "victim", "the user's own file");
    pc::host_replacement out;
    ASSERT_EQ(out.begin(target.string()), 0);
    ASSERT_EQ(::write(out.fd(), "new", 3), 3);
    ASSERT_EQ(out.complete(), 0);
    // begin has already accepted a regular file under this name, so the ELOOP below can only come
    // from a second look in put_in_place.
    fs::remove(target);
    fs::create_symlink(root_ / "victim", target);
    EXPECT_EQ(out.put_in_place(), ELOOP);
    // The refused replacement is complete but has no place to go; after discard the folder holds
    // only the link and the victim.
    out.discard();
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(contents(root_ / "victim"), "the user's own file");
    EXPECT_EQ(names_in(root_), (std::vector<std::string>{"page.scn", "victim"}));
}

// A replacement killed after it was named leaves a file of the user's that no one holds; the
// next replacement of the same target removes it, and nothing else.
TEST_F(host_replace_test, what_a_killed_replacement_left_goes_and_nothing_else) {
    const fs::path target = root_ / "page.scn";
    put(target, "old");
    // The prefix comes from the code under test, so the planted leftovers keep matching if the
    // naming changes.
    const std::string prefix = pc::replacement_prefix("page.scn");
    // Only this one meets every condition for removal: the target's prefix, six characters after
    // it, a regular file, the user's own, and locked by no one. Each entry below misses one:
    // "inwork" is locked, "others" belongs to someone else, "toolong7" has eight characters,
    // "linked" is a symbolic link, and the last name is for another target.
    put(root_ / (prefix + "killed"), "half a page");
    put(root_ / (prefix + "inwork"), "a live writer's");
    put(root_ / (prefix + "others"), "another user's");
    put(root_ / (prefix + "toolong7"), "not one of the names");
    put(root_ / "other.scn.$$$killed", "another target's");
    fs::create_symlink(target, root_ / (prefix + "linked"));
    if (can_be_another_user()) {
        ASSERT_EQ(::chown((root_ / (prefix + "others")).c_str(), nobody, nobody), 0);
    }
    const int held = ::open((root_ / (prefix + "inwork")).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // The lock marks a writer still at work. It lasts as long as `held` is open, so the descriptor
    // may be closed only after the replacement has run.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_EQ(replace_with(target, "new"), 0);
    ::close(held);
    EXPECT_EQ(contents(target), "new");
    std::vector<std::string> left = {"other.scn.$$$killed", "page.scn", prefix + "inwork",
                                     prefix + "linked", prefix + "toolong7"};
    // Without the right to change owners, "others" is still the user's own and unlocked, so it is
    // removed like "killed" and not expected here.
    if (can_be_another_user()) {
        left.push_back(prefix + "others");
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(names_in(root_), left);
}

} // namespace
} // namespace b800::test
