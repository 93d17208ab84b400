#!/usr/bin/env python3
"""Draws the waypoint symbols the demo data's sample element offers (24x24 BMP files).

Usage:
    python3 tools/demotown/make_demo_symbols.py platform/engine/world/data
"""
import os
import struct
import sys

SIZE = 24
WHITE = (255, 255, 255)


def write_bmp(path, pixels):
    """pixels: SIZE rows of SIZE (r, g, b), top row first; written bottom-up, 24 bits."""
    row_bytes = (SIZE * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (row_bytes - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def canvas():
    return [[WHITE] * SIZE for _ in range(SIZE)]


def fill(px, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(SIZE, y1)):
        for x in range(max(0, x0), min(SIZE, x1)):
            px[y][x] = colour


def flag(colour):
    px = canvas()
    fill(px, 5, 2, 7, 22, (60, 60, 60))  # pole
    for y in range(3, 13):  # a pennant narrowing to its tip
        reach = 7 + 12 - abs(y - 8) * 2
        fill(px, 7, y, reach, y + 1, colour)
    fill(px, 3, 21, 10, 23, (60, 60, 60))
    return px


def tent(colour):
    px = canvas()
    for y in range(4, 20):
        half = (y - 4) * 10 // 16 + 1
        fill(px, 12 - half, y, 12 + half, y + 1, colour)
    for y in range(12, 20):  # the door
        half = (y - 12) * 3 // 8 + 1
        fill(px, 12 - half, y, 12 + half, y + 1, WHITE)
    fill(px, 1, 20, 23, 22, (90, 70, 40))
    return px


def eye(colour):
    px = canvas()
    for y in range(5, 19):
        half = 11 - abs(y - 12) * 11 // 7
        fill(px, 12 - half, y, 12 + half, y + 1, colour)
    fill(px, 9, 9, 15, 15, WHITE)
    fill(px, 10, 10, 14, 14, (20, 20, 20))
    return px


SYMBOLS = {
    "Flag.bmp": flag((220, 30, 30)),
    "Camping.bmp": tent((0, 160, 0)),
    "Viewpoint.bmp": eye((30, 60, 220)),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "platform/engine/world/data"
    for name, pixels in SYMBOLS.items():
        write_bmp(os.path.join(folder, name), pixels)


if __name__ == "__main__":
    main()
