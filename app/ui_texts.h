// The main window's user-visible Japanese texts, kept together. This file is UTF-8 and is
// compiled with the charset stated (-finput-charset=UTF-8, /utf-8).
#pragma once

namespace app::texts {

inline constexpr wchar_t kAppTitle[] = L"Countora";
// Follows the title in the caption while the clipboard is monitored.
inline constexpr wchar_t kCaptionMonitoringSuffix[] = L" [クリップボード監視中]";

// Result panel labels, by count slot.
inline constexpr wchar_t kLabelCharacters[] = L"文字数";
inline constexpr wchar_t kLabelBytes[] = L"バイト数";
inline constexpr wchar_t kLabelLines[] = L"行数";
inline constexpr wchar_t kLabelHalfWidthSpaces[] = L"半角空白";
inline constexpr wchar_t kLabelFullWidthSpaces[] = L"全角空白";
inline constexpr wchar_t kLabelTabs[] = L"タブ文字";
// What a screen reader calls those three boxes, apart from the check boxes of the same captions.
inline constexpr wchar_t kNameHalfWidthSpaces[] = L"半角空白の数";
inline constexpr wchar_t kNameFullWidthSpaces[] = L"全角空白の数";
inline constexpr wchar_t kNameTabs[] = L"タブ文字の数";
inline constexpr wchar_t kLinesTooltip[] = L"改行文字の数は「行数-1」です";

// Counting-option check boxes and their tooltips.
inline constexpr wchar_t kCheckLineBreaks[] = L"改行";
inline constexpr wchar_t kCheckHalfWidthSpaces[] = L"半角空白";
inline constexpr wchar_t kCheckFullWidthSpaces[] = L"全角空白";
inline constexpr wchar_t kCheckTabs[] = L"タブ文字";
inline constexpr wchar_t kTipLineBreaks[] = L"改行文字を１文字としてカウントします";
inline constexpr wchar_t kTipHalfWidthSpaces[] = L"半角スペースを１文字としてカウントします";
inline constexpr wchar_t kTipFullWidthSpaces[] = L"全角スペースを１文字としてカウントします";
inline constexpr wchar_t kTipTabs[] = L"タブ文字を１文字としてカウントします";
inline constexpr wchar_t kGroupCountOptions[] = L"カウント設定";

// Status label.
inline constexpr wchar_t kStatusCounting[] = L"カウント中 ...";
inline constexpr wchar_t kStatusCounted[] = L"カウント完了";
// After 「カウント完了」, in brackets, the counts over their limits: 「文字数が制限を 12 超えています」
// for one, 「文字数・バイト数が制限を超えています」 for several.
inline constexpr wchar_t kOverLimitJoin[] = L"・";
inline constexpr wchar_t kOverLimitByBefore[] = L"が制限を ";
inline constexpr wchar_t kOverLimitByAfter[] = L" 超えています";
inline constexpr wchar_t kOverLimitSeveral[] = L"が制限を超えています";
// An over-limit box's tooltip: 「制限 100 を 12 超えています」.
inline constexpr wchar_t kOverLimitTipLimit[] = L"制限 ";
inline constexpr wchar_t kOverLimitTipBy[] = L" を ";
inline constexpr wchar_t kStatusOpening[] = L"ファイルオープン中 ...";
// The text kept from the last run: restored, or refused (and moved aside) as torn or foreign.
inline constexpr wchar_t kStatusKeptTextRestored[] = L"前回のテキストを復元しました";
inline constexpr wchar_t kStatusKeptTextRefused[] = L"前回のテキストが壊れていたため復元しませんでした (text.kept.bad)";
// A write of the kept text that failed: this text, then the reason in brackets. Said until a
// write succeeds again, when the status goes back to what it said before.
inline constexpr wchar_t kStatusKeptTextNotWritten[] = L"テキストを保存できませんでした";
// The reason when text.kept is a link, a folder, a pipe or a device, which is left as it is.
inline constexpr wchar_t kKeptTextNotAFile[] = L"text.kept がファイルではないため、ここには保存できません";

// Notices of the File menu: a file that cannot be read, a report that cannot be written. Each
// names the file, then gives the system's reason and its error number.
inline constexpr wchar_t kCannotReadFile[] = L"ファイルを読み込めませんでした。";
inline constexpr wchar_t kCannotWriteReport[] = L"カウント結果を保存できませんでした。";
inline constexpr wchar_t kErrorNumber[] = L"エラー番号";
// A file over the size the text area takes: the first text, the limit in MB, the second.
inline constexpr wchar_t kFileTooLarge[] = L"ファイルが大きすぎます。開けるのは ";
inline constexpr wchar_t kFileTooLargeUnit[] = L" MB までです。";

// Menus.
inline constexpr wchar_t kMenuFile[] = L"ファイル(&F)";
inline constexpr wchar_t kMenuFileOpen[] = L"開く(&O)\tCtrl+O";
inline constexpr wchar_t kMenuFileSave[] = L"保存(&S)\tCtrl+S";
inline constexpr wchar_t kMenuFileExit[] = L"終了(&X)";
inline constexpr wchar_t kMenuEdit[] = L"編集(&E)";
inline constexpr wchar_t kMenuEditSelectAll[] = L"全て選択(&A)\tCtrl+A";
inline constexpr wchar_t kMenuEditClear[] = L"クリア";
inline constexpr wchar_t kMenuOption[] = L"オプション(&O)";
inline constexpr wchar_t kMenuOptionTopmost[] = L"常に手前に表示(&T)";
inline constexpr wchar_t kMenuOptionClipboard[] = L"クリップボード監視(&C)";
inline constexpr wchar_t kMenuOptionSettings[] = L"設定(&S)";
inline constexpr wchar_t kMenuOptionKeepText[] = L"テキストを保存して次回に復元(&K)";
inline constexpr wchar_t kMenuHelp[] = L"ヘルプ(&H)";
inline constexpr wchar_t kMenuHelpReadMe[] = L"ReadMeを開く(&R)...";
inline constexpr wchar_t kMenuHelpHomePage[] = L"作者のHPへ(&H)";
inline constexpr wchar_t kMenuHelpVersion[] = L"バージョン情報(&V)...";

// The Edit menu's item that opens the details window.
inline constexpr wchar_t kMenuEditDetails[] = L"詳細(&D)...\tCtrl+D";
inline constexpr wchar_t kMenuEditSections[] = L"設問ごとの文字数(&Q)...\tCtrl+Q";

}  // namespace app::texts
