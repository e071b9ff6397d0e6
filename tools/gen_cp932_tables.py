#!/usr/bin/env python3
"""Writes the decoding tables of the Japanese decoders from glibc's iconv.

Run by hand from the repository root, on a Debian machine with glibc's gconv modules:

    python3 tools/gen_cp932_tables.py

It writes
    core/cp932_table.inc   code page 932 double-byte codes      (iconv "CP932")
    core/euc_jp_table.inc  EUC-JP JIS X 0208 and JIS X 0212 rows (iconv "EUC-JP-MS")

Every code is asked of iconv one by one, so each table holds exactly what the reference
converter answers. The output is deterministic: rerunning on the same glibc changes nothing.
"""

import ctypes
import ctypes.util
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPT = "tools/gen_cp932_tables.py"


class Iconv:
    """One glibc iconv descriptor that converts a whole byte string to code points."""

    def __init__(self, source):
        self._libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        self._libc.iconv_open.restype = ctypes.c_void_p
        self._libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        self._libc.iconv.restype = ctypes.c_size_t
        pp = ctypes.POINTER(ctypes.c_char_p)
        sp = ctypes.POINTER(ctypes.c_size_t)
        self._libc.iconv.argtypes = [ctypes.c_void_p, pp, sp, pp, sp]
        self._cd = self._libc.iconv_open(b"UTF-32LE", source.encode())
        if self._cd in (None, ctypes.c_void_p(-1).value):
            sys.exit("iconv cannot convert from " + source)

    def decode(self, data):
        """The code points of data as one string, or None when iconv rejects any of it."""
        failed = ctypes.c_size_t(-1).value
        self._libc.iconv(self._cd, None, None, None, None)
        inbuf = ctypes.create_string_buffer(data, len(data))
        outbuf = ctypes.create_string_buffer(16 * len(data) + 16)
        inp = ctypes.c_char_p(ctypes.addressof(inbuf))
        inleft = ctypes.c_size_t(len(data))
        outp = ctypes.c_char_p(ctypes.addressof(outbuf))
        outleft = ctypes.c_size_t(len(outbuf))
        if self._libc.iconv(self._cd, ctypes.byref(inp), ctypes.byref(inleft),
                            ctypes.byref(outp), ctypes.byref(outleft)) == failed:
            return None
        if self._libc.iconv(self._cd, None, None, ctypes.byref(outp),
                            ctypes.byref(outleft)) == failed:
            return None
        return outbuf.raw[:len(outbuf) - outleft.value].decode("utf-32-le")


def single_code(conv, data):
    """The one BMP code point data decodes to, or 0 when it is unmapped."""
    text = conv.decode(data)
    if text is None:
        return 0
    if len(text) != 1 or ord(text) > 0xFFFF or ord(text) == 0:
        sys.exit("unexpected mapping of %s: %r" % (data.hex(), text))
    return ord(text)


def glibc_version():
    return os.confstr("CS_GNU_LIBC_VERSION") or "glibc (unknown version)"


# What each JIS row holds, for the block comments. Rows named here as unassigned are
# checked to be empty, so a reader can trust the names.
JIS0208_ROWS = {
    1: "symbols", 2: "symbols", 3: "digits and Latin letters", 4: "hiragana",
    5: "katakana", 6: "Greek", 7: "Cyrillic", 8: "box drawing",
    13: "NEC special characters",
}
JIS0212_ROWS = {
    2: "symbols", 6: "Greek", 7: "Cyrillic", 9: "Latin letters", 10: "Latin letters",
    11: "Latin letters", 83: "IBM extensions (Roman numerals)", 84: "IBM extensions",
}


def jis0208_row_name(row, cp932):
    if row in JIS0208_ROWS:
        return JIS0208_ROWS[row]
    if 16 <= row <= 47:
        return "level 1 kanji"
    if 48 <= row <= 84:
        return "level 2 kanji"
    if cp932 and 89 <= row <= 92:
        return "NEC-selected IBM extensions"
    if not cp932 and row >= 85:
        return "user-defined area"
    return None


def jis0212_row_name(row):
    if row in JIS0212_ROWS:
        return JIS0212_ROWS[row]
    if 16 <= row <= 77:
        return "kanji"
    if row >= 85:
        return "user-defined area"
    return None


def cp932_lead_name(lead):
    if lead >= 0xFA:
        return "IBM extensions"
    if lead >= 0xF0:
        return "user-defined area"
    first = (lead - (0x81 if lead < 0xA0 else 0xC1)) * 2 + 1
    names = []
    for row in (first, first + 1):
        name = jis0208_row_name(row, True)
        if name and name not in names:
            names.append(name)
    rows = "JIS rows %d-%d" % (first, first + 1)
    return rows + ": " + (", ".join(names) if names else "unassigned")


