// b800conv run as a user runs it: files in a scratch folder, the exit status, standard output
// and standard error.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "conv_run.h"

#include "support/host_nodes.h"
#include "support/other_user.h"

namespace b800::test {
namespace {

// Each format is written from the 25-row sample page and then read back into back.scn, so a loss
// in either direction shows as a difference from sample_page(). The title makes the middle file
// carry a record. page.ans stays in the scratch folder, because the last part of the test converts
// it once more.
TEST_F(B800conv, PagesThroughAnsiArtAndBinaryTextComeBackByteForByte) {
    for (const char* through : {"ans", "bin"}) {
        const std::string middle = std::string("page.") + through;
        run_result r = run("--title Harbour page.scn " + middle);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        r = run(middle + " back.scn");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(read("back.scn"), sample_page()) << through;
        EXPECT_NE(read(middle).find("SAUCE00Harbour"), std::string::npos);
    }
    // The record's fields go with the picture into another format unless options replace them.
    ASSERT_EQ(run("--author ann page.ans again.bin").status, 0);
    // The record is the last 128 bytes: seven of identifier, then the title's 35, so the author
    // starts at 7 + 35 = 42. The space after "ann" is the field's padding and shows that nothing
    // longer was written there.
    const std::string again = read("again.bin");
    EXPECT_EQ(again.substr(again.size() - 128, 7 + 7), "SAUCE00Harbour");
    EXPECT_EQ(again.substr(again.size() - 128 + 42, 4), "ann ");
}

// run() redirects standard output to a file, so the default here is the one for a pipe or a file.
// Each --colours value is then recognised by the first escape sequence it puts out.
TEST_F(B800conv, StandardStreams) {
    // Standard output is no terminal here: plain text unless --colours asks.
    run_result r = run("page.scn -");
    ASSERT_EQ(r.status, 0) << r.err;
    // One line for each of the page's 25 rows. The first ends right after "Hello", so the blank
    // cells up to column 80 are dropped.
    EXPECT_EQ(lines(r.out), 25);
    EXPECT_EQ(r.out.substr(0, 6), "Hello\n");

    r = run("--colours 16 page.scn -");
    ASSERT_EQ(r.status, 0) << r.err;
    // The attribute 0x1E is foreground 14 and background 1. Bright yellow is 93 in ANSI, and the
    // screen's blue 1 is ANSI's 4, hence 44. The sequence takes 8 characters and "Hello" 5, which
    // makes the 13 compared.
    EXPECT_EQ(r.out.substr(0, 13), "\x1B[93;44mHello");
    // The colours are reset before the line break, so a background does not run on into the rest
    // of a terminal's line.
    EXPECT_NE(r.out.find("\x1B[0m\n"), std::string::npos);

    r = run("--colours 256 page.scn -");
    EXPECT_EQ(r.out.substr(0, 7), "\x1B[38;5;") << r.out.substr(0, 20);

    // Nine characters reach two digits into the red part, enough to tell a direct colour from the
    // palette index of the case above.
    r = run("--colours 24bit page.scn -");
    EXPECT_EQ(r.out.substr(0, 9), "\x1B[38;2;25") << r.out.substr(0, 20);

    // Standard input has no file name to take a format from, so --from names it. The closing 0x1A
    // ends the text and must not become a cell.
    r = run("--from ans - from_stdin.bin", "\x1B[1;31mhi\x1A");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string page = read("from_stdin.bin");
    // 80 cells of 2 bytes are 160, one byte stands between picture and record, and the record is
    // 128: 289 in all. The two letters are thus padded to a full row.
    ASSERT_EQ(page.size(), 160u + 1 + 128) << "one row of 80 cells, then SAUCE";
    // Bold red, 1;31, becomes attribute 0x0C: red is 4 in the screen's order, and bold adds 8 for
    // the bright half.
    EXPECT_EQ(page.substr(0, 4), "h\x0Ci\x0C");

    r = run("--from txt - from_text.bin", "caf\xC3\xA9\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The two UTF-8 bytes of the accented letter become the single code page 437 byte 0x82, and
    // text without colours gets attribute 0x07. The literal is split because a, f and c are hex
    // digits: "\x07a" in one piece would be read as one escape.
    EXPECT_EQ(read("from_text.bin").substr(0, 8), "c\x07"
                                                  "a\x07"
                                                  "f\x07"
                                                  "\x82\x07");
}

// The three inputs take different ways in: page.scn has no record and is known by its 4000 bytes,
// the other two by their records. page.ans gets a title for that reason, since 80-column ANSI art
// is otherwise written without a record; page.bin has one unasked.
TEST_F(B800conv, StandardInputIsKnownByItsSauceRecordOrItsSize) {
    ASSERT_EQ(run("--title Sea page.scn page.ans").status, 0);
    ASSERT_EQ(run("page.scn page.bin").status, 0);
    for (const char* input : {"page.scn", "page.ans", "page.bin"}) {
        const run_result r = run("- back.scn", read(input));
        EXPECT_EQ(r.status, 0) << input << ": " << r.err;
        EXPECT_EQ(read("back.scn"), sample_page()) << input;
    }
}

// Colours on standard output go to a terminal only, and not with NO_COLOR set; --colours
// overrides. The terminal is a pseudo-terminal of script(1)'s own.
TEST_F(B800conv, ColoursGoToATerminalOnly) {
    struct colour_case {
        const char* shell; // before the command, in the same shell
        const char* args;
        bool coloured;
    };
    const colour_case cases[] = {
        {"", "page.scn -", true},
        {"NO_COLOR=1", "page.scn -", false},
        {"NO_COLOR=", "page.scn -", true}, // an empty NO_COLOR is not set
        {"NO_COLOR=1", "--colours 16 page.scn -", true},
        {"", "--colours plain page.scn -", false},
    };
    for (const auto& c : cases) {
        // c.shell ends up as an operand of env, which sets the variable for the converter alone.
        // COLORTERM is removed so that the tester's own terminal cannot change which kind of
        // colour sequence is chosen.
        const std::string inner = "env -u COLORTERM " + std::string(c.shell) + " '" +
                                  std::string(B800_BINARY_DIR) + "/b800conv' " + c.args;
        // run() cannot serve here, as it sends standard output to a file. With -e, script passes
        // on the converter's exit status, which the check below relies on; its typescript is
        // discarded and what the terminal showed is caught in .tty.
        const std::string command = "cd '" + dir_.string() + "' && script -qec \"" + inner +
                                    "\" /dev/null < /dev/null > .tty";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << c.args;
        const std::string shown = read(".tty");
        EXPECT_NE(shown.find("Hello"), std::string::npos) << c.args << ": " << shown;
        // Compared with the expectation in both directions: a plain case fails if the colour
        // sequence appears, a coloured one if it is missing.
        EXPECT_EQ(shown.find("\x1B[93;44mHello") != std::string::npos, c.coloured)
            << c.shell << " " << c.args << ": " << shown.substr(0, 40);
    }
}

TEST_F(B800conv, PngOfTheChosenCellWidth) {
    // The width is 80 columns times the cell width, 640 or 720; the height stays 25 rows of 16
    // pixels, 400. The option brings its own trailing space, so the empty one leaves the arguments
    // as they are.
    for (const auto& [option, width] : {std::pair{"", 640}, std::pair{"--cell-width 9 ", 720}}) {
        const run_result r = run(std::string(option) + "page.scn page.png");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string png = read("page.png");
        // The header's width is at bytes 16 to 19 and its height at 20 to 23, so the indexing
        // below needs at least 24 bytes.
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
        // The conversion to unsigned char matters: 720 is 0x02D0, and 0xD0 taken as a signed char
        // would be negative and spoil the sum.
        const auto byte = [&](int i) { return static_cast<unsigned char>(png[i]); };
        EXPECT_EQ(byte(16) << 24 | byte(17) << 16 | byte(18) << 8 | byte(19), width);
        EXPECT_EQ(byte(20) << 24 | byte(21) << 16 | byte(22) << 8 | byte(23), 400);
    }
}

// The picture library is opened only for a PNG. Where it cannot be opened (here: a file of its
// name that is no library comes first on the search path, for this run alone), a PNG export
// says so in one line and writes nothing, and the other formats are written as without it.
TEST_F(B800conv, WithoutThePictureLibraryAPngSaysSoAndTheOtherFormatsStillWork) {
    // These two are made while the library can still be found and serve as the reference for the
    // loop at the end.
    ASSERT_EQ(run("page.scn plain.ans").status, 0);
    ASSERT_EQ(run("page.scn plain.xb").status, 0);
    fs::create_directory(path("libs"));
    write("libs/libansilove.so.1", "not a library");
    // Passed as run()'s `shell`, this stands directly before the command, so the assignment holds
    // for that one process and the test's own environment is untouched.
    const std::string without = "LD_LIBRARY_PATH='" + path("libs").string() + "'";

    const auto before = names();
    const run_result png = run("page.scn page.png", "", without);
    EXPECT_EQ(png.status, 1);
    EXPECT_EQ(lines(png.err), 1) << png.err;
    // rfind with position 0 matches at the start or not at all, so this checks a prefix. What
    // follows the colon is the reason the library could not be opened, and its wording is left
    // open.
    EXPECT_EQ(png.err.rfind("b800conv: page.png: PNG export needs libansilove.so.1 (the "
                            "libansilove1 package): ",
                            0),
              0u)
        << png.err;
    EXPECT_EQ(names(), before) << "no PNG, not even a temporary file";

    for (const char* format : {"ans", "xb"}) {
        const std::string name = std::string("page.") + format;
        const run_result r = run("page.scn " + name, "", without);
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(r.err, "") << name;
        EXPECT_EQ(read(name), read(std::string("plain.") + format)) << name;
    }
}
TEST_F(B800conv, AFailureSaysOneLineAndLeavesTheOutputAsItWas) {
    // In UTF-8 the byte 0xE9 must be followed by two continuation bytes; here a line break
    // follows.
    write("bad.txt", "caf\xE9\n"); // Latin-1, not UTF-8
    write("kept.scn", "old contents");
    // A cell of binary text is two bytes, so an odd length cannot be a whole number of cells.
    write("art.bin", std::string(4001, 'x'));
    write("short.scn", std::string(100, 'x'));
    write("empty.scn", "");
    write("long.scn", std::string(4001, 'x'));
    struct case_ {
        const char* args;
        const char* says;
    };
    // The last case runs with run()'s default input, which is empty: it has neither a record nor
    // 4000 bytes to be known by.
    const case_ cases[] = {
        {"bad.txt kept.scn", "b800conv: bad.txt: not readable as UTF-8 text: it is not UTF-8"},
        {"missing.ans kept.scn", "b800conv: missing.ans: cannot open: No such file or directory"},
        {"page.scn kept.jpg", "b800conv: kept.jpg: unknown format"},
        {"page.png kept.scn", "b800conv: page.png: PNG image cannot be read"},
        {"art.bin kept.scn", "b800conv: art.bin: not readable as binary text: 4001 bytes"},
        {"page.scn no/such/folder.ans", "b800conv: no/such/folder.ans: cannot create"},
        {"short.scn kept.ans",
         "b800conv: short.scn: not a screen image: it holds 100 bytes, not 4000"},
        {"empty.scn kept.ans",
         "b800conv: empty.scn: not a screen image: it holds 0 bytes, not 4000"},
        {"long.scn kept.ans",
         "b800conv: long.scn: not a screen image: it holds 4001 bytes, not 4000"},
        {"- kept.ans", "b800conv: standard input: no SAUCE record and not 4000 bytes, so its "
                       "format is unknown: give --from FORMAT"},
    };
    // Taken after the inputs are written, so any further name is one the converter left. run()
    // removes its own three stream files before it returns, which keeps them out of the
    // comparison.
    const auto before = names();
    for (const auto& c : cases) {
        const run_result r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(lines(r.err), 1) << c.args << ": " << r.err;
        EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_EQ(read("kept.scn"), "old contents") << c.args;
        EXPECT_EQ(names(), before) << c.args << ": nothing is created, not even a temporary file";
    }
}

// Status 2 marks a command line that cannot be carried out, status 1 a conversion that failed.
TEST_F(B800conv, AWrongCommandLineSaysOneLineNamingHelpAndExits2) {
    write("kept.scn", "old contents");
    struct case_ {
        const char* args;
        const char* says; // what comes before "; try 'b800conv --help'"
    };
    // The title has 36 characters, one over the limit. a.scn, b.scn and c.scn do not exist, yet
    // the complaint is about the missing -o or --to: the command line is judged before any input
    // is opened. An unknown format given to --to is a usage error too, while an unknown output
    // extension, as in the test above, exits with 1.
    const case_ cases[] = {
        {"--cell-width 7 page.scn kept.png", "b800conv: --cell-width is 8 or 9, not \"7\""},
        {"--title 012345678901234567890123456789012345 page.scn kept.ans",
         "b800conv: --title: at most 35 characters"},
        {"--frobnicate page.scn kept.scn", "b800conv: unknown option '--frobnicate'"},
        {"-x page.scn kept.scn", "b800conv: unknown option '-x'"},
        {"", "b800conv: no input given"},
        {"page.scn", "b800conv: no output given: b800conv IN OUT"},
        {"a.scn b.scn c.scn", "b800conv: several inputs need -o DIR or --to FORMAT"},
        {"--to jpg page.scn", "b800conv: unknown format \"jpg\" (scn, ans, bin, xb, txt, png, "
                              "html; adf, idf, pcb, tnd in)"},
    };
    const auto before = names();
    for (const auto& c : cases) {
        const run_result r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        // Compared whole, unlike the prefixes above, so a second line of output would fail here.
        EXPECT_EQ(r.err, std::string(c.says) + "; try 'b800conv --help'\n") << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_EQ(read("kept.scn"), "old contents") << c.args;
        EXPECT_EQ(names(), before) << c.args;
    }
}

// An ignored signal stays ignored in the program the shell starts, so with the trap the write
// simply returns an error. Without it the signal would by default kill the process, and the same
// message and status are still expected.
TEST_F(B800conv, AWriteThatFailsPartWayLeavesTheOldFile) {
    write("kept.html", "old page");
    const auto before = names();
    // Files may grow to 2 KiB; the page's HTML is larger, so its write fails part way, whether
    // or not the shell let the size limit's signal through.
    for (const char* limit : {"trap '' XFSZ; ulimit -f 2;", "ulimit -f 2;"}) {
        // One name exists and one does not: the first must keep its contents, the second must not
        // appear half written.
        for (const char* out : {"kept.html", "new.html"}) {
            const run_result r = run(std::string("page.scn ") + out, "", limit);
            EXPECT_EQ(r.status, 1) << limit;
            EXPECT_EQ(r.err, std::string("b800conv: ") + out + ": cannot write: File too large\n")
                << limit;
            EXPECT_EQ(read("kept.html"), "old page") << limit;
            EXPECT_EQ(names(), before) << limit << ": no temporary file is left";
        }
    }
}

// A FIFO, a device or a socket is no picture and is refused at once, a FIFO without a writer
// too; as an output, neither those nor a symbolic link or a file of several hard links is
// replaced by a regular file.
TEST_F(B800conv, NodesAndLinksAreNeitherReadNorReplaced) {
    write("kept.ans", "kept");
    ASSERT_EQ(::mkfifo(path("fifo.ans").c_str(), 0600), 0);
    // The descriptor is held until all cases have run and is closed after the loop.
    const int sock = make_socket(path("socket.ans"));
    ASSERT_GE(sock, 0);
    fs::create_symlink(path("kept.ans"), path("link.ans"));
    fs::create_hard_link(path("kept.ans"), path("hard.ans"));
    // Making a device node needs privileges the tester may lack. The two cases that use it are
    // added only if this succeeded; /dev/zero covers a device as input either way.
    const bool device = ::mknod(path("null.ans").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    struct refused {
        std::string args;
        std::string says;
    };
    // /dev/zero has no extension, so --from bin gets past the question of its format. Reading it
    // would never come to an end.
    std::vector<refused> cases = {
        {"fifo.ans out.scn", "b800conv: fifo.ans: is a FIFO, not a file"},
        {"--from bin /dev/zero out.scn", "b800conv: /dev/zero: is a device, not a file"},
        {"socket.ans out.scn", "b800conv: socket.ans: is a socket, not a file"},
        {"page.scn fifo.ans", "b800conv: fifo.ans: is a FIFO, not a file"},
        {"page.scn socket.ans", "b800conv: socket.ans: is a socket, not a file"},
        {"page.scn link.ans", "b800conv: link.ans: is a symbolic link: give the file it leads to"},
        {"page.scn hard.ans",
         "b800conv: hard.ans: has other hard links, which replacing it would split"},
    };
    if (device) {
        cases.push_back({"null.ans out.scn", "b800conv: null.ans: is a device, not a file"});
        cases.push_back({"page.scn null.ans", "b800conv: null.ans: is a device, not a file"});
    }
    const auto before = names();
    for (const refused& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        // Opening a FIFO with nobody at the other end blocks. timeout ends such a run after 20
        // seconds, so a hang becomes a failed check instead of a stuck test.
        const run_result r = run(c.args, "", "timeout 20");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.args;
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(lines(r.err), 1) << c.args << ": " << r.err;
        EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << c.args << ": " << r.err;
        EXPECT_EQ(names(), before) << c.args;
    }
    ::close(sock);
    EXPECT_EQ(read("kept.ans"), "kept");
    EXPECT_TRUE(fs::is_symlink(path("link.ans")));
    EXPECT_TRUE(fs::is_fifo(path("fifo.ans")));
    // Still two names for one file: replacing hard.ans by a new file would have brought the count
    // down to 1.
    EXPECT_EQ(fs::hard_link_count(path("kept.ans")), 2u);
}

// In a folder every user may write, links another user planted under the names a converter
// of fixed temporary names would use lead nowhere the output goes.
TEST_F(B800conv, PlantedLinksInASharedFolderAreNotFollowed) {
    ::chmod(dir_.c_str(), 0755);
    write("victim", "the user's own file");
    // In a sticky folder a user cannot remove or rename another user's entries; in a plain shared
    // one he can. The output must come out right in both.
    for (const bool sticky : {true, false}) {
        const fs::path shared = path(sticky ? "sticky" : "plain");
        make_shared_folder(shared, sticky);
        const std::vector<std::string> planted = {"out.ans.XXXXXX", "out.ans.$$$", "out.ans.tmp"};
        // The links have to belong to the other user, so they are made under that identity; 0 is
        // the result expected when every link was made.
        ASSERT_EQ(as_nobody([&] {
                      bool all = true;
                      for (const std::string& name : planted) {
                          // The call stands before `&& all`, so each link is attempted even after
                          // one has failed.
                          all = ::symlink(path("victim").c_str(), (shared / name).c_str()) == 0 &&
                                all;
                      }
                      return all;
                  }),
                  0);
        const run_result r = run("page.scn " + (shared / "out.ans").string());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(read("victim"), "the user's own file");
        EXPECT_FALSE(fs::is_symlink(shared / "out.ans"));
        ASSERT_EQ(run("page.scn own.ans").status, 0);
        // The name is absolute, and joining an absolute path to dir_ yields that path, so read()
        // reaches the shared folder. The bytes must equal those of an ordinary conversion in the
        // user's own folder.
        EXPECT_EQ(read((shared / "out.ans").string()), read("own.ans"));
        // The planted links are still there: they were neither followed nor cleared away.
        for (const std::string& name : planted) {
            EXPECT_TRUE(fs::is_symlink(shared / name)) << name;
        }
    }
}

TEST_F(B800conv, ADirectoryIsNeitherReadNorReplaced) {
    fs::create_directory(path("pics.ans"));
    run_result r = run("pics.ans out.scn");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "b800conv: pics.ans: is a folder, not a file\n");
    r = run("page.scn pics.ans");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "b800conv: pics.ans: is a folder, not a file\n");
    fs::create_directory(path("pics"));
    // These names have no extension, so the folder must be noticed before the format is asked
    // about; otherwise the message would be about an unknown format.
    for (const char* args : {"pics page.scn", "page.scn pics", "page.scn ."}) {
        r = run(args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_NE(r.err.find(": is a folder, not a file\n"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(fs::is_directory(path("pics.ans")));
}

TEST_F(B800conv, ReplacedFilesKeepTheirPermissionsOwnerAndAttributes) {
    write("out.ans", "old");
    // Mode 0640 differs from what a newly created file commonly gets, so permissions not carried
    // over would show.
    fs::permissions(path("out.ans"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    if (can_be_another_user()) {
        ASSERT_EQ(::chown(path("out.ans").c_str(), nobody, nobody), 0);
    }
    // Some file systems refuse user attributes; the check below is then left out rather than
    // failed.
    const bool attributes =
        ::setxattr(path("out.ans").c_str(), "user.b800.note", "kept", 4, 0) == 0;
    ASSERT_EQ(run("page.scn out.ans").status, 0);
    EXPECT_EQ(fs::status(path("out.ans")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Shows that the contents really were replaced; without it, a run that did nothing would pass
    // the other checks.
    EXPECT_NE(read("out.ans"), "old");
    struct stat info {};
    ASSERT_EQ(::stat(path("out.ans").c_str(), &info), 0);
    if (can_be_another_user()) {
        EXPECT_EQ(info.st_uid, nobody);
    }
    if (attributes) {
        // The attribute is stored as 4 bytes without a terminator. The zeroed buffer of 8 supplies
        // one for the string comparison.
        char value[8] = {};
        EXPECT_EQ(::getxattr(path("out.ans").c_str(), "user.b800.note", value, sizeof value), 4);
        EXPECT_STREQ(value, "kept");
    }
}

TEST_F(B800conv, BatchGoesOnAfterAFailure) {
    write("second.ans", "\x1B[32mgreen");
    fs::create_directory(path("out"));
    // The missing file stands in the middle, so second.png proves that the batch went on, while
    // status 1 still reports the failure. With -o and no --to the outputs are PNG, named after the
    // inputs.
    run_result r = run("-o out page.scn missing.ans second.ans");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "b800conv: missing.ans: cannot open: No such file or directory\n");
    EXPECT_EQ(read("out/page.png").substr(1, 3), "PNG");
    EXPECT_EQ(read("out/second.png").substr(1, 3), "PNG");

    // Without -o the outputs land beside their inputs.
    r = run("--to txt page.scn second.ans");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read("page.txt").substr(0, 6), "Hello\n");
    EXPECT_EQ(read("second.txt").substr(0, 6), "green\n");

    r = run("-o out --to ans page.scn");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read("out/page.ans").find("SAUCE00"), std::string::npos)
        << "80 columns without iCE colours need no record";
}

TEST_F(B800conv, TallArtIsKeptWholeAndNeverCutIntoAScreenImage) {
    std::string tall;
    for (int row = 1; row <= 40; ++row) {
        tall += "row " + std::to_string(row) + "\r\n";
    }
    write("tall.ans", tall);
    run_result r = run("tall.ans tall.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The last row ends in a line break too, yet the empty row the cursor then stands on is not
    // counted: 40 lines, not 41.
    EXPECT_EQ(lines(read("tall.txt")), 40);
    EXPECT_NE(read("tall.txt").find("row 40\n"), std::string::npos);

    // A screen image is exactly 4000 bytes, 25 rows of 160; 40 rows would need 6400. The refusal
    // names the picture's size and leaves no file.
    r = run("tall.ans tall.scn");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("80 x 40"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(path("tall.scn")));
}

TEST_F(B800conv, HelpVersionAndManPage) {
    run_result r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: b800conv", 0), 0u);
    r = run("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("b800conv ", 0), 0u);
    // -z suppresses the formatted page and -ww turns on every warning, so with standard error
    // joined in, whatever comes through the pipe is a complaint about the man page.
    const std::string man =
        "groff -man -Tutf8 -ww -z '" + std::string(B800_SOURCE_DIR) + "/man/b800conv.1' 2>&1";
    FILE* pipe = ::popen(man.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string warnings;
    // c is an int so that EOF stays distinct from a byte 0xFF. Reading to the end before pclose
    // keeps groff from being cut off while it still writes.
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        warnings += static_cast<char>(c);
    }
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(warnings, "");
}

} // namespace
} // namespace b800::test
