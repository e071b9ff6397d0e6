// The core's user-visible Japanese texts, kept together: the count report's labels, the save
// dialog's texts and the version message's author line. This file is UTF-8 and is compiled
// with the charset stated (-finput-charset=UTF-8, /utf-8).
#pragma once

namespace core::texts {

// Count report lines, each label ending in a full-width colon.
inline constexpr char16_t kReportCharacters[] = u"文字数：";
inline constexpr char16_t kReportBytes[] = u"バイト数：";
inline constexpr char16_t kReportLines[] = u"行数：";
inline constexpr char16_t kReportHalfWidthSpaces[] = u"半角空白：";
inline constexpr char16_t kReportFullWidthSpaces[] = u"全角空白：";
inline constexpr char16_t kReportTabs[] = u"タブ文字：";
inline constexpr char16_t kReportTextHeading[] = u"----- 入力文字 -----";

// File dialogs.
inline constexpr char16_t kOpenDialogTitle[] = u"ファイルを開く";
inline constexpr char16_t kOpenFilterDescription[] = u"すべてのファイル(*.*)";
inline constexpr char16_t kOpenFilterPattern[] = u"*.*";
inline constexpr char16_t kSaveDialogTitle[] = u"名前を付けて保存";
inline constexpr char16_t kSaveFilterDescription[] = u"テキストファイル(*.txt)";
inline constexpr char16_t kSaveFilterPattern[] = u"*.txt";

// The save dialog's own overwrite question: name, " は既に存在します。", CR LF, the question.
inline constexpr char16_t kOverwriteExists[] = u" は既に存在します。";
inline constexpr char16_t kOverwriteQuestion[] = u"上書きしますか?";
inline constexpr char16_t kOverwriteCaptionSuffix[] = u"の確認";

// The version message's second part, after the tab.
inline constexpr char16_t kVersionAuthor[] = u"作者 くるくる";

// The answers with their own limits: the untitled answer, the modes, the verdicts and the
// pieces of a limit as the 設問 window and countora-cli write it.
inline constexpr char16_t kSectionUntitled[] = u"(見出しなし)";
inline constexpr char16_t kSectionModeAtMost[] = u"以内";
inline constexpr char16_t kSectionModeAtLeast[] = u"以上";
inline constexpr char16_t kSectionModeAbout[] = u"程度";
inline constexpr char16_t kSectionModeRange[] = u"範囲";
inline constexpr char16_t kSectionUnit[] = u"字";
inline constexpr char16_t kSectionRangeDash[] = u"～";
inline constexpr char16_t kVerdictOver[] = u"超過";
inline constexpr char16_t kVerdictEnough[] = u"十分";
inline constexpr char16_t kVerdictSlightlyShort[] = u"やや不足";
inline constexpr char16_t kVerdictShort[] = u"不足";
inline constexpr char16_t kVerdictWithin[] = u"範囲内";
inline constexpr char16_t kVerdictMany[] = u"多い";
inline constexpr char16_t kVerdictFew[] = u"少ない";
inline constexpr char16_t kVerdictReached[] = u"達成";

}  // namespace core::texts
