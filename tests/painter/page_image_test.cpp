/*
 * Checks when two page images count as the same painting, and that the editor's modified state
 * follows from comparing the screen with the stored page, so undoing a change by hand makes the
 * page unmodified again.
 */
#include "painter/page_image.h"

#include "b800/screen/screen.h"
#include "painter/file_commands.h"
#include "painter_fixture.h"

namespace b800::test {
namespace {

TEST(page_image, paintings_differ_in_any_byte_but_the_indicator_cell) {
    const page_bytes a = pattern_page(1);
    // The first and last bytes of the page, and the bytes directly before and after the
    // indicator's two, where an offset wrong by one would show.
    for (std::size_t at : {std::size_t{0}, std::size_t{1}, indicator_offset - 1,
                           indicator_offset + 2, std::size_t{3999}}) {
        page_bytes b = a;
        b[at] ^= 0x80;
        EXPECT_FALSE(same_painting(a, b)) << at;
    }
    page_bytes b = a;
    b[indicator_offset] ^= 0xFF;
    b[indicator_offset + 1] ^= 0xFF;
    EXPECT_TRUE(same_painting(a, b));
}

TEST_F(headless, a_page_is_modified_while_it_differs_from_the_stored_one) {
    init_qwrite();
    page_files files;
    files.stored = read_page();
    EXPECT_FALSE(page_modified(files));
    printchr(1, 25, '#'); // the indicator's cell
    EXPECT_FALSE(page_modified(files));
    printchr(5, 3, '#');
    EXPECT_TRUE(page_modified(files));
    write_page(files.stored);
    EXPECT_FALSE(page_modified(files));
}

} // namespace
} // namespace b800::test
