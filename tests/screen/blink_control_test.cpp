/*
 * Runs set_blink and what_blink on three adapter kinds and checks the reported state, and after
 * switching off, the machine's own flag.
 */
#include "b800/pc/machine.h"
#include "b800/screen/screen.h"
#include "support/headless.h"

namespace b800::test {
namespace {

TEST_F(headless, set_blink_switches_bit_7_and_what_blink_tells) {
    for (pc::adapter_kind kind :
         {pc::adapter_kind::mda, pc::adapter_kind::cga, pc::adapter_kind::vga}) {
        SCOPED_TRACE(static_cast<int>(kind));
        fresh_machine({kind, kind == pc::adapter_kind::mda ? 7 : 3});
        init_qwrite();
        EXPECT_EQ(what_blink(), 1);
        set_blink(0);
        EXPECT_EQ(what_blink(), 0);
        EXPECT_FALSE(pc::current().blink_enabled);
        set_blink(1);
        EXPECT_EQ(what_blink(), 1);
        // Blink is switched off first, so the 1 read afterwards can come only from init_qwrite.
        set_blink(0);
        init_qwrite(); // its mode set turns blink on again
        EXPECT_EQ(what_blink(), 1);
    }
}

} // namespace
} // namespace b800::test
