// High contrast: with a black and a white scheme in the system colours, every caption, box,
// check box, the gutter, the ruler, the text and the details rows read from the screen reach
// WCAG's 4.5:1, an over-limit box and the caret markers stay visible, and a change of scheme
// while the program runs repaints everything in the new colours. Wine answers
// SPI_GETHIGHCONTRAST but refuses to set it, so the flag comes through the colour table's seam.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/menu_ids.h"
#include "details/details_window.h"
#include "main_window_fixture.h"
#include "win/colours.h"
#include "win/gdi.h"

namespace countora_test {
namespace {

using testing_support::WaitForPainted;

// The system colours a high-contrast scheme sets, in the order of kSchemeIndices.
constexpr int kSchemeIndices[] = {COLOR_WINDOW,    COLOR_WINDOWTEXT,    COLOR_BTNFACE,  COLOR_BTNTEXT,
                                  COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT, COLOR_3DFACE};
constexpr int kSchemeSize = sizeof kSchemeIndices / sizeof kSchemeIndices[0];
struct Scheme {
  const char* name;
  COLORREF colours[kSchemeSize];
};
// As Windows' High Contrast Black and High Contrast White have them.
constexpr Scheme kBlack = {"black",
                           {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255), RGB(26, 235, 255),
                            RGB(0, 0, 0), RGB(63, 242, 63), RGB(0, 0, 0)}};
constexpr Scheme kWhite = {"white",
                           {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(55, 0, 110),
                            RGB(255, 255, 255), RGB(96, 0, 0), RGB(255, 255, 255)}};

void UseScheme(const COLORREF* colours) { ::SetSysColors(kSchemeSize, kSchemeIndices, colours); }

// WCAG's relative luminance and contrast ratio.
double Luminance(std::uint32_t rgb) {
  const auto channel = [](std::uint32_t value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}
double Contrast(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What the display shows of a screen rectangle.
class Screen {
 public:
  explicit Screen(const RECT& area) : area_(area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    win::WindowDC screen(nullptr);
    win::MemoryDC memory(screen.Get());
    std::uint32_t* bits = nullptr;
    win::BitmapOwner bitmap(testing_support::MakeScreenBitmap(memory.Get(), width, height, bits));
    if (!bitmap) return;
    win::SelectGuard select(memory.Get(), bitmap.Get());
    ::BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), area.left, area.top, SRCCOPY);
    ::GdiFlush();
    pixels_.assign(bits, bits + static_cast<std::size_t>(width) * height);
  }
  // 0xRRGGBB at a screen point of the area.
  [[nodiscard]] std::uint32_t At(int x, int y) const {
    return pixels_.at(static_cast<std::size_t>(y - area_.top) * (area_.right - area_.left) + (x - area_.left)) &
           0xFFFFFF;
  }

 private:
  RECT area_;
  std::vector<std::uint32_t> pixels_;
};

// A text pixel and a background pixel of a screen rectangle: the background is its commonest
// colour, the text the pixel that stands out from it most.
struct Sample {
  std::uint32_t text = 0, back = 0;
  [[nodiscard]] double Ratio() const { return Contrast(text, back); }
};
Sample SampleOf(const Screen& screen, const RECT& r) {
  std::map<std::uint32_t, int> counts;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) ++counts[screen.At(x, y)];
  }
  Sample sample;
  int most = 0;
  for (const auto& [colour, count] : counts) {
    if (count > most) most = count, sample.back = colour;
  }
  double best = 0;
  for (const auto& [colour, count] : counts) {
    const double ratio = Contrast(colour, sample.back);
    if (ratio > best) best = ratio, sample.text = colour;
  }
  return sample;
}

