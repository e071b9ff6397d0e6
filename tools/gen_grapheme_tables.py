#!/usr/bin/env python3
"""Writes the grapheme cluster break table of the visible-character count from Unicode's data.

Run by hand from the repository root, on a Debian machine with the unicode-data package:

    python3 tools/gen_grapheme_tables.py

It reads
    /usr/share/unicode/auxiliary/GraphemeBreakProperty.txt   Grapheme_Cluster_Break
    /usr/share/unicode/emoji/emoji-data.txt                   Extended_Pictographic
and writes core/grapheme_table.inc: one class per code point in a two-stage table, and the few
BMP ranges the vector scan may step over without looking at the table. Both files must be of
the same Unicode version. The output is deterministic: rerunning on the same data changes nothing.
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPT = "tools/gen_grapheme_tables.py"
DATA = "/usr/share/unicode"
BREAK_FILE = "auxiliary/GraphemeBreakProperty.txt"
EMOJI_FILE = "emoji/emoji-data.txt"
OUTPUT = "core/grapheme_table.inc"

# The classes in the order of core::detail::GraphemeBreak; Extended_Pictographic is a class of
# its own here because in the data it only ever falls on Other.
CLASSES = [
    ("Other", "Other"), ("CR", "CR"), ("LF", "LF"), ("Control", "Control"),
    ("Extend", "Extend"), ("ZWJ", "Zwj"), ("Regional_Indicator", "RegionalIndicator"),
    ("Prepend", "Prepend"), ("SpacingMark", "SpacingMark"), ("L", "L"), ("V", "V"),
    ("T", "T"), ("LV", "Lv"), ("LVT", "Lvt"), ("Extended_Pictographic", "ExtendedPictographic"),
]
INDEX = {name: i for i, (name, _) in enumerate(CLASSES)}

# Stage 2 blocks of 128 code points: the smallest pair of stages for this data (about 28 KB).
BLOCK_SHIFT = 7
BLOCK = 1 << BLOCK_SHIFT
CODE_POINTS = 0x110000

# A unit of these classes breaks from a unit of these classes on both sides (except CR LF), so
# the vector scan needs nothing but a range check to pass over runs of them.
PLAIN = {"Other", "CR", "LF", "Control"}
# The runs around these characters are the ranges the vector scan checks: ASCII, the
# ideographic space and punctuation, hiragana, katakana, kanji, full-width and half-width forms.
PLAIN_ANCHORS = [0x0041, 0x3000, 0x3042, 0x30A2, 0x6F22, 0xFF21]


def version_of(path, pattern):
    """The version the first lines of a data file state, by pattern."""
    with open(path, encoding="utf-8") as f:
        head = "".join(f.readline() for _ in range(12))
    m = re.search(pattern, head)
    if not m:
        sys.exit("no version in " + path)
    return m.group(1)


def read_ranges(path, keep):
    """The (first, last, value) rows of a UCD property file whose value passes keep."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            codes, value = (part.strip() for part in line.split(";")[:2])
            if not keep(value):
                continue
            first, _, last = codes.partition("..")
            rows.append((int(first, 16), int(last or first, 16), value))
    return rows


def classes():
    breaks = os.path.join(DATA, BREAK_FILE)
    emoji = os.path.join(DATA, EMOJI_FILE)
    for path in (breaks, emoji):
        if not os.path.exists(path):
            sys.exit(path + " is missing: apt-get install unicode-data")
    version = version_of(breaks, r"GraphemeBreakProperty-(\d+\.\d+\.\d+)\.txt")
    emoji_version = version_of(emoji, r"Emoji Version (\d+\.\d+)")
    if not version.startswith(emoji_version + "."):
        sys.exit("%s is Unicode %s but %s is %s" % (BREAK_FILE, version, EMOJI_FILE, emoji_version))

    table = [INDEX["Other"]] * CODE_POINTS
    for first, last, value in read_ranges(breaks, lambda v: True):
        if value not in INDEX:
            sys.exit("unknown Grapheme_Cluster_Break value " + value)
        for cp in range(first, last + 1):
            table[cp] = INDEX[value]
    for first, last, _ in read_ranges(emoji, lambda v: v == "Extended_Pictographic"):
        for cp in range(first, last + 1):
            if table[cp] != INDEX["Other"]:
                sys.exit("U+%04X is Extended_Pictographic and %s" % (cp, CLASSES[table[cp]][0]))
            table[cp] = INDEX["Extended_Pictographic"]
    return version, table


