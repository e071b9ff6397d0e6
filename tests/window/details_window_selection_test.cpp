// The details window's selection column on a text of several thousand units: after each change
// that keeps the text's length (typed over, undone, replaced, pasted, set again, another file
// opened) and under every state of the check boxes and page format, it shows the figures of
// the selection measured on its own, both before the change is counted and after; and the
// window opened on a change not yet counted shows that text's figures.
#include <cwchar>
#include <string>
#include <utility>

#include "core/text_details.h"
#include "desktop_test_support.h"
#include "details_window_fixture.h"

namespace countora_test {
namespace {

// Three blocks of the window's pass and more: paragraphs that wrap on the page, ruby notation,
// a surrogate pair, half-width kana, a tab and a full-width space now and then.
std::wstring LongText() {
  std::wstring text;
  for (int n = 0; text.size() < 13000; ++n) {
    text += L"\u65E5\u672C\u8A9E\u306E\u6587 ASCII \uFF76\uFF85\u3000\t\u3072\u3089\u304C\u306A\u3001";
    if (n % 5 == 0) text += L"\uFF5C\u6771\u4EAC\u300A\u3068\u3046\u304D\u3087\u3046\u300B";  // ruby
    if (n % 7 == 0) text += L"\xD842\xDFB7";                                                    // U+20BB7
    if (n % 3 == 0) text += std::wstring(30, L'\u3042');
    text += L"\r\n";
  }
  return text;
}

// The selection: from inside the first block to past the third, so that a change in the middle
// lies where the whole pass's sums and layout are taken from.
constexpr DWORD kFrom = 1000;
constexpr DWORD kTo = 12500;

// A figure as the digits of its numbers, "/" between them, whatever the locale writes between
// the groups of one number: "1/2" for 1 page (2 rows), "1/3/4" for the caret on page 1, row 3, cell 4.
std::wstring Digits(const std::wstring& shown) {
  wchar_t separator[8] = {};
  ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8);
  const auto digit = [&](std::size_t i) { return i < shown.size() && shown[i] >= L'0' && shown[i] <= L'9'; };
  std::wstring digits;
  bool inNumber = false;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (digit(i)) {
      if (!inNumber && !digits.empty()) digits += L'/';
      digits += shown[i];
      inNumber = true;
    } else if (!(inNumber && shown[i] == separator[0] && separator[0] != L'\0' && digit(i + 1))) {
      inNumber = false;
    }
  }
  return digits;
}

std::wstring Joined(const std::wstring (&rows)[details::kDetailRowCount]) {
  std::wstring joined;
  for (const std::wstring& row : rows) joined += row + L" ";
  return joined;
}

