#!/usr/bin/env python3
"""Writes app/countora.ico, the program icon: a blue page with lines of text and a tally.

Run by hand from the project root: python3 tools/gen_icon.py
The output is deterministic; rerunning it changes nothing.
"""
import struct
from pathlib import Path


def pixel(x, y, size):
    s = size / 32.0
    # Page: white rectangle with a blue border on a transparent background.
    left, top, right, bottom = 5 * s, 2 * s, 27 * s, 30 * s
    if not (left <= x < right and top <= y < bottom):
        return (0, 0, 0, 0)
    if x < left + 1.5 * s or x >= right - 1.5 * s or y < top + 1.5 * s or y >= bottom - 1.5 * s:
        return (0xC0, 0x60, 0x10, 0xFF)  # BGRA: blue border
    # Lines of text.
    for row in range(5):
        ly = top + (5 + 4 * row) * s
        if ly <= y < ly + 2 * s and left + 4 * s <= x < right - (4 + 3 * (row % 2)) * s:
            return (0x40, 0x40, 0x40, 0xFF)
    # A red tally bar at the bottom: the count.
    if bottom - 6 * s <= y < bottom - 3.5 * s and left + 4 * s <= x < right - 4 * s:
        return (0x30, 0x30, 0xE0, 0xFF)
    return (0xFF, 0xFF, 0xFF, 0xFF)


def image(size):
    rows = []
    for y in range(size - 1, -1, -1):  # bottom-up
        rows.append(b"".join(bytes(pixel(x + 0.5, y + 0.5, size)) for x in range(size)))
    xor = b"".join(rows)
    mask_row = ((size + 31) // 32) * 4
    and_mask = b"\x00" * (mask_row * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    return header + xor + and_mask


def main():
    sizes = [16, 32, 48]
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    Path(__file__).resolve().parent.parent.joinpath("app", "countora.ico").write_bytes(out)


if __name__ == "__main__":
    main()
