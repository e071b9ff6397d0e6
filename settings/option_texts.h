// The options dialog's user-visible Japanese texts, kept together. This file is UTF-8 and is
// compiled with the charset stated (-finput-charset=UTF-8, /utf-8).
#pragma once

namespace settings::texts {

inline constexpr wchar_t kOptionCaption[] = L"Countora オプション";
inline constexpr wchar_t kLabelFontSize[] = L"フォントサイズ";
inline constexpr wchar_t kTipFontSize[] = L"フォントサイズの変更";
inline constexpr wchar_t kLabelCharacters[] = L"文字数";
inline constexpr wchar_t kLabelBytes[] = L"バイト数";
inline constexpr wchar_t kLabelLines[] = L"行数";
inline constexpr wchar_t kTipCharacters[] = L"ここで指定した文字数を超えると警告します";
inline constexpr wchar_t kTipBytes[] = L"ここで指定したバイト数を超えると警告します";
inline constexpr wchar_t kTipLines[] = L"ここで指定した行数を超えると警告します";
inline constexpr wchar_t kGroupLimits[] = L"超過警告";
inline constexpr wchar_t kButtonOk[] = L"OK";
inline constexpr wchar_t kButtonApply[] = L"適用";
inline constexpr wchar_t kButtonCancel[] = L"キャンセル";

}  // namespace settings::texts