def plain_ranges(table):
    """The maximal runs of plain BMP code points (no surrogates) around each anchor."""
    plain = {INDEX[name] for name in PLAIN}

    def is_plain(cp):
        return 0 <= cp <= 0xFFFF and not 0xD800 <= cp <= 0xDFFF and table[cp] in plain

    ranges = []
    for anchor in PLAIN_ANCHORS:
        if not is_plain(anchor):
            sys.exit("anchor U+%04X is not plain" % anchor)
        first, end = anchor, anchor + 1
        while is_plain(first - 1):
            first -= 1
        while is_plain(end):
            end += 1
        if (first, end) not in ranges:
            ranges.append((first, end))
    return sorted(ranges)


def class_counts(table):
    counts = [0] * len(CLASSES)
    for value in table:
        counts[value] += 1
    return counts


def write(version, table):
    blocks = []
    block_index = {}
    stage1 = []
    for start in range(0, CODE_POINTS, BLOCK):
        block = tuple(table[start:start + BLOCK])
        if block not in block_index:
            block_index[block] = len(blocks)
            blocks.append((start, block))
        stage1.append(block_index[block])
    if len(blocks) > 256:
        sys.exit("%d blocks do not fit an 8-bit stage 1" % len(blocks))

    legend = ["%d %s" % (i, name) for i, (name, _) in enumerate(CLASSES)]
    lines = [
        "// Generated by %s from Unicode %s; do not edit." % (SCRIPT, version),
        "// Source: Debian's unicode-data, %s and %s." % (BREAK_FILE, EMOJI_FILE),
        "// Changes belong in the script. Regenerate with: python3 %s" % SCRIPT,
        "//",
        "// The Grapheme_Cluster_Break class of every code point, Extended_Pictographic taken as a",
        "// class of its own (it only ever falls on Other). Two stages: kGraphemeStage1[cp >> %d]" % BLOCK_SHIFT,
        "// picks a block of %d classes in kGraphemeStage2, indexed by cp & 0x%X." % (BLOCK, BLOCK - 1),
        "// Classes:",
    ]
    line = "//  "
    for n, item in enumerate(legend):
        item += "," if n + 1 < len(legend) else "."
        if len(line) + 1 + len(item) > 92:
            lines.append(line)
            line = "//  "
        line += " " + item
    lines.append(line)
    lines += [
        "",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "namespace core::detail {",
        "",
        "enum class GraphemeBreak : std::uint8_t {",
    ]
    lines += ["  %s," % cpp for _, cpp in CLASSES]
    lines += [
        "};",
        "",
        "inline constexpr char kGraphemeUnicodeVersion[] = \"%s\";" % version,
        "",
        "// BMP ranges [first, end) of Other, CR, LF and Control only, no surrogates: a unit in them",
        "// breaks from its neighbours in them (but for CR LF) whatever came before.",
        "struct GraphemePlainRange {",
        "  char16_t first;",
        "  char16_t end;",
        "};",
        "inline constexpr GraphemePlainRange kGraphemePlainRanges[%d] = {" % len(plain_ranges(table)),
    ]
    for first, end in plain_ranges(table):
        lines.append("    {0x%04X, 0x%04X}," % (first, end))
    lines += ["};", ""]

    lines.append("inline constexpr std::uint8_t kGraphemeStage1[%d] = {" % len(stage1))
    per_line = 16
    for i in range(0, len(stage1), per_line):
        values = ", ".join("%3d" % v for v in stage1[i:i + per_line])
        lines.append("    /* U+%06X */ %s," % (i << BLOCK_SHIFT, values))
    lines += ["};", ""]

    lines.append("inline constexpr std::uint8_t kGraphemeStage2[%d] = {" % (len(blocks) * BLOCK))
    for n, (start, block) in enumerate(blocks):
        lines.append("    // Block %d: first used for U+%04X..U+%04X" % (n, start, start + BLOCK - 1))
        for i in range(0, BLOCK, 32):
            lines.append("    " + ", ".join("%d" % v for v in block[i:i + 32]) + ",")
    lines += ["};", "", "}  // namespace core::detail"]

    with open(os.path.join(ROOT, OUTPUT), "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines) + "\n")
    return len(blocks), len(stage1)


def main():
    version, table = classes()
    blocks, stage1 = write(version, table)
    counts = class_counts(table)
    print("Unicode %s: %d blocks of %d, stage 1 of %d; %s" % (
        version, blocks, BLOCK, stage1,
        ", ".join("%s %d" % (CLASSES[i][0], c) for i, c in enumerate(counts) if i)))


if __name__ == "__main__":
    main()
