#!/usr/bin/env bash
# Creates a private Wine prefix (once) with the Japanese font replacements: the faces the
# program asks for are shown in the IPA fonts. Usage: wine-prefix.sh PREFIX
set -euo pipefail
prefix="$(mkdir -p "$1" && cd "$1" && pwd)"
stamp="$prefix/.countora-fonts-v1"
[ -f "$stamp" ] && exit 0

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko: their install dialogs would hang an unattended run.
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$prefix"
wineboot -i >/dev/null 2>&1 || true
wineserver -w

# A REGEDIT4 file in the ANSI code page mangles full-width names: write UTF-16LE with a BOM.
reg="$prefix/countora-fonts.reg"
python3 - "$reg" <<'PY'
import sys
faces = {
    "\uff2d\uff33 \u30b4\u30b7\u30c3\u30af": "IPAGothic",         # MS Gothic (full-width)
    "\uff2d\uff33 \uff30\u30b4\u30b7\u30c3\u30af": "IPAPGothic",  # MS PGothic (full-width)
    "MS Gothic": "IPAGothic",
    "MS PGothic": "IPAPGothic",
    "MS Shell Dlg": "IPAPGothic",
    "MS Shell Dlg 2": "IPAPGothic",
    "MS UI Gothic": "IPAPGothic",
    "Tahoma": "IPAPGothic",
}
lines = ["Windows Registry Editor Version 5.00", "",
         "[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]"]
lines += ['"%s"="%s"' % (k, v) for k, v in faces.items()]
with open(sys.argv[1], "wb") as f:
    f.write("\r\n".join(lines + ["", ""]).encode("utf-16"))
PY
wine regedit /S "$reg" >/dev/null 2>&1 || wine regedit "$reg" >/dev/null 2>&1
wineserver -w
touch "$stamp"