def format_values(values):
    return ", ".join("0x%04X" % v for v in values) + ","


def cp932_block(conv, lead):
    lines = ["    // Lead 0x%02X (%s)" % (lead, cp932_lead_name(lead))]
    count = 0
    for high in range(0x40, 0x100, 0x10):
        trails = [t for t in range(high, high + 0x10) if t != 0x7F and t <= 0xFC]
        values = [single_code(conv, bytes([lead, t])) for t in trails]
        count += sum(1 for v in values if v)
        lines.append("    /* %02X */ %s" % (high, format_values(values)))
    if count == 0 and "unassigned" not in lines[0]:
        sys.exit("lead 0x%02X named but empty" % lead)
    if count and "unassigned" in lines[0]:
        sys.exit("lead 0x%02X named unassigned but holds codes" % lead)
    return lines, count


def row_block(conv, prefix, row, name):
    lead = 0xA0 + row
    lines = ["    // Row %d (0x%s%02X): %s" % (row, prefix.hex().upper(), lead,
                                             name or "unassigned")]
    count = 0
    cell = 0xA1
    while cell <= 0xFE:
        cells = list(range(cell, min((cell | 0x0F) + 1, 0xFF)))
        values = [single_code(conv, prefix + bytes([lead, c])) for c in cells]
        count += sum(1 for v in values if v)
        lines.append("    /* %02X */ %s" % (cell, format_values(values)))
        cell = cells[-1] + 1
    if (count == 0) != (name is None):
        sys.exit("row %d of %s: name and content disagree" % (row, prefix.hex() or "0208"))
    return lines, count


def header(source, what):
    return [
        "// Generated by %s from %s iconv \"%s\"; do not edit." % (SCRIPT, glibc_version(), source),
        "// Changes belong in the script. Regenerate with: python3 %s" % SCRIPT,
        "//",
    ] + ["// " + line if line else "//" for line in what] + [
        "// 0x0000 marks a code that is not mapped.",
        "",
        "#pragma once",
        "",
        "namespace core {",
        "",
    ]


def write(path, lines):
    with open(os.path.join(ROOT, path), "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


def write_cp932():
    conv = Iconv("CP932")
    leads = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
    lines = header("CP932", [
        "Code page 932 double-byte codes, one block of 188 per lead byte (0x81-0x9F,",
        "0xE0-0xFC), one line per 16 trail bytes (0x40-0xFC without 0x7F). Index:",
        "  (lead - (lead < 0xA0 ? 0x81 : 0xC1)) * 188 + trail - (trail < 0x7F ? 0x40 : 0x41),",
        "which for leads 0x81-0xEF is also (JIS row - 1) * 94 + (JIS cell - 1).",
    ])
    lines.append("inline constexpr char16_t kCp932Table[%d] = {" % (len(leads) * 188))
    total = 0
    for lead in leads:
        block, count = cp932_block(conv, lead)
        lines += block
        total += count
    lines += ["};", "", "}  // namespace core"]
    write("core/cp932_table.inc", lines)
    return total


def write_euc_jp():
    conv = Iconv("EUC-JP-MS")
    lines = header("EUC-JP-MS", [
        "EUC-JP double-byte rows: JIS X 0208 (bytes 0xA1-0xFE twice) and JIS X 0212",
        "(0x8F then 0xA1-0xFE twice), with code page 932's NEC and IBM extensions and the",
        "user-defined area in EUC form. One block of 94 per row, one line per 16 cells.",
        "Index: (row - 1) * 94 + (cell - 1), where row and cell are the bytes less 0xA0.",
    ])
    totals = []
    for prefix, name, namer in ((b"", "kEucJpJis0208Table", lambda r: jis0208_row_name(r, False)),
                                (b"\x8f", "kEucJpJis0212Table", jis0212_row_name)):
        lines.append("inline constexpr char16_t %s[%d] = {" % (name, 94 * 94))
        total = 0
        for row in range(1, 95):
            block, count = row_block(conv, prefix, row, namer(row))
            lines += block
            total += count
        lines += ["};", ""]
        totals.append(total)
    lines += ["}  // namespace core"]
    write("core/euc_jp_table.inc", lines)
    return totals


def main():
    cp932 = write_cp932()
    jis0208, jis0212 = write_euc_jp()
    print("CP932: %d codes; EUC-JP-MS: %d JIS X 0208, %d JIS X 0212" % (cp932, jis0208, jis0212))


if __name__ == "__main__":
    main()
