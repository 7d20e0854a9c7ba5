#!/usr/bin/env python3
"""Helpers of scripts/terminal-matrix.sh, independent of the terminal backend it checks.

  terminal_matrix.py page FILE.scn      writes the test page: runs of the shade and block
                                        characters and box lines in several colours
  terminal_matrix.py plain FILE.scn [no-direct]
                                        redraws a screen image on this terminal the plainest
                                        way (no-direct: without 24-bit colour, whatever
                                        COLORTERM says), then waits to be ended
  terminal_matrix.py depth [no-direct]  prints the colours the redraw uses here: direct, 256,
                                        16 or 8 (8 with bold for the bright foregrounds)
  terminal_matrix.py calibrate          marks the top-left and bottom-right cells, and the
                                        middle one in a 24-bit colour
  terminal_matrix.py cells SHOT.ppm     finds the marked cells in a screenshot of them:
                                        prints "left top width height" of one cell, and
                                        "direct" when the middle one shows the 24-bit colour
                                        exactly, else "no-direct"
  terminal_matrix.py colours FILE.scn   prints how many colours a screenshot of the screen
                                        image shows at least: its distinct backgrounds,
                                        and no fewer than 2 nor more than 8
  terminal_matrix.py cell-diff OURS.ppm PLAIN.ppm LEFT TOP WIDTH HEIGHT
                                        sorts the differing pixels of two screenshots by
                                        cell: prints the number of cells that differ, the
                                        number that differ only at their edges, and
                                        the first cells that differ ("col,row")
"""
import os
import signal
import subprocess
import sys
import time

COLUMNS, ROWS = 80, 25

VGA = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
       0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]

# Code page 437's graphic symbols for 01h-1Fh; 7Fh is the house.
LOW_SYMBOLS = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def character(byte):
    if byte in (0x00, 0xFF):
        return " "
    if byte < 0x20:
        return LOW_SYMBOLS[byte - 1]
    if byte == 0x7F:
        return "⌂"
    return bytes([byte]).decode("cp437")


