// Attributes by the names of their colours, and back.
#include <gtest/gtest.h>

#include <stdexcept>

#include "b800/testing/attributes.h"

namespace {

using b800::testing::attribute;
using b800::testing::attribute_name;

// Checks that attribute() packs a colour phrase into one byte, background in the high four bits
// and foreground in the low, and that attribute_name() gives a phrase that reads back.
TEST(attribute_names, read_foreground_on_background) {
    EXPECT_EQ(attribute("yellow on blue"), 0x1E);
    EXPECT_EQ(attribute("Light Gray on Black"), 0x07);
    EXPECT_EQ(attribute("light grey  on  black"), 0x07);
    EXPECT_EQ(attribute("black on light gray"), 0x70);
    // Blinking is bit 7: white (15) on red (4) is 4Fh, and with 80h added CFh.
    EXPECT_EQ(attribute("blinking white on red"), 0xCF);
    EXPECT_EQ(attribute("dark gray on brown"), 0x68);
    for (const char* bad : {"yellow", "yellow on", "on blue", "blue on yellow", "pink on blue",
                            "yellow under blue"}) {
        EXPECT_THROW(attribute(bad), std::invalid_argument) << bad;
    }
}

TEST(attribute_names, name_every_byte_so_it_reads_back) {
    // An int counts, since a byte would wrap from 255 to 0 and never end the loop.
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        EXPECT_EQ(attribute(attribute_name(b)), b) << attribute_name(b);
    }
    EXPECT_EQ(attribute_name(0x1E), "yellow on blue");
}

} // namespace
