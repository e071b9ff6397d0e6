// The details window's user-visible Japanese texts, kept together. This file is UTF-8 and is
// compiled with the charset stated (-finput-charset=UTF-8, /utf-8).
#pragma once

namespace details::texts {

inline constexpr wchar_t kDetailsTitle[] = L"Countora 詳細";

// The two columns and the rows, in the order they show.
inline constexpr wchar_t kDetailsWhole[] = L"全体";
inline constexpr wchar_t kDetailsSelection[] = L"選択範囲";
inline constexpr const wchar_t* kDetailsColumns[] = {kDetailsWhole, kDetailsSelection};
inline constexpr const wchar_t* kDetailsRowLabels[] = {
    L"文字数",           L"文字数 (ルビ記法除く)", L"見た目の文字数",    L"バイト数 (Shift_JIS)",
    L"行数",             L"バイト数 (UTF-8)",      L"バイト数 (UTF-16)", L"全角",
    L"半角",             L"全角換算",              L"半角換算",          L"原稿用紙",
};
// The manuscript row names its format, "原稿用紙 (42×34)"; formats are written "42×34".
inline constexpr wchar_t kFormatTimes[] = L"×";
// "3枚 (72行)": pages, rounded up, and all rows.
inline constexpr wchar_t kManuscriptPages[] = L"枚";
inline constexpr wchar_t kManuscriptRows[] = L"行";
// "カーソル位置: 2枚目 1行 1字".
inline constexpr wchar_t kCaretLabel[] = L"カーソル位置: ";
inline constexpr wchar_t kCaretPage[] = L"枚目 ";
inline constexpr wchar_t kCaretRow[] = L"行 ";
inline constexpr wchar_t kCaretCell[] = L"字";
// The format drop-down's last item, and the box it opens.
inline constexpr wchar_t kFormatCustom[] = L"指定...";
inline constexpr wchar_t kFormatDialogTitle[] = L"原稿用紙の書式";
inline constexpr wchar_t kFormatColumns[] = L"字";
inline constexpr wchar_t kFormatRows[] = L"行";
inline constexpr wchar_t kFormatRange[] = L"それぞれ 1～200";
inline constexpr wchar_t kOk[] = L"OK";
inline constexpr wchar_t kCancel[] = L"キャンセル";

// Above the list: "Shift_JIS で保存すると n 文字が失われます", or that nothing is lost.
inline constexpr wchar_t kLostBefore[] = L"Shift_JIS で保存すると ";
inline constexpr wchar_t kLostAfter[] = L" 文字が失われます";
inline constexpr wchar_t kNothingLost[] = L"すべて Shift_JIS で表せます";
// Below it, when more different characters than the list shows: "ほかに m 種類の文字があります".
inline constexpr wchar_t kMoreBefore[] = L"ほかに ";
inline constexpr wchar_t kMoreAfter[] = L" 種類の文字があります";
// The list's name for a screen reader (a hidden label before it).
inline constexpr wchar_t kListName[] = L"Shift_JIS で表せない文字";
inline constexpr const wchar_t* kListColumns[] = {L"文字", L"コード", L"回数", L"位置 (行:桁)"};
inline constexpr wchar_t kNext[] = L"次へ";

// The lines wider than a limit in full-width characters, a half-width one a half.
inline constexpr wchar_t kLineLimitLabel[] = L"1行の上限 (全角換算)";
inline constexpr const wchar_t* kLineColumns[] = {L"行", L"幅", L"先頭"};
// "上限を超える行: 3 行", or that none is, or what a limit must be.
inline constexpr wchar_t kWideLinesBefore[] = L"上限を超える行: ";
inline constexpr wchar_t kWideLinesAfter[] = L" 行";
inline constexpr wchar_t kNoWideLines[] = L"上限を超える行はありません";
inline constexpr wchar_t kNoLineLimit[] = L"上限なし";
// Its own name beside the Shift_JIS list's 次へ, so that a screen reader tells them apart.
inline constexpr wchar_t kNextLine[] = L"次の行へ";
inline constexpr wchar_t kLineLimitRange[] = L"0～1000 の数を 0.5 きざみで (0 は上限なし)";
inline constexpr wchar_t kEllipsis[] = L"…";

// The opened file: its name, what detection said, what it was read with, its line breaks.
inline constexpr wchar_t kFileLabel[] = L"ファイル: ";
inline constexpr wchar_t kDetectedLabel[] = L"判定: ";
inline constexpr wchar_t kDecodedLabel[] = L"\u3000読み込み: ";
inline constexpr wchar_t kBreaksLabel[] = L"\u3000改行: ";
inline constexpr wchar_t kNoEncoding[] = L"なし";
inline constexpr wchar_t kFromClipboard[] = L"クリップボード";
// Line breaks by core::LineBreakKind: None, CrLf, Lf, Cr, Mixed.
inline constexpr const wchar_t* kLineBreakNames[] = {L"なし", L"CR LF", L"LF", L"CR", L"混在"};
inline constexpr wchar_t kReopenPrompt[] = L"エンコーディングを指定して開き直す";

}  // namespace details::texts
