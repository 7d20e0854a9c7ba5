#!/usr/bin/env python3
"""Draws the painter's two start images, data/intro.scn and data/disclaim.scn.

Each image is the 4000 bytes of an 80 x 25 colour text page: row 1 first, every cell a
code page 437 character byte followed by an attribute byte (background << 4 | foreground).

    scripts/make_start_images.py            writes both images into data/
    scripts/make_start_images.py --preview  prints them to the terminal instead
"""

import argparse
import pathlib
import sys
import textwrap

COLUMNS, ROWS = 80, 25

BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHT_GREY = range(8)
DARK_GREY, LIGHT_BLUE, LIGHT_GREEN, LIGHT_CYAN = range(8, 12)
LIGHT_RED, LIGHT_MAGENTA, YELLOW, WHITE = range(12, 16)


def attr(fore, back):
    return back << 4 | fore


class Page:
    """An 80 x 25 text page addressed by 1-based column and row, as the painter counts."""

    def __init__(self, fill_attr):
        self.cells = [[(0x20, fill_attr) for _ in range(COLUMNS)] for _ in range(ROWS)]

    def put(self, col, row, text, attribute):
        for i, ch in enumerate(text.encode("cp437")):
            if 1 <= col + i <= COLUMNS and 1 <= row <= ROWS:
                self.cells[row - 1][col + i - 1] = (ch, attribute)

    def centre(self, row, text, attribute, left=1, right=COLUMNS):
        self.put(left + (right - left + 1 - len(text)) // 2, row, text, attribute)

    def fill(self, left, top, right, bottom, char, attribute):
        for row in range(top, bottom + 1):
            self.put(left, row, char * (right - left + 1), attribute)

    def frame(self, left, top, right, bottom, lines, attribute, title="", title_attr=None):
        tl, tr, bl, br, horizontal, vertical = lines
        inner = right - left - 1
        self.put(left, top, tl + horizontal * inner + tr, attribute)
        for row in range(top + 1, bottom):
            self.put(left, row, vertical, attribute)
            self.put(right, row, vertical, attribute)
        self.put(left, bottom, bl + horizontal * inner + br, attribute)
        if title:
            self.centre(top, f" {title} ", attribute if title_attr is None else title_attr,
                        left, right)

    def shadow(self, left, top, right, bottom):
        """Darkens the cells right of and below a box, keeping their characters."""
        for row in range(top + 1, bottom + 2):
            for col in (right + 1, right + 2):
                self._darken(col, row)
        for col in range(left + 2, right + 3):
            self._darken(col, bottom + 1)

    def _darken(self, col, row):
        if 1 <= col <= COLUMNS and 1 <= row <= ROWS:
            ch, _ = self.cells[row - 1][col - 1]
            self.cells[row - 1][col - 1] = (ch, attr(DARK_GREY, BLACK))

    def image(self):
        return bytes(b for row in self.cells for cell in row for b in cell)


SINGLE = "┌┐└┘─│"
DOUBLE = "╔╗╚╝═║"

# A 5 x 8 pixel font for the banner; two pixel rows make one text row (half blocks).
GLYPHS = {
    "b": ["#....", "#....", "####.", "#...#", "#...#", "####.", ".....", "....."],
    "8": [".###.", "#...#", ".###.", "#...#", "#...#", ".###.", ".....", "....."],
    "0": [".###.", "#..##", "#.#.#", "##..#", "#...#", ".###.", ".....", "....."],
    "p": [".....", ".....", "####.", "#...#", "#...#", "####.", "#....", "#...."],
    "a": [".....", ".....", ".####", "#...#", "#..##", ".##.#", ".....", "....."],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", ".###.", ".....", "....."],
    "n": [".....", ".....", "####.", "#...#", "#...#", "#...#", ".....", "....."],
    "t": [".#...", ".#...", "####.", ".#...", ".#..#", "..##.", ".....", "....."],
}
HALF_BLOCKS = {(False, False): " ", (True, False): "▀", (False, True): "▄", (True, True): "█"}


def banner(word):
    """The word in the pixel font as four lines of half-block characters."""
    lines = []
    for text_row in range(4):
        line = []
        for ch in word:
            top, bottom = GLYPHS[ch][2 * text_row], GLYPHS[ch][2 * text_row + 1]
            line.append("".join(HALF_BLOCKS[(t == "#", b == "#")] for t, b in zip(top, bottom)))
        lines.append(" ".join(line))
    return lines


def draw_intro():
    page = Page(attr(LIGHT_GREY, BLUE))
    page.fill(1, 1, COLUMNS, ROWS, "░", attr(BLUE, BLACK))

    # Title
    page.fill(10, 2, 71, 9, " ", attr(WHITE, BLUE))
    page.frame(10, 2, 71, 9, DOUBLE, attr(LIGHT_CYAN, BLUE))
    page.shadow(10, 2, 71, 9)
    colours = {"b": YELLOW, "8": LIGHT_CYAN, "0": LIGHT_CYAN, "p": YELLOW}
    art = banner("b800paint")
    for i, line in enumerate(art):
        col = 14
        for n, ch in enumerate("b800paint"):
            page.put(col + n * 6, 3 + i, line[n * 6:n * 6 + 5],
                     attr(colours.get(ch, YELLOW), BLUE))
    page.centre(8, "b800paint  -  a painter for 80 x 25 text screens", attr(WHITE, BLUE))

    # Keys
    key_attr, text_attr = attr(BLUE, CYAN), attr(BLACK, CYAN)
    page.fill(2, 11, 40, 23, " ", text_attr)
    page.frame(2, 11, 40, 23, SINGLE, attr(WHITE, CYAN), "Keys")
    page.shadow(2, 11, 40, 23)
    keys = [
        ("Arrows Home End", "move the cursor"),
        ("Ins", "insert / overwrite"),
        ("Backspace", "erase to the left"),
        ("F5  Shift-F5", "foreground + / -"),
        ("F6  Shift-F6", "background + / -"),
        ("F7  Shift-F7", "graphics char + / -"),
        ("F8", "place graphics char"),
        ("Alt QWE AD ZXC", "draw a box"),
        ("F9", "clear the page"),
        ("F2  F3  F4", "load, save, save as"),
        ("Esc", "leave"),
    ]
    for i, (key, meaning) in enumerate(keys):
        page.put(4, 12 + i, key, key_attr)
        page.put(20, 12 + i, meaning, text_attr)

    # Colours and drawing
    page.fill(43, 11, 79, 23, " ", attr(LIGHT_GREY, BLACK))
    page.frame(43, 11, 79, 23, SINGLE, attr(LIGHT_GREY, BLACK), "Colours", attr(WHITE, BLACK))
    page.shadow(43, 11, 79, 23)
    label = attr(LIGHT_GREY, BLACK)
    page.put(45, 12, "Foreground  F5 / Shift-F5", attr(WHITE, BLACK))
    for c in range(16):
        page.put(45 + 2 * c, 13, "██", attr(c, BLACK))
        page.put(45 + 2 * c, 14, f"{c:X}", label)
    page.put(45, 15, "Background  F6 / Shift-F6", attr(WHITE, BLACK))
    for c in range(8):
        page.put(45 + 4 * c, 16, "    ", attr(WHITE, c))
        page.put(46 + 4 * c, 17, f"{c:X}", label)
    page.put(45, 18, "Boxes: Alt +", attr(WHITE, BLACK))
    block = ["Q W E", "A   D", "Z X C"]
    box = ["┌───┐", "│   │", "└───┘"]
    for i in range(3):
        page.put(59, 19 + i, block[i], attr(YELLOW, BLACK))
        page.put(67, 19 + i, box[i], attr(LIGHT_CYAN, BLACK))
    page.put(65, 20, "»", attr(WHITE, BLACK))
    page.put(45, 19, "clockwise,", label)
    page.put(45, 20, "one edge", label)
    page.put(45, 21, "per key", label)
    page.put(45, 22, "Graphics: ⌐ ... ■ ", attr(WHITE, BLACK))

    # Status line
    page.fill(1, 25, COLUMNS, 25, " ", attr(BLACK, LIGHT_GREY))
    page.centre(25, "Press any key to go on", attr(BLACK, LIGHT_GREY))
    return page


MIT_GRANT = (
    "Permission is hereby granted, free of charge, to any person obtaining a copy of this "
    "software and associated documentation files (the \"Software\"), to deal in the Software "
    "without restriction, including without limitation the rights to use, copy, modify, "
    "merge, publish, distribute, sublicense, and/or sell copies of the Software, and to "
    "permit persons to whom the Software is furnished to do so, subject to the following "
    "conditions:"
)
MIT_NOTICE = (
    "The above copyright notice and this permission notice shall be included in all copies "
    "or substantial portions of the Software."
)
NO_WARRANTY = (
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, "
    "INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A "
    "PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT "
    "HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF "
    "CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR "
    "THE USE OR OTHER DEALINGS IN THE SOFTWARE."
)


def draw_disclaim():
    page = Page(attr(LIGHT_GREY, BLUE))
    page.frame(1, 1, COLUMNS, ROWS - 1, DOUBLE, attr(LIGHT_CYAN, BLUE), "Licence",
               attr(YELLOW, BLUE))
    page.centre(2, "b800paint  -  Copyright (c) b800 developers", attr(WHITE, BLUE))
    row = 4
    width = COLUMNS - 6
    for text, attribute in ((MIT_GRANT, attr(LIGHT_GREY, BLUE)),
                            (MIT_NOTICE, attr(LIGHT_GREY, BLUE)),
                            (NO_WARRANTY, attr(YELLOW, BLUE))):
        for line in textwrap.wrap(text, width):
            page.put(4, row, line, attribute)
            row += 1
        row += 1
    if row > ROWS - 3:
        sys.exit("the licence does not fit on the page")
    page.centre(ROWS - 3, "Use it, share it, change it: it is free software.", attr(WHITE, BLUE))
    page.fill(1, ROWS, COLUMNS, ROWS, " ", attr(BLACK, LIGHT_GREY))
    page.centre(ROWS, "Press any key to start painting", attr(BLACK, LIGHT_GREY))
    return page


def preview(page):
    """The page in the terminal's colours (ANSI), for a look before writing it."""
    ansi = [0, 4, 2, 6, 1, 5, 3, 7]
    out = []
    for row in page.cells:
        line = []
        for ch, a in row:
            fore, back = a & 0x0F, a >> 4 & 0x07
            fg = (90 if fore & 8 else 30) + ansi[fore & 7]
            line.append(f"\x1b[{fg};{40 + ansi[back]}m{bytes([ch]).decode('cp437')}")
        out.append("".join(line) + "\x1b[0m")
    print("\n".join(out))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", action="store_true", help="print instead of writing")
    parser.add_argument("--out", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent / "data")
    args = parser.parse_args()
    pages = {"intro.scn": draw_intro(), "disclaim.scn": draw_disclaim()}
    for name, page in pages.items():
        if args.preview:
            preview(page)
        else:
            image = page.image()
            assert len(image) == COLUMNS * ROWS * 2
            (args.out / name).write_bytes(image)


if __name__ == "__main__":
    main()
