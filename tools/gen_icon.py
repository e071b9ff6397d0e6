#!/usr/bin/env python3
"""Writes app/countora.ico, the program icon: a blue page with lines of text and a tally, and
installer/finish-page.bmp, the picture beside the installer's finish page: the same page, large,
on a blue ground.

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


# The finish page's picture: 164 x 314 pixels at 96 DPI (the installer stretches it with the
# page), a 24-bit bottom-up BMP.
FINISH_WIDTH, FINISH_HEIGHT, FINISH_ICON = 164, 314, 112


def finish_pixel(x, y):
    # A ground from the border's blue at the top to a pale blue at the bottom, BGR.
    t = y / (FINISH_HEIGHT - 1)
    ground = tuple(round(a + (b - a) * t) for a, b in zip((0xC0, 0x60, 0x10), (0xF4, 0xE4, 0xD8)))
    left, top = (FINISH_WIDTH - FINISH_ICON) // 2, 48
    if left <= x < left + FINISH_ICON and top <= y < top + FINISH_ICON:
        b, g, r, a = pixel(x - left + 0.5, y - top + 0.5, FINISH_ICON)
        if a:
            return (b, g, r)
    return ground


def finish_bitmap():
    row_size = (FINISH_WIDTH * 3 + 3) // 4 * 4
    rows = []
    for y in range(FINISH_HEIGHT - 1, -1, -1):  # bottom-up
        row = b"".join(bytes(finish_pixel(x, y)) for x in range(FINISH_WIDTH))
        rows.append(row + b"\x00" * (row_size - len(row)))
    bits = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, FINISH_WIDTH, FINISH_HEIGHT, 1, 24, 0, len(bits), 3780, 3780, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(bits), 0, 0, 14 + len(info))
    return header + info + bits


def main():
    sizes = [16, 32, 48]
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    top = Path(__file__).resolve().parent.parent
    top.joinpath("app", "countora.ico").write_bytes(out)
    top.joinpath("installer", "finish-page.bmp").write_bytes(finish_bitmap())


if __name__ == "__main__":
    main()
