#!/usr/bin/env python3
"""Draws the program icon, data/brelvin_icon.png: a white glider seen from
above on a sky-blue disc. Run from the repository root; the PNG is kept in
the tree, so this is needed only to change the picture."""
import math
import struct
import sys
import zlib

SIZE = 64
SUB = 4  # samples per pixel side, for smooth edges


def in_glider(x, y):
    """The glider, nose up, in pixel units of the 64 x 64 icon."""
    cx = 32.0
    # Fuselage: a slim body tapering towards the tail.
    if 9.0 <= y <= 52.0:
        half = 2.6 if y < 30.0 else 2.6 - (y - 30.0) * 0.07
        if abs(x - cx) <= half:
            return True
    # Wing: long and slender, its chord shrinking towards the tips.
    if abs(x - cx) <= 29.0:
        chord = 5.5 - abs(x - cx) * 0.09
        lead = 22.0 + abs(x - cx) * 0.04
        if lead <= y <= lead + chord:
            return True
    # Tailplane.
    if abs(x - cx) <= 9.0 and 47.0 <= y <= 50.5 - abs(x - cx) * 0.12:
        return True
    return False


def colour(x, y):
    r = math.hypot(x - 31.5, y - 31.5)
    if r > 31.0:
        return None
    if in_glider(x, y):
        return (255, 255, 255)
    t = y / SIZE  # lighter towards the horizon
    return (int(40 + 90 * t), int(110 + 80 * t), int(200 + 40 * t))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "data/brelvin_icon.png"
    rows = []
    for j in range(SIZE):
        row = bytearray([0])  # filter: none
        for i in range(SIZE):
            acc = [0, 0, 0, 0]
            for sj in range(SUB):
                for si in range(SUB):
                    c = colour(i + (si + 0.5) / SUB, j + (sj + 0.5) / SUB)
                    if c:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 255
            n = SUB * SUB
            covered = acc[3] // 255
            if covered:
                row += bytes([acc[0] // covered, acc[1] // covered, acc[2] // covered, acc[3] // n])
            else:
                row += bytes(4)
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    png += chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
