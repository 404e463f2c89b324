#!/usr/bin/env python3
"""Draws the splash images of the analysis window, data/Splash_EN.bmp and
data/Splash_FR.bmp: the program's glider over a sky gradient with the
program's name and the mode's title in the interface language. Run from the
repository root; the BMP files are kept in the tree, so this is needed only
to change the pictures."""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_icon import in_glider  # noqa: E402  the icon's glider, 64 x 64 units

WIDTH, HEIGHT = 480, 240
TITLES = {"EN": "FLIGHT ANALYSIS", "FR": "ANALYSE DE VOL"}

# 5 x 7 capitals, one string of five pixels per row, top row first.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    " ": ["00000"] * 7,
}


def text_pixels(text, scale, cx, top):
    """The set of (x, y) pixels of text centred on cx, its top row at top."""
    width = (len(text) * 6 - 1) * scale
    x0 = cx - width // 2
    pixels = set()
    for k, ch in enumerate(text):
        for row, bits in enumerate(FONT[ch]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            pixels.add((x0 + (k * 6 + col) * scale + dx, top + row * scale + dy))
    return pixels


def picture(title):
    name = text_pixels("BRELVIN", 6, WIDTH // 2, 132)
    subtitle = text_pixels(title, 3, WIDTH // 2, 190)
    rows = []
    for y in range(HEIGHT):  # top to bottom
        row = []
        for x in range(WIDTH):
            t = y / HEIGHT
            colour = (int(120 + 100 * t), int(180 + 50 * t), 255)  # sky, lighter downwards
            gx, gy = (x - (WIDTH // 2 - 64)) / 2.0, (y - 4) / 2.0  # the glider, 128 px wide
            if 0 <= gx < 64 and 0 <= gy < 64 and in_glider(gx, gy):
                colour = (255, 255, 255)
            if (x, y) in name:
                colour = (20, 40, 90)
            elif (x, y) in subtitle:
                colour = (40, 60, 110)
            row.append(colour)
        rows.append(row)
    return rows


def write_bmp(path, rows):
    """24-bit BMP, rows stored bottom up, each padded to 4 bytes."""
    pad = (4 - WIDTH * 3 % 4) % 4
    data = bytearray()
    for row in reversed(rows):
        for r, g, b in row:
            data += bytes((b, g, r))
        data += b"\0" * pad
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def main():
    for lang, title in TITLES.items():
        write_bmp(os.path.join("data", "Splash_%s.bmp" % lang), picture(title))


if __name__ == "__main__":
    main()
