// The C example on a headless machine: its own main, renamed b800_main by <b800/c.h>, run as
// the library's main would run it, with its message file on drive C:.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "b800/testing/machine.h"

extern "C" int b800_main(int argc, char** argv);
extern "C" int ncards; // the example's own global state, which each run starts from

namespace b800::test {
namespace {

class cardfile : public ::testing::Test {
  protected:
    cardfile() {
        ncards = 0;
        std::filesystem::copy_file(std::string(B800_SOURCE_DIR) + "/examples/c/cardfile.msg",
                                   m.folder() / "cardfile.msg");
    }

    // Starts the program and passes its title, which waits for a key in kbhit.
    testing::run_state start() {
        const testing::run_state at_title = m.run([this] { status = b800_main(1, argv); });
        if (at_title != testing::run_state::waiting || m.message() != "kbhit") {
            ADD_FAILURE() << "the title does not wait in kbhit: " << testing::to_string(at_title)
                          << ", " << m.message();
            return at_title;
        }
        m.press("Space");
        return m.resume();
    }

    std::string screen_text() const { return m.screen().rect_text(1, 1, 80, 25); }

    testing::machine m;
    char name[9] = "cardfile";
    char* argv[2] = {name, nullptr};
    int status = -1;
};

TEST_F(cardfile, paints_its_title_through_text_memory_and_waits_in_kbhit) {
    ASSERT_EQ(m.run([this] { status = b800_main(1, argv); }), testing::run_state::waiting);
    EXPECT_EQ(m.message(), "kbhit");
    EXPECT_EQ(m.screen().text(12, 30, 21), " Press a key to begin");
    m.press("F1"); // an extended key: both of its getch are taken
    ASSERT_EQ(m.resume(), testing::run_state::waiting);
    EXPECT_EQ(m.message(), "getch"); // the menu's
    EXPECT_EQ(m.pc().getch_pending, -1);
    const auto s = m.screen();
    EXPECT_EQ(s.ch(30, 12), 0xB1); // the title is painted again over the prompt
    EXPECT_EQ(s.text(2, 30, 17), " C A R D F I L E ");
    EXPECT_EQ(s.attr(30, 2), 0x4F);
    EXPECT_EQ(s.ch(1, 10), 0xB1);
    EXPECT_EQ(s.attr(1, 10), 0x13);
    EXPECT_NE(screen_text().find("New card"), std::string::npos);
}

TEST_F(cardfile, a_card_typed_in_the_form_is_listed_and_counted_at_the_end) {
    ASSERT_EQ(start(), testing::run_state::waiting);
    m.press("Enter"); // New card
    ASSERT_EQ(m.resume(), testing::run_state::waiting);
    EXPECT_NE(screen_text().find("New card"), std::string::npos);
    m.type("Ann Smith");
    m.press("Tab");
    m.type("555-0100");
    m.press("Enter");
    ASSERT_EQ(m.resume(), testing::run_state::waiting);
    EXPECT_EQ(m.screen().text(24, 1, 30), " Card 1: Ann Smith, 555-0100  ");
    m.press("Down");
    m.press("Enter"); // List cards
    ASSERT_EQ(m.resume(), testing::run_state::waiting);
    EXPECT_NE(screen_text().find("Ann Smith"), std::string::npos);
    m.press("Enter");
    m.press("Down");
    m.press("Down");
    m.press("Enter"); // Quit
    ASSERT_EQ(m.resume(), testing::run_state::returned);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(m.screen().text(1, 1, 14), "Cards typed: 1");
    // The cursor shape it put back through INT 10h function 01h.
    EXPECT_EQ(m.pc().cursor_start, 6);
    EXPECT_EQ(m.pc().cursor_end, 7);
}

TEST_F(cardfile, shows_its_messages_from_the_message_file) {
    ASSERT_EQ(start(), testing::run_state::waiting);
    m.press("Down");
    m.press("Enter"); // List cards, with none yet
    ASSERT_EQ(m.resume(), testing::run_state::waiting);
    EXPECT_NE(screen_text().find("There are no cards yet"), std::string::npos) << screen_text();
    m.press("Enter");
    m.press("Esc"); // leave the menu: the program asks
    ASSERT_EQ(m.resume(), testing::run_state::waiting);
    EXPECT_NE(screen_text().find("Leave CARDFILE?"), std::string::npos) << screen_text();
    m.type("y");
    ASSERT_EQ(m.resume(), testing::run_state::returned);
    EXPECT_EQ(m.screen().text(1, 1, 14), "Cards typed: 0");
}

} // namespace
} // namespace b800::test
