#!/usr/bin/env bash
# Creates a private Wine prefix (once) with the Japanese font replacements: the faces the
# program asks for are shown in the IPA fonts. Usage: wine-prefix.sh PREFIX
set -euo pipefail
prefix="$(mkdir -p "$1" && cd "$1" && pwd)"
stamp="$prefix/.countora-fonts-v1"

# The caption buttons are glyphs of the Marlett face. Debian's Wine 8 looks for its own fonts
# (package fonts-wine) under "<data dir>\../fonts", a path the NT layer refuses, so none of
# them loads and the buttons fall back to a text face: "0 1 r". The Windows font folder is
# always searched, so the face goes there; only this one, since a real Tahoma there would
# switch off the "Tahoma" replacement below and change every dialog's font.
add_marlett() {
  local fonts="$prefix/drive_c/windows/Fonts"
  if [ -d "$fonts" ] && [ ! -f "$fonts/marlett.ttf" ] && [ -f /usr/share/wine/fonts/marlett.ttf ]; then
    cp /usr/share/wine/fonts/marlett.ttf "$fonts/marlett.ttf"
  fi
}
# A test program that crashes (a failed check of the sanitizer build, say) would otherwise wait
# in Wine's crash dialog until the test's timeout; without it the program ends at once and the
# debugger prints its backtrace.
no_crash_dialog() {
  local marker="$prefix/.countora-no-crash-dialog"
  [ -f "$marker" ] && return 0
  WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 &&
    touch "$marker" || true
}
# Wine's prefix has the text-file type (Wine's notepad) but no ".txt" naming it, so the Help
# menu's ReadMe would open nothing for a user of scripts/run.sh.
txt_association() {
  local marker="$prefix/.countora-txt-association"
  [ -f "$marker" ] && return 0
  WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    wine reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null 2>&1 &&
    WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
      wine reg add 'HKCR\txtfile\shell\open\command' /ve /d '"C:\windows\system32\notepad.exe" "%1"' /f \
      >/dev/null 2>&1 &&
    touch "$marker" || true
}
if [ -f "$stamp" ]; then
  add_marlett
  no_crash_dialog
  txt_association
  exit 0
fi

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
add_marlett
no_crash_dialog
txt_association
wineserver -w
touch "$stamp"
