#!/usr/bin/env python3
# Writes installer/THIRD-PARTY-NOTICES.txt: the licences of every library linked into
# countora.exe and countora-cli.exe, taken from the copyright files of the Debian packages that
# supply them (and GPL-3 from /usr/share/common-licenses). Run by hand after a toolchain or
# library update:  python3 tools/gen_third_party_notices.py
# Output is deterministic; the package versions in it say which copyright files were read.
import pathlib
import re
import subprocess
import sys
import textwrap

DOC = pathlib.Path("/usr/share/doc")
OUT = pathlib.Path(__file__).resolve().parent.parent / "installer" / "THIRD-PARTY-NOTICES.txt"


def version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], check=True,
                          capture_output=True, text=True).stdout


def dep5_paragraphs(path):
    """The paragraphs of a machine-readable (DEP-5) copyright file as dicts of field -> text."""
    paragraphs = []
    for block in re.split(r"\n\s*\n", path.read_text(encoding="utf-8")):
        fields, key = {}, None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and key:
                fields[key] += "\n" + line
            elif ":" in line:
                key, value = line.split(":", 1)
                fields[key] = value.strip()
        if fields:
            paragraphs.append(fields)
    return paragraphs


def licence_body(text):
    """A DEP-5 licence field's continuation lines as plain text ('.' lines are blank)."""
    lines = text.split("\n")[1:]
    return "\n".join("" if l.strip() == "." else l[1:] if l.startswith(" ") else l for l in lines)


def dep5_section(package, wanted):
    """The Files paragraphs of the package whose patterns `wanted` accepts, each with its
    copyright and licence, then the text of every licence they name but do not spell out."""
    paragraphs = dep5_paragraphs(DOC / package / "copyright")
    standalone = {p["License"].split("\n")[0].strip(): licence_body(p["License"])
                  for p in paragraphs if "Files" not in p and "License" in p}
    out, named = [], []
    for p in paragraphs:
        if "Files" not in p or not any(wanted(f) for f in p["Files"].split()):
            continue
        name = p["License"].split("\n")[0].strip()
        # Only the patterns of the linked code: the same paragraph also names headers and tools.
        files = [f for f in p["Files"].split() if wanted(f)]
        out.append(textwrap.fill("Files: " + " ".join(files), 78, subsequent_indent="       ",
                                 break_on_hyphens=False))
        out.append("Copyright: " + "\n           ".join(
            l.strip() for l in p.get("Copyright", "").split("\n") if l.strip()))
        out.append("License: " + name)
        body = licence_body(p["License"])
        if body.strip():
            out.append(body)
        else:
            for part in re.split(r"\s+(?:and|or)\s+", name):
                if part not in named:
                    named.append(part)
        out.append("")
    for name in named:
        if name in standalone:
            out += ["License: " + name, standalone[name], ""]
    return "\n".join(out)


def gcc_section():
    """The runtime-library paragraph and the GCC Runtime Library Exception, as Debian's GCC
    copyright file gives them."""
    text = (DOC / "gcc-mingw-w64-base" / "copyright").read_text(encoding="utf-8")
    start = text.index("The following runtime libraries are licensed")
    runtime = text[start:text.index("\n\n", text.index(" - libvtv", start))]
    ex_start = text.index("GCC RUNTIME LIBRARY EXCEPTION")
    ex_end = text.index("presumption that third-party software is unaffected", ex_start)
    exception = text[ex_start:text.index("\n\n", ex_end)]
    return runtime + "\n\n" + exception


def plain_copyright(package):
    """A DEP-5 file's first Files: * paragraph and its licence text."""
    paragraphs = dep5_paragraphs(DOC / package / "copyright")
    main = next(p for p in paragraphs if p.get("Files") == "*")
    name = main["License"].split("\n")[0].strip()
    body = licence_body(main["License"]).strip() or next(
        licence_body(p["License"]) for p in paragraphs
        if "Files" not in p and p.get("License", "").split("\n")[0].strip() == name)
    return "Copyright: %s\nLicense: %s\n%s" % (main["Copyright"], name, body.rstrip())


def crt_or_winpthreads(pattern):
    return (pattern == "*" or pattern.startswith("mingw-w64-crt/")
            or (pattern.startswith("mingw-w64-libraries/winpthreads/") and "tests" not in pattern))


RULE = "=" * 78


def main():
    parts = [
        "Third-party notices for Countora",
        "",
        "countora.exe and countora-cli.exe are each one statically linked program. Besides",
        "Countora's own code (see LICENSE.txt) they contain code of the libraries below, each",
        "under its own licence, given in full. The texts are those of the Debian packages the",
        "programs are built with.",
        "",
        "  Library                          In                  Licence",
        "  MinGW-w64 runtime, winpthreads   both programs       ZPL-2.1, MIT (Expat), others below",
        "  libstdc++, libgcc (GCC)          both programs       GPL-3 with the GCC Runtime Library",
        "                                                       Exception 3.1",
        "  CLI11                            countora-cli.exe    BSD-3-clause",
        "  nlohmann-json                    countora-cli.exe    MIT (Expat)",
        "",
        RULE,
        "CLI11 %s (command-line parsing; Debian package libcli11-dev)" % version("libcli11-dev"),
        RULE,
        plain_copyright("libcli11-dev"),
        "",
        RULE,
        "nlohmann-json %s (JSON output; Debian package nlohmann-json3-dev)"
        % version("nlohmann-json3-dev"),
        RULE,
        plain_copyright("nlohmann-json3-dev"),
        "",
        RULE,
        "MinGW-w64 runtime %s: the C run-time start-up and support code and winpthreads"
        % version("mingw-w64-common"),
        "(Debian packages mingw-w64-x86-64-dev and mingw-w64-common)",
        RULE,
        dep5_section("mingw-w64-common", crt_or_winpthreads).rstrip(),
        "",
        RULE,
        "libstdc++ and libgcc from GCC %s, with the GCC Runtime Library Exception"
        % version("gcc-mingw-w64-base"),
        "(Debian packages g++-mingw-w64-x86-64-posix and gcc-mingw-w64-base)",
        RULE,
        gcc_section(),
        "",
        RULE,
        "GNU General Public License, version 3 (the licence the exception above adds to)",
        RULE,
        pathlib.Path("/usr/share/common-licenses/GPL-3").read_text(encoding="utf-8").rstrip(),
        "",
    ]
    text = "\n".join(parts)
    text = "\n".join(line.rstrip() for line in text.split("\n"))
    # Windows' Notepad of old shows LF-only files as one line.
    OUT.write_bytes(text.replace("\n", "\r\n").encode("utf-8"))
    print("wrote", OUT, file=sys.stderr)


main()
