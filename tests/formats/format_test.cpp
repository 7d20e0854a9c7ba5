/*
 * Checks how a file name is matched to a format, and that the table behind all_formats agrees with
 * what read_picture and write_picture really do. Both take any format and answer with a message
 * when it does not go in that direction.
 */
#include "formats/format.h"

#include <gtest/gtest.h>

namespace b800::formats {
namespace {

// Case does not matter, and only a dot in the last part of the path counts: in /tmp/a.ans/pic it
// belongs to the folder, so there is no extension.
TEST(Format, ChosenByExtension) {
    EXPECT_EQ(format_of_name("pic.scn"), format::scn);
    EXPECT_EQ(format_of_name("C:\\ART\\LOGO.ANS"), format::ans);
    EXPECT_EQ(format_of_name("/tmp/a.b/pic.Bin"), format::bin);
    EXPECT_EQ(format_of_name("banner.txt"), format::txt);
    EXPECT_EQ(format_of_name("x.png"), format::png);
    EXPECT_EQ(format_of_name("x.html"), format::html);
    EXPECT_EQ(format_of_name("x.htm"), format::html);
    EXPECT_EQ(format_of_name("ART.XB"), format::xb);
    EXPECT_EQ(format_of_name("a.adf"), format::adf);
    EXPECT_EQ(format_of_name("a.idf"), format::idf);
    EXPECT_EQ(format_of_name("a.pcb"), format::pcb);
    EXPECT_EQ(format_of_name("a.tnd"), format::tnd);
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
        // Compares addresses: info_of must return the table's own entry, not a copy.
        EXPECT_EQ(&info_of(info.id), &info);
        const write_result written = write_picture(info.id, pic, {});
        // The picture is still default-constructed here, and every writable format must accept it.
        EXPECT_EQ(written.ok, info.writable) << info.name;
        if (!info.writable) {
            EXPECT_NE(written.message.find("can be read, not written"), std::string::npos);
        }
    }
}

} // namespace
} // namespace b800::formats
