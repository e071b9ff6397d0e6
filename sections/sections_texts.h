// The 設問 window's user-visible Japanese texts, kept together. This file is UTF-8 and is
// compiled with the charset stated (-finput-charset=UTF-8, /utf-8).
#pragma once

namespace sections::texts {

inline constexpr wchar_t kSectionsTitle[] = L"Countora 設問";
inline constexpr const wchar_t* kColumns[] = {L"設問", L"文字数", L"制限", L"割合", L"判定"};
inline constexpr wchar_t kListName[] = L"設問ごとの文字数";
// Under the list: "3 問 (超過 1、不足 1)", or "設問はありません".
inline constexpr wchar_t kAnswersAfter[] = L" 問 (超過 ";
inline constexpr wchar_t kUnderBetween[] = L"、不足 ";
inline constexpr wchar_t kSummaryEnd[] = L")";
inline constexpr wchar_t kNoAnswers[] = L"設問はありません";
inline constexpr wchar_t kPercent[] = L"%";
// The ratio of a limit of 0, where no percent can be given.
inline constexpr wchar_t kNoRatio[] = L"-";

}  // namespace sections::texts
