// Buffered files: binary and text modes, line reads, refused opens, renaming and removing.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "dos_test_tree.h"

namespace b800::test {
namespace {

// Runs the dos_* file calls on drives that are real host directories set up by dos_tree. A test
// reaches one file two ways: by a DOS path such as C:\\short.scn through the calls under test, and
// by a host path such as c / "short.scn" through write_file and read_host_file, so what a call
// reports can be held against what is on the disk. Streams are buffered, so the host file is
// compared after dos_fclose, dos_freplace or a restart of the machine, unless the state before
// that is the point. dos_last_error is read right after the call that failed, before another call
// can change it.
class dos_files : public dos_tree {
  protected:
    // Every character of a file read with dos_fgetc.
    static std::string read_by_char(const char* name, const char* mode) {
        dos_file* file = dos_fopen(name, mode);
        // A failed open comes back as text no row expects, so the caller's comparison fails with a
        // readable value and no null stream is read.
        if (file == nullptr) {
            return "<no file>";
        }
        std::string text;
        // The result stays an int until it is compared: byte FFh arrives as 255 and is no end,
        // while in a signed char it would equal -1 and cut the text short.
        for (int ch = dos_fgetc(file); ch != -1; ch = dos_fgetc(file)) {
            text += static_cast<char>(ch);
        }
        // dos_fgetc gives -1 for the end and for a failure alike; only dos_ferror tells them
        // apart. The checks are EXPECT because ASSERT returns without a value and does not compile
        // in a function that returns a string.
        EXPECT_EQ(dos_ferror(file), 0);
        EXPECT_EQ(dos_fclose(file), 0);
        return text;
    }
};

TEST_F(dos_files, binary_files_round_trip_every_byte) {
    std::array<std::uint8_t, 4000> image{};
    for (std::size_t i = 0; i < image.size(); ++i) {
        // 7 is odd, so any 256 steps in a row give each byte value once: i = 75 gives 525, which
        // is 2 * 256 + 13, a CR, and i = 150 gives 1050, which is 4 * 256 + 26, Ctrl-Z. Text
        // translation in binary mode would change the image or cut it short.
        image[i] = static_cast<std::uint8_t>(i * 7); // CR, LF, Ctrl-Z and 80h … FFh among them
    }
    dos_file* out = dos_fopen("C:\\Logo.scn", "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(dos_fwrite(image.data(), image.size(), 1, out), 1u);
    EXPECT_EQ(dos_fclose(out), 0);
    EXPECT_TRUE(fs::exists(c / "Logo.scn"));

    std::array<std::uint8_t, 4000> back{};
    dos_file* in = dos_fopen("c:\\LOGO.SCN", "rb"); // found without regard to case
    ASSERT_NE(in, nullptr);
    // The count returned is of whole items, not bytes: the 4000 bytes written as one item are read
    // here as two of 2000.
    EXPECT_EQ(dos_fread(back.data(), 2000, 2, in), 2u);
    EXPECT_EQ(back, image);
    EXPECT_EQ(dos_fread(back.data(), 1, 1, in), 0u);
    EXPECT_EQ(dos_fgetc(in), -1);
    EXPECT_EQ(dos_ferror(in), 0) << "the end is no error";
    EXPECT_EQ(dos_fclose(in), 0);
}

TEST_F(dos_files, short_files_read_as_far_as_they_go_and_wb_truncates) {
    write_file(c / "short.scn", std::string(160, 'r'));
    // The zeros matter: the byte after the 160 that are read must still be zero when the area is
    // compared.
    std::array<char, 4000> area{};
    dos_file* in = dos_fopen("C:\\short.scn", "rb");
    ASSERT_NE(in, nullptr);
    // 160 bytes do not fill one item of 2000, so the count is 0. A caller that takes 0 for
    // "nothing read" would miss data already in its area.
    EXPECT_EQ(dos_fread(area.data(), 2000, 2, in), 0u); // no whole item, but the bytes are there
    EXPECT_EQ(std::string(area.data(), 161), std::string(160, 'r') + '\0');
    EXPECT_EQ(dos_fclose(in), 0);

    dos_file* out = dos_fopen("C:\\short.scn", "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(dos_fwrite("ab", 1, 2, out), 2u);
    EXPECT_EQ(dos_fclose(out), 0);
    EXPECT_EQ(read_host_file(c / "short.scn"), "ab");
}

TEST_F(dos_files, writes_larger_than_the_buffer_arrive_in_order) {
    std::string big(10000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        // The letters repeat every 26 bytes, so a piece that is lost, doubled or out of place
        // shifts the pattern and shows in the comparison.
        big[i] = static_cast<char>('a' + i % 26);
    }
    dos_file* out = dos_fopen("C:\\big.bin", "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(dos_fwrite(big.data(), 1, 3000, out), 3000u);
    // Some of the first 3000 bytes may still wait in the buffer when this block arrives. They have
    // to reach the file before it, and the "!" after it has to land at offset 10000.
    EXPECT_EQ(dos_fwrite(big.data() + 3000, 7000, 1, out), 1u);
    EXPECT_EQ(dos_fwrite("!", 1, 1, out), 1u);
    // Items of size zero count as none written, whatever the count asked for, and the final
    // comparison shows that no "x" reached the file.
    EXPECT_EQ(dos_fwrite("x", 0, 5, out), 0u);
    EXPECT_EQ(dos_fclose(out), 0);
    EXPECT_EQ(read_host_file(c / "big.bin"), big + "!");
}

TEST_F(dos_files, text_mode_reads_cr_lf_as_one_line_break) {
    struct row {
        std::string raw;
        std::string text;
    };
    const std::string long_line(4095, 'a'); // its CR is the last byte of the first host read
    // Only a CR directly before an LF is dropped. In "\r\r\n\n" the first CR is followed by
    // another CR and stays, the second goes with its LF, and the last LF stands alone, which gives
    // "\r\n\n". A CR at the very end stays too, and Ctrl-Z ends the text, so "after" is not read.
    // That literal is split because "a" and "f" would otherwise be read as further hex digits of
    // the escape.
    const row table[] = {
        {"a\r\nb\nc", "a\nb\nc"},
        {"x\ry\r\n", "x\ry\n"},
        {"\r\r\n\n", "\r\n\n"},
        {"end\r", "end\r"},
        {"one\r\n\x1A"
         "after",
         "one\n"},
        {"", ""},
        {long_line + "\r\nz", long_line + "\nz"},
        {"\x80\xFF\r\n", "\x80\xFF\n"},
    };
    for (const auto& r : table) {
        write_file(c / "t.txt", r.raw);
        EXPECT_EQ(read_by_char("C:\\t.txt", "rt"), r.text) << "raw " << r.raw.substr(0, 20);
    }
    // Binary mode keeps every byte.
    write_file(c / "t.txt", "a\r\n\x1A"
                            "b");
    EXPECT_EQ(read_by_char("C:\\t.txt", "rb"), "a\r\n\x1A"
                                               "b");
    // A block read in text mode is translated too.
    write_file(c / "t.txt", "ab\r\ncd\r\n");
    // Zeroed, so that the text read is terminated for EXPECT_STREQ; dos_fread adds no terminator
    // of its own.
    char block[16] = {};
    dos_file* in = dos_fopen("C:\\t.txt", "rt");
    ASSERT_NE(in, nullptr);
    // The count is of bytes after translation: the host file holds 8, the two CRs go, and 6 arrive
    // although 16 were asked for.
    EXPECT_EQ(dos_fread(block, 1, sizeof block, in), 6u);
    EXPECT_STREQ(block, "ab\ncd\n");
    EXPECT_EQ(dos_fclose(in), 0);
}

TEST_F(dos_files, fgets_reads_lines_in_pieces_that_fit) {
    write_file(c / "msg.txt", std::string(450, 'm') + "\r\n#7\r\nlast");
    dos_file* in = dos_fopen("C:\\msg.txt", "rt");
    ASSERT_NE(in, nullptr);
    char line[200];
    // Filled with something other than zero, so that a terminator left out or put in the wrong
    // place would show as stray z characters in a piece.
    std::memset(line, 'z', sizeof line);
    std::vector<std::string> pieces;
    while (dos_fgets(line, sizeof line, in) != nullptr) {
        pieces.emplace_back(line);
    }
    // A buffer of 200 takes 199 characters and the terminator, so 450 come as 199, 199 and 52, and
    // only the piece that reaches the line's end carries the "\n". The last line has no line break
    // and is still returned; null comes on the call after it.
    EXPECT_EQ(pieces, (std::vector<std::string>{std::string(199, 'm'), std::string(199, 'm'),
                                                std::string(52, 'm') + "\n", "#7\n", "last"}));
    EXPECT_EQ(dos_ferror(in), 0);
    EXPECT_EQ(dos_fclose(in), 0);

    in = dos_fopen("C:\\msg.txt", "rt");
    ASSERT_NE(in, nullptr);
    char tiny[2] = {'z', 'z'};
    EXPECT_EQ(dos_fgets(tiny, 1, in), tiny); // room for the terminator only
    EXPECT_EQ(tiny[0], '\0');
    // Room for two is one character and the terminator. With no room even for the terminator, as
    // in the calls below with 0 and -5, the result is null.
    EXPECT_EQ(dos_fgets(tiny, 2, in), tiny);
    EXPECT_STREQ(tiny, "m");
    EXPECT_EQ(dos_fgets(tiny, 0, in), nullptr);
    EXPECT_EQ(dos_fgets(tiny, -5, in), nullptr);
    EXPECT_EQ(dos_fgets(nullptr, 10, in), nullptr);
    EXPECT_EQ(dos_fclose(in), 0);
}

TEST_F(dos_files, opens_that_cannot_be_served_fail_plainly) {
    fs::create_directory(c / "WORK");
    write_file(c / "here.scn", "");
    // A pipe without a writer: a plain blocking open for reading would hang the whole test run
    // here.
    ASSERT_EQ(::mkfifo((c / "pipe").c_str(), 0644), 0);
    struct row {
        const char* name;
        const char* mode;
        int error;
    };
    // The rows with a bad mode name a file that exists, so the mode alone can be the reason. A
    // missing file and a missing folder on the way to it have different codes, and for "wb" only
    // the folder has to exist. D: is not among the drives dos_tree sets up.
    const row table[] = {
        {"C:\\here.scn", "r", DOSERR_INVALID_ACCESS},
        {"C:\\here.scn", "w", DOSERR_INVALID_ACCESS},
        {"C:\\here.scn", "ab", DOSERR_INVALID_ACCESS},
        {"C:\\here.scn", "r+b", DOSERR_INVALID_ACCESS},
        {"C:\\here.scn", "", DOSERR_INVALID_ACCESS},
        {"C:\\here.scn", nullptr, DOSERR_INVALID_ACCESS},
        {"C:\\gone.scn", "rb", DOSERR_FILE_NOT_FOUND},
        {"C:\\NODIR\\gone.scn", "rb", DOSERR_PATH_NOT_FOUND},
        {"C:\\NODIR\\new.scn", "wb", DOSERR_PATH_NOT_FOUND},
        {"C:\\WORK", "rb", DOSERR_ACCESS_DENIED},
        {"C:\\WORK", "wb", DOSERR_ACCESS_DENIED},
        {"C:\\", "rb", DOSERR_ACCESS_DENIED},
        {"C:\\pipe", "rb", DOSERR_ACCESS_DENIED}, // and it does not wait for a writer
        {"D:\\here.scn", "rb", DOSERR_INVALID_DRIVE},
        {"", "rb", DOSERR_FILE_NOT_FOUND},
        {nullptr, "rb", DOSERR_FILE_NOT_FOUND},
    };
    for (const auto& r : table) {
        EXPECT_EQ(dos_fopen(r.name, r.mode), nullptr) << r.name << " " << r.mode;
        EXPECT_EQ(dos_last_error(), r.error) << r.name << " " << (r.mode ? r.mode : "null");
    }
    // These refusals are ordinary errors: none of them may be counted as a critical error of the
    // drive.
    EXPECT_EQ(pc::dos_critical_count(), 0u);
}

TEST_F(dos_files, files_are_used_only_in_their_direction_and_only_while_open) {
    write_file(c / "here.scn", "abc");
    dos_file* in = dos_fopen("C:\\here.scn", "rb");
    ASSERT_NE(in, nullptr);
    // The refused write sets the stream's error flag, yet closing still succeeds, because nothing
    // of the file was lost.
    EXPECT_EQ(dos_fwrite("x", 1, 1, in), 0u);
    EXPECT_NE(dos_ferror(in), 0);
    EXPECT_EQ(dos_fclose(in), 0);
    EXPECT_EQ(read_host_file(c / "here.scn"), "abc");

    dos_file* out = dos_fopen("C:\\new.scn", "wb");
    ASSERT_NE(out, nullptr);
    char byte = 0;
    EXPECT_EQ(dos_fread(&byte, 1, 1, out), 0u);
    EXPECT_EQ(dos_fgetc(out), -1);
    // Times 4 this passes the range of size_t: with 64 bits, (2^63 - 1) * 4 wraps to 2^64 - 4. The
    // source is a single byte, so the call has to refuse before it touches the data.
    const std::size_t huge = std::numeric_limits<std::size_t>::max() / 2;
    EXPECT_EQ(dos_fwrite(&byte, huge, 4, out), 0u) << "a size that overflows is refused";
    EXPECT_EQ(dos_fclose(out), 0);

    // A closed (or never opened) file is an invalid handle, not a crash.
    EXPECT_EQ(dos_fclose(out), -1);
    EXPECT_EQ(dos_last_error(), DOSERR_INVALID_HANDLE);
    // `out` still holds the pointer of the closed stream. Each call answers with its usual failure
    // value, and dos_ferror is nonzero, so a loop that reads or writes until failure ends.
    EXPECT_EQ(dos_fgetc(out), -1);
    EXPECT_EQ(dos_fwrite("x", 1, 1, out), 0u);
    EXPECT_NE(dos_ferror(out), 0);
    EXPECT_EQ(dos_fclose(nullptr), -1);
}

TEST_F(dos_files, files_left_open_are_written_and_closed_by_a_fresh_machine) {
    dos_file* out = dos_fopen("C:\\left.scn", "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(dos_fwrite("kept", 1, 4, out), 4u);
    // No dos_fclose comes before this. The restart uses the same host directories, so the four
    // bytes can be looked for in the same place, and the old pointer is no longer an open file
    // afterwards.
    start_machine();
    EXPECT_EQ(read_host_file(c / "left.scn"), "kept");
    EXPECT_EQ(dos_fclose(out), -1);
}

TEST_F(dos_files, rename_and_remove) {
    write_file(c / "one.scn", "1");
    write_file(c / "two.scn", "2");
    write_file(b / "bee.scn", "b");
    fs::create_directory(c / "WORK");
    EXPECT_EQ(dos_rename("C:\\one.scn", "C:\\WORK\\uno.scn"), 0);
    EXPECT_EQ(read_host_file(c / "WORK" / "uno.scn"), "1");
    // TWO.SCN has to be matched with two.scn without regard to case. A host that tells case apart
    // would see a free name and put a second file beside the first.
    EXPECT_EQ(dos_rename("C:\\WORK\\uno.scn", "C:\\TWO.SCN"), -1) << "an existing file stays";
    EXPECT_EQ(dos_last_error(), DOSERR_ACCESS_DENIED);
    EXPECT_EQ(read_host_file(c / "two.scn"), "2");
    // Both drives are directories under one temporary root, so the refusal goes by the drive
    // letters and not by where the files lie on the host.
    EXPECT_EQ(dos_rename("C:\\two.scn", "B:\\two.scn"), -1);
    EXPECT_EQ(dos_last_error(), DOSERR_NOT_SAME_DEVICE);
    EXPECT_EQ(dos_rename("C:\\gone.scn", "C:\\other.scn"), -1);
    EXPECT_EQ(dos_last_error(), DOSERR_FILE_NOT_FOUND);

    EXPECT_EQ(dos_remove("B:\\BEE.SCN"), 0);
    EXPECT_FALSE(fs::exists(b / "bee.scn"));
    // dos_remove takes files only; even an empty folder is refused and stays.
    EXPECT_EQ(dos_remove("C:\\WORK"), -1);
    EXPECT_EQ(dos_last_error(), DOSERR_ACCESS_DENIED);
    EXPECT_TRUE(fs::exists(c / "WORK"));
    EXPECT_EQ(dos_remove("C:\\gone.scn"), -1);
    EXPECT_EQ(dos_last_error(), DOSERR_FILE_NOT_FOUND);
    EXPECT_EQ(dos_remove("C:\\"), -1);
}

// "wbx" asks for a new file: anything under the name, a link included, is left alone, and the
// new file is the user's alone until it is complete.
TEST_F(dos_files, wbx_makes_only_a_new_file_private_until_it_is_closed_complete) {
    write_file(c / "old.scn", "old");
    write_file(base / "victim", "the user's own file");
    fs::create_symlink(base / "victim", c / "link.scn");
    // The dangling link is the hard case: a check that follows links would find nothing there, and
    // creating the file through it would make base / "nowhere".
    fs::create_symlink(base / "nowhere", c / "dangling.scn");
    for (const char* name : {"C:\\old.scn", "C:\\LINK.SCN", "C:\\dangling.scn"}) {
        EXPECT_EQ(dos_fopen(name, "wbx"), nullptr) << name;
        EXPECT_EQ(dos_last_error(), DOSERR_FILE_EXISTS) << name;
    }
    EXPECT_EQ(read_host_file(c / "old.scn"), "old");
    EXPECT_EQ(read_host_file(base / "victim"), "the user's own file");
    EXPECT_FALSE(fs::exists(base / "nowhere"));

    // The mask decides the final mode, so it is fixed here: 0666 without 022 is 0644. It belongs
    // to the whole process, so the old one is put back at the end.
    const mode_t mask = ::umask(022);
    dos_file* out = dos_fopen("C:\\new.scn", "wbx");
    ASSERT_NE(out, nullptr);
    struct stat info {};
    ASSERT_EQ(::stat((c / "new.scn").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "while it is written";
    EXPECT_EQ(dos_fwrite("new", 1, 3, out), 3u);
    EXPECT_EQ(dos_fclose(out), 0);
    ASSERT_EQ(::stat((c / "new.scn").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u) << "once complete";
    EXPECT_EQ(read_host_file(c / "new.scn"), "new");

    // A new file whose data could not all be written is not left behind.
    out = dos_fopen("C:\\lost.scn", "wbx");
    ASSERT_NE(out, nullptr);
    // Set only after the open, which has to succeed first so that there is a new file to take away
    // again.
    pc::dos_inject_fault({.drive = drive_c, .op = pc::dos_op::write, .code = CE_WRITE_FAULT});
    EXPECT_EQ(dos_fwrite(std::string(5000, 'x').data(), 1, 5000, out), 0u);
    // The close reports the earlier failed write once more and removes the file, so a caller that
    // checks only dos_fclose still learns that the data is lost.
    EXPECT_EQ(dos_fclose(out), -1);
    EXPECT_FALSE(fs::exists(c / "lost.scn"));
    ::umask(mask);
}

// A replacement goes in the target's place only when complete; given up, nothing is left, and a
// target that is no regular file of one link stays.
TEST_F(dos_files, a_replacement_takes_the_targets_place_or_leaves_nothing) {
    write_file(c / "page.scn", "old");
    ::chmod((c / "page.scn").c_str(), 0604);
    dos_file* out = dos_fopen_replacement("C:\\PAGE.SCN");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(dos_fwrite("new", 1, 3, out), 3u);
    // The bytes written so far are not under the target's name; a reader sees the old page whole
    // until dos_freplace.
    EXPECT_EQ(read_host_file(c / "page.scn"), "old");
    // dos_freplace ends the stream as well; no dos_fclose follows it.
    EXPECT_EQ(dos_freplace(out), 0);
    EXPECT_EQ(read_host_file(c / "page.scn"), "new");
    struct stat info {};
    ASSERT_EQ(::stat((c / "page.scn").c_str(), &info), 0);
    // 0604 is neither the private 0600 nor the usual 0644, so it can only have been taken over
    // from the old file.
    EXPECT_EQ(info.st_mode & 0777, 0604u);

    out = dos_fopen_replacement("C:\\page.scn");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(dos_fwrite("given up", 1, 8, out), 8u);
    // Closing a replacement without dos_freplace gives it up. That is no failure, so the result is
    // 0 and the target keeps "new".
    EXPECT_EQ(dos_fclose(out), 0);
    EXPECT_EQ(read_host_file(c / "page.scn"), "new");

    // The second link changes page.scn itself: it was replaceable a moment ago and is now refused
    // under its own name too.
    fs::create_hard_link(c / "page.scn", c / "other.scn");
    fs::create_symlink(c / "page.scn", c / "link.scn");
    for (const char* name : {"C:\\page.scn", "C:\\link.scn"}) {
        EXPECT_EQ(dos_entry_at(name) == pc::host_entry::file, false) << name;
        EXPECT_EQ(dos_fopen_replacement(name), nullptr) << name;
        EXPECT_EQ(dos_last_error(), DOSERR_ACCESS_DENIED) << name;
    }
    EXPECT_EQ(dos_entry_at("C:\\"), pc::host_entry::folder);
    EXPECT_EQ(read_host_file(c / "page.scn"), "new");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(c)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // The full list of names also shows that neither the replacement put in place nor the one
    // given up left a temporary file.
    EXPECT_EQ(names, (std::vector<std::string>{"link.scn", "other.scn", "page.scn"}));
}

// The folder's sync comes after the rename: when it fails, the file is in place all the same.
TEST_F(dos_files, a_failed_folder_sync_after_the_rename_is_told_apart) {
    write_file(c / "page.scn", "old");
    dos_file* out = dos_fopen_replacement("C:\\page.scn");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(dos_fwrite("new", 1, 3, out), 3u);
    // Set after the write, so that only the replacing step meets the fault.
    pc::dos_inject_fault({.drive = drive_c, .op = pc::dos_op::sync, .code = CE_WRITE_FAULT});
    // The result is neither 0 nor to be read as "the old file still stands": the new page is
    // already under the name, and only its lasting through a crash is in doubt.
    EXPECT_EQ(dos_freplace(out), dos_replaced_unsynced);
    EXPECT_EQ(dos_last_error(), dos_error_for_critical(CE_WRITE_FAULT));
    EXPECT_EQ(read_host_file(c / "page.scn"), "new");
}

} // namespace
} // namespace b800::test
