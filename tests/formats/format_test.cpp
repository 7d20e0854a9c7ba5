/*
 * These tests pin down how a file name selects a format and which formats can be read. The second
 * one walks the format table itself, so a format added there is checked without further edits.
 */
#include "formats/format.h"

#include <gtest/gtest.h>

namespace b800::formats {
namespace {

// Only the last part of the path counts, and case does not matter: /tmp/a.ans/pic has no extension
// although its directory has one.
TEST(Format, ChosenByExtension) {
    EXPECT_EQ(format_of_name("pic.scn"), format::scn);
    EXPECT_EQ(format_of_name("C:\\ART\\LOGO.ANS"), format::ans);
    EXPECT_EQ(format_of_name("/tmp/a.b/pic.Bin"), format::bin);
    EXPECT_EQ(format_of_name("banner.txt"), format::txt);
    EXPECT_EQ(format_of_name("x.png"), format::png);
    EXPECT_EQ(format_of_name("x.html"), format::html);
    EXPECT_EQ(format_of_name("x.htm"), format::html);
    EXPECT_EQ(format_of_name("x.jpeg"), std::nullopt);
    EXPECT_EQ(format_of_name("/tmp/a.ans/pic"), std::nullopt);
    EXPECT_EQ(format_of_name("noextension"), std::nullopt);
}

TEST(Format, ImagesAndPagesAreWrittenOnly) {
    picture pic;
    for (format f : {format::png, format::html}) {
        const read_result result = read_picture(f, {}, pic);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find("cannot be read"), std::string::npos);
    }
    for (const auto& info : all_formats()) {
        EXPECT_EQ(std::string(info.pattern), "*" + std::string(info.extension));
        // The addresses are compared, so info_of must return the table's own entry and not a copy.
        EXPECT_EQ(&info_of(info.id), &info);
        EXPECT_TRUE(write_picture(info.id, pic, {}).ok) << info.name;
    }
}

} // namespace
} // namespace b800::formats