RECT ScreenClient(HWND hwnd) {
  RECT r{};
  ::GetClientRect(hwnd, &r);
  ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

class ContrastTest : public MainWindowTest {
 protected:
  void SetUp() override {
    for (int i = 0; i < kSchemeSize; ++i) saved_[i] = ::GetSysColor(kSchemeIndices[i]);
    win::SetHighContrastForTest(1);
  }
  void TearDown() override {
    UseScheme(saved_);
    win::SetHighContrastForTest(-1);
  }
  void Start(const Scheme& scheme) {
    UseScheme(scheme.colours);
    // The common controls read the system colours once, when the program starts; a program
    // started under this scheme would have them from the start.
    {
      HWND list = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
      ::SendMessageW(list, WM_SYSCOLORCHANGE, 0, 0);
      ::DestroyWindow(list);
    }
    MainWindowTest::SetUp();
    window_.SetLimit(app::kSlotCharacters, L"2");
    SetTextAndCount(L"abc\r\nde");  // the characters box over its limit
    ::SendMessageW(window_.Hwnd(), WM_COMMAND, app::kEditItemBase + app::kEditDetails, 0);
    ASSERT_NE(window_.Details(), nullptr);
    ::SetFocus(Edit());
    ASSERT_TRUE(WaitForPainted(window_.Hwnd()));
    ASSERT_TRUE(WaitForPainted(window_.Details()->Hwnd()));
  }
  // The scheme changes while the program runs: the system colours, then the message.
  void Switch(const Scheme& scheme) {
    UseScheme(scheme.colours);
    for (HWND top : {window_.Hwnd(), window_.Details()->Hwnd()}) ::SendMessageW(top, WM_SYSCOLORCHANGE, 0, 0);
    ASSERT_TRUE(WaitForPainted(window_.Hwnd()));
    ASSERT_TRUE(WaitForPainted(window_.Details()->Hwnd()));
  }

  // Every text and background pair the user reads, and the warnings, from the screen.
  void ExpectReadable(const Scheme& scheme) {
    SCOPED_TRACE(scheme.name);
    // The main window is in front of the details window for its own part of the screen.
    ::SetWindowPos(window_.Details()->Hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ASSERT_TRUE(WaitForPainted(window_.Details()->Hwnd()));
    ExpectListReadable();
    ::SetWindowPos(window_.Hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ASSERT_TRUE(WaitForPainted(window_.Hwnd()));
    RECT all{};
    ::GetWindowRect(window_.Hwnd(), &all);
    const Screen screen(all);
    const app::ResultPanel& panel = window_.Panel();
    const auto expect = [&](const char* what, const RECT& r) {
      const Sample s = SampleOf(screen, r);
      EXPECT_GE(s.Ratio(), 4.5) << what << ": text " << std::hex << s.text << " on " << s.back;
      return s;
    };
    for (int slot = 0; slot < app::kSlotCount; ++slot) {
      if (panel.Box(slot) == nullptr) continue;  // numbers that name no box
      SCOPED_TRACE(slot);
      expect("caption", ScreenClient(panel.Label(slot)));
      expect("box", ScreenClient(panel.Box(slot)));
    }
    for (int n = 0; n < app::kCheckCount; ++n) {
      // The caption, right of the check square.
      RECT caption = ScreenClient(panel.Check(n));
      caption.left += ::GetSystemMetrics(SM_CXMENUCHECK) + 4;
      expect("check box", caption);
    }
    expect("status", ScreenClient(panel.Status()));
    // The over-limit box stands out from a box within its limit.
    const Sample over = SampleOf(screen, ScreenClient(panel.Box(app::kSlotCharacters)));
    const Sample normal = SampleOf(screen, ScreenClient(panel.Box(app::kSlotTabs)));
    EXPECT_GE(Contrast(over.back, normal.back), 4.5) << "over-limit " << std::hex << over.back;

    // The gutter, the ruler and the text.
    const textctl::UsrTextW& text = window_.txtW();
    const RECT control = ScreenClient(text.Hwnd());
    const int gutter = text.GutterPixels(), ruler = textctl::UsrTextW::RulerHeight;
    const RECT gutterArea{control.left, control.top + ruler, control.left + gutter, control.top + ruler + 40};
    const RECT rulerArea{control.left + gutter, control.top, control.left + gutter + 200, control.top + ruler};
    const Sample rulerSample = expect("ruler", rulerArea);
    expect("gutter", gutterArea);
    expect("text", ScreenClient(Edit()));
    // The caret markers, combined by exclusive or, show on either background: the ruler's
    // marker pixels stand out from the ruler's own.
    int markersSeen = 0;
    for (int i = 0; i < 2; ++i) {
      const textctl::Marker& m = text.RulerMarker(i);
      if (!m.visible || m.width <= 0 || m.height <= 0) continue;
      ++markersSeen;
      const RECT shape{control.left + m.left, control.top + m.top, control.left + m.left + m.width,
                       control.top + m.top + m.height};
      double best = 0;
      for (int y = shape.top; y < shape.bottom; ++y) {
        for (int x = shape.left; x < shape.right; ++x) best = std::max(best, Contrast(screen.At(x, y), rulerSample.back));
      }
      EXPECT_GE(best, 3.0) << "ruler marker " << i;
    }
    EXPECT_GT(markersSeen, 0);
  }
  // The details window's rows (caption and figure, each a static line) and its list.
  void ExpectListReadable() {
    HWND details = window_.Details()->Hwnd();
    RECT all{};
    ::GetWindowRect(details, &all);
    const Screen screen(all);
    int rows = 0;
    for (HWND child = ::GetWindow(details, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
      wchar_t name[32] = {};
      ::GetClassNameW(child, name, 32);
      if (!::IsWindowVisible(child) || std::wstring(name) != L"Static" || testing_support::WindowText(child).empty()) {
        continue;
      }
      ++rows;
      const Sample s = SampleOf(screen, ScreenClient(child));
      EXPECT_GE(s.Ratio(), 4.5) << "details row " << testing_support::WindowText(child).size() << ": text "
                                << std::hex << s.text << " on " << s.back;
    }
    EXPECT_GT(rows, 10);
    // The lists take the window colour (their rows are the window's pair).
    for (HWND listWindow : {window_.Details()->List(), window_.Details()->LineList()}) {
      const RECT list = ScreenClient(listWindow);
      const int x = list.left + 4, y = std::min<int>(list.bottom, ::GetSystemMetrics(SM_CYSCREEN)) - 4;
      EXPECT_EQ(screen.At(x, y), 0xFFFFFFu & ::GetSysColor(COLOR_WINDOW))
          << (listWindow == window_.Details()->List() ? "details list" : "lines list");
    }
  }

  COLORREF saved_[kSchemeSize] = {};
};

TEST_F(ContrastTest, BlackSchemeIsReadableAndFollowsASwitchToWhite) {
  Start(kBlack);
  ExpectReadable(kBlack);
  Switch(kWhite);
  ExpectReadable(kWhite);
}

TEST_F(ContrastTest, WhiteSchemeIsReadableAndFollowsASwitchToBlack) {
  Start(kWhite);
  ExpectReadable(kWhite);
  Switch(kBlack);
  ExpectReadable(kBlack);
}

// High contrast turned on while the program runs (the settings message, not a colour change):
// the box and caption colours come from the scheme at once.
TEST_F(ContrastTest, TurningHighContrastOnRepaintsInTheSchemesColours) {
  win::SetHighContrastForTest(0);
  UseScheme(kBlack.colours);
  MainWindowTest::SetUp();
  const app::ResultPanel& panel = window_.Panel();
  EXPECT_EQ(panel.BoxBackColor(app::kSlotTabs), RGB(0, 0, 0));  // the box takes the window colour
  window_.SetLimit(app::kSlotCharacters, L"0");
  SetTextAndCount(L"a");
  EXPECT_EQ(panel.BoxBackColor(app::kSlotCharacters), RGB(255, 0, 0));
  win::SetHighContrastForTest(1);
  ::SendMessageW(window_.Hwnd(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  ASSERT_TRUE(WaitForPainted(window_.Hwnd()));
  // Over its limit: the scheme's window pair the other way round.
  EXPECT_EQ(panel.BoxBackColor(app::kSlotCharacters), RGB(255, 255, 255));
  RECT all{};
  ::GetWindowRect(window_.Hwnd(), &all);
  const Screen screen(all);
  const Sample over = SampleOf(screen, ScreenClient(panel.Box(app::kSlotCharacters)));
  EXPECT_EQ(over.back, 0xFFFFFFu);
  EXPECT_GE(over.Ratio(), 4.5);
}

}  // namespace
}  // namespace countora_test