def palette_rgb(index):
    """The RGB value of entry 16-255 of the 256-colour palette (6x6x6 cube, 24 greys)."""
    if index >= 232:
        grey = 8 + (index - 232) * 10
        return grey, grey, grey
    cube = index - 16
    level = [0, 95, 135, 175, 215, 255]
    return level[cube // 36], level[cube // 6 % 6], level[cube % 6]


def nearest_palette_entry(rgb):
    r, g, b = (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF

    def distance(index):
        pr, pg, pb = palette_rgb(index)
        return (pr - r) ** 2 + (pg - g) ** 2 + (pb - b) ** 2

    return min(range(16, 256), key=lambda index: (distance(index), index))


def terminal_colours(direct_allowed):
    """What the README promises: 24-bit colour when COLORTERM says so (or the description is a
    24-bit one), else the colours the description drawn with has: its 256-colour palette, its 16
    colours, or its 8 colours with bold for the bright foregrounds. Inside GNU screen or tmux
    (STY, TMUX set) that is the multiplexer's own description, whatever TERM says; GNU screen
    and the Linux console show no 24-bit colour, tmux only when COLORTERM says so."""
    def colours(name):  # None where terminfo has no such description
        result = subprocess.run(["tput", "-T", name, "colors"], capture_output=True, text=True)
        return int(result.stdout.strip() or -1) if result.returncode == 0 else None

    term = os.environ.get("TERM", "")
    announced = os.environ.get("COLORTERM") in ("truecolor", "24bit")
    if os.environ.get("STY"):
        described = ["screen-256color", "screen", term]
    elif os.environ.get("TMUX"):
        described = ["tmux-256color", "screen-256color", "screen", term]
    else:
        described = [term]
    drawn_as, count = next(((name, n) for name, n in zip(described, map(colours, described))
                            if n is not None), (term, -1))
    if os.environ.get("STY"):
        direct = False
    elif os.environ.get("TMUX"):
        direct = announced
    else:
        direct = count >= DIRECT_COLOURS or (announced and count >= 8 and
                                             not drawn_as.startswith(("screen", "linux")))
    if direct and direct_allowed:
        return "direct"
    if DIRECT_COLOURS > count >= 256:
        return "256"
    return "16" if DIRECT_COLOURS > count >= 16 else "8"


# The number of colours of a 24-bit description.
DIRECT_COLOURS = 1 << 24


def colour_parameters(pc_colour, depth, background):
    rgb = VGA[pc_colour]
    if depth == "direct":
        return "%d;2;%d;%d;%d" % (48 if background else 38, rgb >> 16, (rgb >> 8) & 0xFF,
                                  rgb & 0xFF)
    if depth == "256":
        return "%d;5;%d" % (48 if background else 38, nearest_palette_entry(rgb))
    # PC colours count blue, green, red; the terminal's red, green, blue. With 8 colours a
    # bright colour is its dark one (bold brightens a foreground).
    standard = [0, 4, 2, 6, 1, 5, 3, 7][pc_colour & 7]
    bright = pc_colour >= 8 and depth == "16"
    return str((100 if bright else 40) + standard if background else (90 if bright else 30) +
               standard)


def plain(image, colours="direct"):
    cells = open(image, "rb").read()
    if len(cells) != COLUMNS * ROWS * 2:
        sys.exit("%s: not a %d-byte screen image" % (image, COLUMNS * ROWS * 2))
    depth = terminal_colours(colours != "no-direct")
    # Some terminals read only ten parameters of one SGR: 24-bit colours go one to a sequence.
    between = "m\033[" if depth == "direct" else ";"
    out = ["\033[?25l"]
    for row in range(ROWS):
        out.append("\033[%d;1H" % (row + 1))
        for col in range(COLUMNS):
            ch, attr = cells[(row * COLUMNS + col) * 2:(row * COLUMNS + col) * 2 + 2]
            modes = ";5" if attr & 0x80 else ""
            if depth == "8" and attr & 0x08:
                modes += ";1"
            out.append("\033[0%s%s%s%s%sm%s" % (between, colour_parameters(attr & 0x0F, depth, False),
                                                between,
                                                colour_parameters((attr >> 4) & 0x07, depth, True),
                                                modes, character(ch)))
    write_and_wait("".join(out))


# A colour of no palette: a terminal shows it exactly only with 24-bit colour.
PROBE_RGB = (17, 130, 67)
PROBE_CELL = (COLUMNS // 2, ROWS // 2 + 1)


def calibrate():
    write_and_wait("\033[?25l\033[1;1H\033[0;41m \033[%d;%dH \033[0m\033[%d;%dH\033[48;2;%d;%d;%dm \033[0m"
                   % ((ROWS, COLUMNS) + PROBE_CELL[::-1] + PROBE_RGB))


def write_and_wait(text):
    sys.stdout.buffer.write(text.encode("utf-8"))
    sys.stdout.flush()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    while True:
        time.sleep(60)


def make_page(path):
    """Rows of runs of ░ ▒ ▓ █ in several colours, and single and double box lines."""
    blank = (0x20, 0x07)
    page = [[blank] * COLUMNS for _ in range(ROWS)]
    shades = [0xB0, 0xB1, 0xB2, 0xDB]
    attrs = [0x1E, 0x4F, 0x2A, 0x6E, 0x5B, 0x71, 0x0C, 0x3F, 0x19, 0x74, 0x0A, 0x47]
    for row in range(12):
        for col in range(COLUMNS):
            page[row][col] = (shades[(col // 5 + row) % 4], attrs[(col // 20 + row) % len(attrs)])
    boxes = [(12, 1, 38, 6, 0x1F, "┌┐└┘─│"), (12, 41, 39, 6, 0x4E, "╔╗╚╝═║"),
             (18, 1, 78, 7, 0x30, "╒╕╘╛═│")]
    for top, left, width, height, attr, (tl, tr, bl, br, horizontal, vertical) in boxes:
        for col in range(left, left + width):
            for row in range(top, top + height):
                page[row][col] = (0x20, attr)
            page[top][col] = page[top + height - 1][col] = (cp437_byte(horizontal), attr)
        for row in range(top, top + height):
            page[row][left] = page[row][left + width - 1] = (cp437_byte(vertical), attr)
        page[top][left] = (cp437_byte(tl), attr)
        page[top][left + width - 1] = (cp437_byte(tr), attr)
        page[top + height - 1][left] = (cp437_byte(bl), attr)
        page[top + height - 1][left + width - 1] = (cp437_byte(br), attr)
    for i, ch in enumerate("Shades ░▒▓█ and boxes ┌─┐ ╔═╗"):
        page[14][4 + i] = (cp437_byte(ch), 0x1E)
    with open(path, "wb") as f:
        f.write(bytes(b for row in page for cell in row for b in cell))


def cp437_byte(ch):
    return ch.encode("cp437")[0]


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace() or data[at:at + 1] == b"#":
            if data[at:at + 1] == b"#":  # a comment, to the end of its line
                at = data.index(b"\n", at)
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit("%s: not an 8-bit binary PPM" % path)
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:]


def marked_cells(path):
    """The two cells calibrate marks, found as the red pixels (SGR 41, whatever the shade)."""
    width, height, pixels = read_ppm(path)

    def red(p):
        return p[0] >= p[1] + 64 and p[0] >= p[2] + 64

    boxes = []
    for half in (range(0, height // 4), range(height * 3 // 4, height)):
        xs, ys = [], []
        for y in half:
            row = pixels[y * width * 3:(y + 1) * width * 3]
            for x in range(width):
                if red(row[x * 3:x * 3 + 3]):
                    xs.append(x)
                    ys.append(y)
        if not xs:
            sys.exit("%s: no marked cell in the %s quarter" % (path, "top" if half.start == 0
                                                                else "bottom"))
        boxes.append((min(xs), min(ys), max(xs) + 1, max(ys) + 1))
    (l1, t1, r1, b1), (l2, t2, r2, b2) = boxes
    cell_width, cell_height = r1 - l1, b1 - t1
    if (r2 - l2, b2 - t2) != (cell_width, cell_height) or \
            (l2 - l1, t2 - t1) != ((COLUMNS - 1) * cell_width, (ROWS - 1) * cell_height):
        sys.exit("%s: the marked cells %s and %s are not the corners of an %d x %d grid" %
                 (path, boxes[0], boxes[1], COLUMNS, ROWS))
    probe_x = l1 + (PROBE_CELL[0] - 1) * cell_width + cell_width // 2
    probe_y = t1 + (PROBE_CELL[1] - 1) * cell_height + cell_height // 2
    probe = tuple(pixels[(probe_y * width + probe_x) * 3:(probe_y * width + probe_x) * 3 + 3])
    print(l1, t1, cell_width, cell_height, "direct" if probe == PROBE_RGB else "no-direct")


# Some terminals shade the pixels at a glyph's edge differently with the way the row was
# written (st draws the last cell of a wrapped row as a run of its own, clipped to its cell,
# so what the glyph beside it drew across the border is cut off). A cell differs only at its
# edge when its outermost pixel columns and rows hold all its strong differences and few
# pixels differ; a wrong colour changes all its pixels, a wrong character its inside.
SHADING_STEP = 24


def cell_diff(ours_path, plain_path, left, top, width, height):
    left, top, width, height = int(left), int(top), int(width), int(height)
    w1, h1, ours = read_ppm(ours_path)
    w2, h2, plain = read_ppm(plain_path)
    if (w1, h1) != (w2, h2):
        print(COLUMNS * ROWS, 0, "the screenshots are %dx%d and %dx%d" % (w1, h1, w2, h2))
        return
    pixels_of = {}
    strong = set()
    for y in range(h1):
        row_at = y * w1 * 3
        a = ours[row_at:row_at + w1 * 3]
        b = plain[row_at:row_at + w1 * 3]
        if a == b:
            continue
        for x in range(w1):
            p, q = a[x * 3:x * 3 + 3], b[x * 3:x * 3 + 3]
            if p == q:
                continue
            col = max(0, min(COLUMNS - 1, (x - left) // width))
            row = max(0, min(ROWS - 1, (y - top) // height))
            cell = (col + 1, row + 1)
            pixels_of[cell] = pixels_of.get(cell, 0) + 1
            inside = 0 < x - left - col * width < width - 1 and \
                0 < y - top - row * height < height - 1
            if inside and max(abs(p[i] - q[i]) for i in range(3)) > SHADING_STEP:
                strong.add(cell)
    differing = sorted((cell for cell, n in pixels_of.items()
                        if cell in strong or 4 * n > width * height),
                       key=lambda cell: (cell[1], cell[0]))
    shaded = len(pixels_of) - len(differing)
    print(len(differing), shaded, " ".join("%d,%d" % cell for cell in differing[:12]))


def least_colours(path):
    with open(path, "rb") as f:
        cells = f.read()
    backgrounds = {cells[i] >> 4 for i in range(1, len(cells), 2)}
    print(min(8, max(2, len(backgrounds))))


def main(argv):
    commands = {"page": make_page, "plain": plain, "cells": marked_cells,
                "colours": least_colours}
    if len(argv) == 2 and argv[1] == "calibrate":
        calibrate()
    elif len(argv) in (2, 3) and argv[1] == "depth" and argv[2:] in ([], ["no-direct"]):
        print(terminal_colours(argv[2:] != ["no-direct"]))
    elif len(argv) == 8 and argv[1] == "cell-diff":
        cell_diff(*argv[2:])
    elif len(argv) == 3 and argv[1] in commands:
        commands[argv[1]](argv[2])
    elif len(argv) == 4 and argv[1] == "plain" and argv[3] in ("direct", "no-direct"):
        plain(argv[2], argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
