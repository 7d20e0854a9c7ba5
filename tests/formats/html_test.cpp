#include <gtest/gtest.h>

#include "formats/html.h"
#include "sample_pages.h"

namespace b800::formats {
namespace {

using testing::blank_picture;

using testing::put_text;
using testing::text_of;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(Html, SelfContainedPageOfColouredRuns) {
    picture pic = blank_picture(0x07, false);
    put_text(pic, 0, 0, "<a&b>", 0x1E);
    put_text(pic, 5, 0, "\xDB", 0x9C);
    const std::string html = text_of(write_html(pic, "Caf\x82").bytes);
    EXPECT_TRUE(contains(html, "<meta charset=\"utf-8\">"));
    EXPECT_TRUE(contains(html, "<title>Café</title>"));
    EXPECT_TRUE(contains(html, ".f14{color:#FFFF55}"));
    EXPECT_TRUE(contains(html, ".b1{background:#0000AA}"));
    EXPECT_TRUE(contains(html, "<pre class=\"b800\"><span class=\"f14 b1\">&lt;a&amp;b&gt;</span>"
                               "<span class=\"f12 b1 k\">█</span><span class=\"f7 b0\">"));
    EXPECT_TRUE(contains(html, "@keyframes"));
    EXPECT_FALSE(contains(html, "<script")) << "nothing outside the file is needed";
    EXPECT_FALSE(contains(html, "http"));
    const auto pre = html.find("<pre");
    const std::string rows = html.substr(pre, html.find("</pre>") - pre);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 25) << "one line a row";

    pic.bright_backgrounds = true;
    EXPECT_TRUE(contains(text_of(write_html(pic, "").bytes), "<span class=\"f12 b9\">█</span>"));
}

} // namespace
} // namespace b800::formats