class DetailsSelectionTest : public DetailsWindowTest {
 protected:
  core::CountOptions Options() {
    core::CountOptions options;
    options.lineBreaks = Checked(0);
    options.halfWidthSpaces = Checked(1);
    options.fullWidthSpaces = Checked(2);
    options.tabs = Checked(3);
    return options;
  }
  bool Checked(int box) {
    return ::SendMessageW(window_.Panel().Check(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  // What the column should show: the selection of the text area's text measured on its own.
  std::wstring Expected() {
    const std::wstring text = window_.txtW().Text();
    const std::wstring selected = text.substr(kFrom, kTo - kFrom);
    const core::TextFigures f = core::MeasureText(
        std::u16string_view(reinterpret_cast<const char16_t*>(selected.data()), selected.size()), Details()->Format());
    const core::CountOptions options = Options();
    const core::TextStats adjusted = core::ApplyCountOptions(f.stats, options);
    const std::int64_t halves = f.graphemes.CountedHalves(options);
    const std::wstring rows[details::kDetailRowCount] = {
        std::to_wstring(adjusted.characters),
        std::to_wstring(core::ApplyCountOptions(f.withoutRuby, options).characters),
        std::to_wstring(f.graphemes.Counted(options)),
        std::to_wstring(adjusted.bytes),
        std::to_wstring(adjusted.lines),
        std::to_wstring(f.utf8Bytes),
        std::to_wstring(f.utf16Bytes),
        std::to_wstring(f.fullWidth),
        std::to_wstring(f.halfWidth),
        std::to_wstring(halves / 2) + (halves % 2 != 0 ? L"/5" : L""),  // 12.5 read as 12/5
        std::to_wstring(halves),
        std::to_wstring(f.manuscript.Pages()) + L"/" + std::to_wstring(f.manuscript.rows),
    };
    // The caret stands at the selection's end.
    const core::CaretPlace caret = core::LocateCaret(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()), kTo, Details()->Format());
    return Joined(rows) + L"caret " + std::to_wstring(caret.page) + L"/" + std::to_wstring(caret.row) + L"/" +
           std::to_wstring(caret.cell);
  }
  std::wstring Column() {
    std::wstring rows[details::kDetailRowCount];
    for (int row = 0; row < details::kDetailRowCount; ++row) {
      rows[row] = Digits(Figure(static_cast<DetailRow>(row), true));
    }
    return Joined(rows) + L"caret " + Digits(WindowText(Details()->CaretLine()));
  }
  // Selects the range and waits for the column to show its figures.
  ::testing::AssertionResult ShowsTheSelection() {
    Select(kFrom, kTo);
    const std::wstring expected = Expected();
    ::testing::AssertionResult shown = WaitFor([&] { return Column() == expected; },
                                               "the selection column to show " + testing::PrintToString(expected));
    if (!shown) shown << ", it shows " << testing::PrintToString(Column());
    return shown;
  }
  // A key that changes nothing, whose key-up counts the text as it stands.
  void CountNow() {
    testing_support::PressKey(Edit(), VK_SHIFT);
    WaitForCount();
  }
  DWORD Find(const std::wstring& what, DWORD from) {
    return static_cast<DWORD>(window_.txtW().Text().find(what, from));
  }
  // Changes that keep the text's length; only typing is counted at once.
  enum class Change { TypedOver, Undone, Replaced, Pasted, TextSet };
  void Make(Change change) {
    switch (change) {
      case Change::TypedOver: {
        const DWORD at = Find(L"\u3042", 5000);
        Select(at, at + 1);
        Type(L"a");
        break;
      }
      case Change::Undone:
        ::SendMessageW(Edit(), WM_UNDO, 0, 0);
        break;
      case Change::Replaced: {
        const DWORD at = Find(L"\u3042\u3042", 9000);
        Select(at, at + 2);
        ::SendMessageW(Edit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\r\n"));
        break;
      }
      case Change::Pasted: {
        ASSERT_TRUE(desktop_testing::PutClipboardText(L"x"));
        const DWORD at = Find(L"\u3042", 7000);
        Select(at, at + 1);
        ::SendMessageW(Edit(), WM_PASTE, 0, 0);
        break;
      }
      case Change::TextSet: {
        std::wstring text = window_.txtW().Text();
        for (wchar_t& c : text) {
          if (c == L'\u3042') c = L'b';
        }
        ::SendMessageW(Edit(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        break;
      }
    }
  }
};

TEST_F(DetailsSelectionTest, ChangesOfTheSameLengthShowTheNewTextsFigures) {
  OpenFromMenu();
  SetTextAndCount(LongText());
  const std::size_t length = window_.txtW().Text().size();
  ASSERT_TRUE(ShowsTheSelection());
  const std::pair<const char*, Change> cases[] = {
      {"a character typed over another", Change::TypedOver},
      {"the typing undone, as the edit window's menu does", Change::Undone},
      {"two characters replaced by a line break, as another program types", Change::Replaced},
      {"a letter pasted over a full-width character", Change::Pasted},
      {"another text of the same length set", Change::TextSet},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    const std::wstring before = window_.txtW().Text();
    Make(change);
    ASSERT_TRUE(testing_support::WaitForPostedMessages());
    ASSERT_EQ(window_.txtW().Text().size(), length);
    ASSERT_NE(window_.txtW().Text(), before);
    EXPECT_TRUE(ShowsTheSelection()) << "before the change is counted";
    CountNow();
    EXPECT_TRUE(ShowsTheSelection()) << "once it is counted";
  }
}

TEST_F(DetailsSelectionTest, AnotherFileOfTheSameLengthOpened) {
  OpenFromMenu();
  const std::wstring text = LongText();
  std::wstring other = text;
  for (std::size_t i = kFrom; i < kTo; i += 50) {
    if (other[i] == L'\u3042' || other[i] == L'\u306E') other[i] = L'x';
  }
  ASSERT_NE(other, text);
  const auto utf8 = [](const std::wstring& wide) {  // with its signature, so detection is sure
    const int units = static_cast<int>(wide.size());
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    std::string bytes("\xEF\xBB\xBF");
    const std::size_t bom = bytes.size();
    bytes.resize(bom + static_cast<std::size_t>(size));
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, &bytes[bom], size, nullptr, nullptr);
    return bytes;
  };
  for (const std::wstring& opened : {text, other}) {
    const std::wstring path = File(opened == text ? L"first.txt" : L"second.txt", utf8(opened));
    ::PostMessageW(Edit(), WM_DROPFILES, reinterpret_cast<WPARAM>(testing_support::MakeDrop({path})), 0);
    ASSERT_TRUE(WaitFor([&] { return window_.txtW().Text() == opened; }, "the file to be opened"));
    WaitForCount();
    EXPECT_TRUE(ShowsTheSelection());
  }
}

// A text changed by a program is counted at the next input; the details window opened before
// that shows the text's figures, not the last count's beside the new text's lengths.
TEST_F(DetailsSelectionTest, OpenedBeforeAChangeIsCountedShowsTheTextAsItStands) {
  SetTextAndCount(L"ab");
  Select(2, 2);
  ASSERT_TRUE(desktop_testing::PutClipboardText(L"xyz"));
  ::SendMessageW(Edit(), WM_PASTE, 0, 0);
  ASSERT_EQ(window_.txtW().Text(), L"abxyz");
  OpenFromMenu();
  EXPECT_TRUE(Shows(DetailRow::Characters, false, L"5"));
  EXPECT_TRUE(Shows(DetailRow::Bytes, false, L"5"));
  EXPECT_TRUE(Shows(DetailRow::Utf16Bytes, false, L"10"));
  Select(1, 4);
  EXPECT_TRUE(Shows(DetailRow::Characters, true, L"3"));
}

// The whole pass's index is of one page format and one text; the check boxes only adjust.
TEST_F(DetailsSelectionTest, EveryCheckBoxStateAndPageFormat) {
  OpenFromMenu();
  SetTextAndCount(LongText());
  Select(kFrom, kTo);
  for (int state = 0; state < 16; ++state) {
    SCOPED_TRACE(testing::Message() << "boxes " << state);
    for (int box = 0; box < 4; ++box) window_.SetCheckValue(box, (state >> box) & 1 ? BST_CHECKED : BST_UNCHECKED);
    ASSERT_TRUE(testing_support::WaitForPostedMessages());
    EXPECT_TRUE(ShowsTheSelection());
  }
  // The drop-down's formats: 20x10, 40x30, 40x40, 42x34, then 20x20 again.
  const core::ManuscriptFormat formats[] = {{20, 10}, {40, 30}, {40, 40}, {42, 34}, {20, 20}};
  for (int item : {1, 2, 3, 4, 0}) {
    const core::ManuscriptFormat& format = formats[item == 0 ? 4 : item - 1];
    SCOPED_TRACE(testing::Message() << format.columns << "x" << format.rows);
    ChooseFormat(item);
    ASSERT_TRUE(WaitFor([&] { return Details()->Format() == format; }, "the format to be chosen"));
    EXPECT_TRUE(ShowsTheSelection());
  }
}

}  // namespace
}  // namespace countora_test
