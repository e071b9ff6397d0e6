; Countora's installer, built by scripts/package.sh with makensis:
;   makensis -DVERSION=1.2.3 -DSTAGE=<folder with the program files> -DOUTFILE=<setup.exe> -DICON=<.ico>
;            -DLICENSE_PAGE=<the licence in whole paragraphs, for the licence box> countora.nsi
; Per machine into Program Files\Countora, a Start-menu shortcut and an entry in Apps & features.
; /S installs and uninstalls silently; a silent uninstall keeps the user's settings and text,
; in %APPDATA%\Countora and beside the program alike.
Unicode true
; The 64-bit stubs: a 32-bit installer would need a 32-bit Windows layer, and would see the
; 32-bit views of Program Files and of the registry.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestSupportedOS all
ManifestDPIAware true
RequestExecutionLevel admin

!ifndef VERSION | STAGE | OUTFILE | ICON | LICENSE_PAGE
  !error "VERSION, STAGE, OUTFILE, ICON and LICENSE_PAGE must be defined (see scripts/package.sh)"
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh

!define APP "Countora"
!define PUBLISHER "The Countora developers"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Countora"
; The main window's class, as the single-instance check looks for it (app/main_window.h).
!define MAIN_CLASS "Countora.MainWindow"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
; An older version's folder wins, so installing over it upgrades it in place.
InstallDir "$PROGRAMFILES64\${APP}"
InstallDirRegKey HKLM "${UNINST_KEY}" "InstallLocation"
BrandingText "${APP} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${APP}"
VIAddVersionKey /LANG=0 "FileDescription" "${APP} setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; Countora's own picture beside the finish page (tools/gen_icon.py makes it with the icon).
!define MUI_WELCOMEFINISHPAGE_BITMAP "finish-page.bmp"
; The finish page starts Countora through Explorer, so that it runs with the user's own rights,
; not the installer's: an elevated copy would find Program Files writable and keep its settings
; and text there, where no later start from the Start menu looks for them.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunAsTheUser
!insertmacro MUI_PAGE_LICENSE "${LICENSE_PAGE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

LangString CloseCountora ${LANG_JAPANESE} "Countora が起動しています。$\r$\n「OK」を押すと Countora を終了して続けます。"
LangString StillRunning ${LANG_JAPANESE} "Countora が終了しませんでした。Countora を終了してから、もう一度実行してください。"
; $1: the folders that hold them, one or two.
LangString RemoveSettings ${LANG_JAPANESE} "設定と保存されたテキスト ($1) も削除しますか?"

; Asks a running Countora to close, as its close box would (it saves its settings then), and
; waits for its window to go; it is never ended by force. The window is found by its class
; alone: with clipboard monitoring on, its caption is no longer the bare title. Aborts when the
; user declines or the window stays.
!macro CLOSE_RUNNING prefix
Function ${prefix}CloseRunning
  FindWindow $0 "${MAIN_CLASS}"
  ${If} $0 = 0
    Return
  ${EndIf}
  MessageBox MB_OKCANCEL|MB_ICONINFORMATION "$(CloseCountora)" /SD IDOK IDOK close
  Abort
close:
  SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=10000
  StrCpy $1 0
  ${Do}
    FindWindow $0 "${MAIN_CLASS}"
    ${If} $0 = 0
      Return
    ${EndIf}
    ${If} $1 >= 150
      MessageBox MB_OK|MB_ICONSTOP "$(StillRunning)" /SD IDOK
      SetErrorLevel 3
      Quit
    ${EndIf}
    Sleep 100
    IntOp $1 $1 + 1
  ${Loop}
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING ""
!insertmacro CLOSE_RUNNING "un."

Function RunAsTheUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\countora.exe"'
FunctionEnd

; What the program writes in its settings folder: beside it when it can write there, else in
; %APPDATA%\Countora. The kept text's writer leaves text.kept.XXXXXXXX.tmp when it is stopped
; mid-write; text.kept.bad is a kept text that could not be read, put aside.
!macro DELETE_USER_FILES folder
  Delete "${folder}\setting.ini"
  Delete "${folder}\text.kept"
  Delete "${folder}\text.kept.bad"
  Delete "${folder}\text.kept.*.tmp"
!macroend
!macro HAS_USER_FILES folder result
  StrCpy ${result} 0
  ${If} ${FileExists} "${folder}\setting.ini"
  ${OrIf} ${FileExists} "${folder}\text.kept"
  ${OrIf} ${FileExists} "${folder}\text.kept.bad"
  ${OrIf} ${FileExists} "${folder}\text.kept.*.tmp"
    StrCpy ${result} 1
  ${EndIf}
!macroend

Function .onInit
  SetShellVarContext all
  Call CloseRunning
FunctionEnd

Function un.onInit
  SetShellVarContext all
  Call un.CloseRunning
FunctionEnd

Section "Countora"
  SetOutPath "$INSTDIR"
  ; An upgrade overwrites every file in place; the program's process has ended by now, but its
  ; file may stay locked for a moment after its window went.
  SetOverwrite on
  File "${STAGE}\countora.exe"
  File "${STAGE}\countora-cli.exe"
  File "${STAGE}\ReadMe.txt"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\THIRD-PARTY-NOTICES.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\countora.exe" "" "$INSTDIR\countora.exe" 0

  WriteRegStr HKLM "${UNINST_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINST_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\countora.exe,0"
  WriteRegStr HKLM "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINST_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  ; Only the files this installer put there: a folder the user chose may hold others.
  Delete "$INSTDIR\countora.exe"
  Delete "$INSTDIR\countora-cli.exe"
  Delete "$INSTDIR\ReadMe.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\${APP}.lnk"
  DeleteRegKey HKLM "${UNINST_KEY}"

  ; The user's settings and text: in the folder of the user who runs the uninstaller, and beside
  ; the program where a copy with write rights to its folder kept them. Removed only when the
  ; user says so; keeping them is the answer a silent uninstall and the Return key give.
  SetShellVarContext current
  StrCpy $1 ""
  ${If} ${FileExists} "$APPDATA\${APP}\*.*"
    StrCpy $1 "$APPDATA\${APP}"
  ${EndIf}
  !insertmacro HAS_USER_FILES "$INSTDIR" $0
  ${If} $0 = 1
    ${If} $1 == ""
      StrCpy $1 "$INSTDIR"
    ${Else}
      StrCpy $1 "$1 と $INSTDIR"
    ${EndIf}
  ${EndIf}
  ${If} $1 != ""
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(RemoveSettings)" /SD IDNO IDNO keep
    !insertmacro DELETE_USER_FILES "$INSTDIR"
    RMDir /r "$APPDATA\${APP}"
  keep:
  ${EndIf}
  ; Only when nothing is left in it.
  RMDir "$INSTDIR"
SectionEnd
