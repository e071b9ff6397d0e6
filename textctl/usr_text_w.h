// textctl/ owns the Unicode text control: its window, the native edit window it hosts and
// subclasses, the gutter, the ruler, the caret markers and the fonts. It knows nothing of
// counting or files; it calls back into its host (the main window) for those.
//
// usrTextW: the multi-line Unicode text control. A drawing surface of its own with a native
// "Edit" window placed on it, a line-number gutter on the left and a column ruler on top.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <bitset>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_hash.h"
#include "textctl/property_bag.h"
#include "textctl/surface.h"
#include "textctl/text_host.h"
#include "win/gdi.h"
#include "win/subclass.h"
#include "win/window_base.h"

namespace textctl {

// A property setter refused in the current mode, with the runtime's error number.
class PropertyError : public std::runtime_error {
 public:
  explicit PropertyError(int number)
      : std::runtime_error("property error " + std::to_string(number)), number_(number) {}
  [[nodiscard]] int Number() const { return number_; }

 private:
  int number_;
};

inline constexpr int kErrorSetNotAllowedAtRunTime = 382;    // MultiLine outside design mode
inline constexpr int kErrorSetNotAllowedAtDesignTime = 387;  // SelText in design mode
inline constexpr int kErrorInvalidArgument = 5;              // UzLeft with a negative length

// What the control shows beside its edit window; the stored Mode property holds the number.
enum class TextMode : std::int32_t {
  Plain = 0,                // the edit window over the whole control
  LineNumbers = 1,          // a line-number gutter on the left
  LineNumbersAndRuler = 2,  // the gutter and a column ruler on top
};

class UsrTextW : public win::WindowBase {
 public:
  static constexpr int GutterWidth = 40;  // the gutter's width, unless a line number needs more
  // What a screen reader calls the text area.
  static constexpr wchar_t kAccessibleName[] = L"\u30C6\u30AD\u30B9\u30C8";  // "テキスト"
  static constexpr int RulerHeight = 16;
  static constexpr wchar_t kClassName[] = L"Countora.usrTextW";

  explicit UsrTextW(TextHost& host);
  ~UsrTextW() override;

  // Creates the control's window and loads the stored properties, which builds the edit window.
  bool Create(HWND parent, int x, int y, int width, int height, const PropertyBag& properties);
  // Writes the stored properties in their order; values equal to the saving default are left out.
  void WriteProperties(PropertyBag& properties) const;
  // Teardown: the previous window procedures go back on both windows.
  void Terminate() { RestoreProcedures(); }

  // --- Properties ---
  [[nodiscard]] HWND hText() const { return hText_; }
  [[nodiscard]] COLORREF BackColor() const;
  void SetBackColor(COLORREF New_BackColor);
  [[nodiscard]] COLORREF ForeColor() const;
  void SetForeColor(COLORREF New_ForeColor);
  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool New_Enabled);
  [[nodiscard]] const FontDesc& Font() const { return font_; }
  void SetFontObject(const FontDesc& New_Font);
  [[nodiscard]] float FontSize() const;
  // The system colours or high contrast changed: the gutter, the ruler and the text repaint
  // in the new colours.
  void ColoursChanged();
  void SetFontSize(float New_FontSize);
  [[nodiscard]] short BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(short New_BorderStyle);
  [[nodiscard]] int LineCount() const;
  [[nodiscard]] bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool New_MultiLine);  // throws PropertyError(382) outside design mode
  [[nodiscard]] int SelLength() const;
  void SetSelLength(int New_Value);
  [[nodiscard]] int SelStart() const;
  void SetSelStart(int New_Value);
  [[nodiscard]] bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool New_WordWrap);
  // The selection's two ends in UTF-16 units: the anchor, where it began, and the caret, the
  // end that moves (a selection made leftwards has the caret at its lower end). The edit window
  // answers in order; while it owns the system caret, the caret shows which end is which, and
  // while another control has the focus the ends last seen, or set, are remembered for as long
  // as the selection stays the same. Every reader of the caret end asks here.
  struct SelectionEnds {
    DWORD anchor = 0;
    DWORD caret = 0;
  };
  [[nodiscard]] SelectionEnds Selection();
  // Selects from `anchor` to `caret` (either order) with the caret at `caret`.
  void SetSelection(DWORD anchor, DWORD caret);
  [[nodiscard]] std::wstring SelText() const;
  void SetSelText(std::wstring_view New_SelText);  // throws PropertyError(387) in design mode
  [[nodiscard]] int ScrollBars() const { return scrollBars_; }
  void SetScrollBars(int New_ScrollBars);
  // The whole text, whatever its length and line count.
  [[nodiscard]] std::wstring Text() const;
  // The whole text into `out`, reusing its storage.
  void ReadText(std::wstring& out) const;
  // Whether the text equals `other`, without copying it.
  [[nodiscard]] bool TextEquals(std::wstring_view other) const;
  // Its length in UTF-16 units, without reading it.
  [[nodiscard]] int TextLength() const;
  void SetText(std::wstring_view New_Text);
  // SetText for a text that ends in a NUL (a string's c_str()), which the edit window takes
  // without another copy: a long text opened is in memory twice at most, not three times.
  void SetTerminatedText(const wchar_t* text);
  [[nodiscard]] bool Locked() const { return locked_; }
  void SetLocked(bool New_Locked);
  [[nodiscard]] int MaxLength() const { return maxLength_; }
  void SetMaxLength(int New_MaxLength);
  [[nodiscard]] int Mode() const { return static_cast<int>(mode_); }
  void SetMode(int New_Value);

  // The text as of the last count, known by its length and a hash of its units, never by a
  // copy: the recount check compares the text with it in place, the length first, so a typed
  // character costs no pass over a long text. CountInPlace calls `count` with the whole text
  // where it lies (the edit window's own buffer, which it lends), then takes that text as the
  // one counted; the view is valid only during the call.
  void CountInPlace(const std::function<void(std::wstring_view)>& count);
  [[nodiscard]] bool TextIsCounted() const;
  [[nodiscard]] std::size_t CountedLength() const { return countedLength_; }
  void Move(int x, int y, int width, int height);

  // --- Methods ---
  void Refresh() {}  // part of the control's public members; the surface repaints itself
  void AddText(std::wstring_view strText);
  void SelectAll();
  void TextBoxScroll();
  // The 0-based line nearest to the client point (x, y) of hwnd, right past line 65,535.
  [[nodiscard]] int GetTextBoxLineFromPos(HWND hwnd, int x, int y) const;
  [[nodiscard]] std::wstring GetTextBoxLineString(HWND hwnd, int lngLine) const;
  [[nodiscard]] int GetTextBoxLineIndex(HWND hwnd, int lngLine) const;
  void sJumpLine(int& lngLine);
  // The first `byteLength` bytes of the text in code page 932, back as UTF-16.
  [[nodiscard]] std::wstring UzLeft(std::wstring_view strText, int byteLength) const;
  void TextBoxCaretPosChange();
  [[nodiscard]] int GetLineIndex(HWND hwnd, int line) const;
  void GetCaretPosition(HWND hwnd, int& x, int& y) const;
  [[nodiscard]] int GetSelStart(HWND hwnd) const;
  [[nodiscard]] int GetLine(HWND hwnd) const;
  // Makes a font of nPoint points for the screen behind hdc and gives it to hwnd. The font of
  // hText is owned here and the one it replaces is deleted; for any other window the font is
  // the caller's, who deletes it once that window no longer uses it.
  void SetFont(HWND hwnd, HDC hdc, int nPoint, const std::wstring& lpFontName);

  // --- Inspection, for the host and for tests ---
  [[nodiscard]] const Surface& DrawingSurface() const { return surface_; }
  [[nodiscard]] const Marker& RulerMarker(int index) const { return shpRuler_[index]; }
  // The gutter's width in pixels as laid out now: GutterWidth, or wider for a text whose last
  // line number would not fit in it.
  [[nodiscard]] int GutterPixels() const { return gutterPixels_; }
  [[nodiscard]] HFONT EditFont() const { return editFont_.Get(); }
  [[nodiscard]] HBRUSH EditBackBrush() const;
  [[nodiscard]] bool IsSubclassed() const { return editHooked_ && editSubclass_.IsAttached(); }
  // The composed picture (surface and markers) as the screen shows it: the parts of the
  // surface that the edit window leaves visible, drawn into `target` within its clip box.
  void PaintSurface(HDC target) const;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage() override;

 private:
  // Edit window
  void sCreateEdit();
  [[nodiscard]] DWORD EditStyle() const;
  [[nodiscard]] DWORD EditExStyle() const;
  LRESULT OnCtlColorEdit(HDC dc);
  LRESULT EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // EditWndProc's steps. What a message told before the edit window handled it.
  struct EditInput {
    bool ownKeyUp = false;  // a key-up whose key went down in the edit window
    bool redrawn = false;   // a key-up after the redraw of everything before it
  };
  // Drops and Ctrl+Tab, which the edit window never sees; true when taken.
  bool TakeOverBeforeEdit(UINT message, WPARAM wParam);
  EditInput NoteEditInput(UINT message, WPARAM wParam);
  void RedrawAndRecheck(UINT message, const EditInput& input);
  // The recount check: the host recounts when the text is not the one last counted.
  void RecountIfChanged();
  void NoticeSelection(UINT message, WPARAM wParam);
  void HandleDrop(HDROP handedOver);  // takes the drop over and finishes it
  void RestoreProcedures();
  // Calls `use` with the whole text: the edit window's own buffer when it lends it, else a copy.
  void WithText(const std::function<void(std::wstring_view)>& use) const;
  // Takes back the buffer that reading lent out, before the edit window goes.
  void ReturnEditBuffer();
  void NotifyChanged(std::wstring_view name);

  // Layout and drawing
  void Layout();
  // The gutter that shows every digit of the text's last line number, GutterWidth at least.
  [[nodiscard]] int GutterPixelsFor(int lineCount) const;
  void sDrawRuler();
  void sDrawLineNumbers();
  [[nodiscard]] int HorizontalOffset() const;
  [[nodiscard]] int FirstVisibleLine() const;
  // The parts of the surface that the edit window leaves visible; returns how many.
  [[nodiscard]] int VisibleAreas(RECT (&areas)[4]) const;
  void SizeMarkers();
  void InvalidateMarker(const Marker& marker);
  void ExtendSelectionToLineEnd();
  [[nodiscard]] bool EditOwnsCaret() const;
  // The text's caret in the edit window's client coordinates, whichever window has the focus.
  bool CaretPoint(POINT& at);
  void OnSurfaceMouse(UINT message, WPARAM wParam, LPARAM lParam);
  void OnSurfaceMouseDown(short button, short shift, float x, float y);
  void OnSurfaceMouseUp(short button, short shift, float x, float y);
  void OnPaint();
  void OnSize(int width, int height);

  TextHost& host_;
  HWND hText_ = nullptr;
  HWND nameLabel_ = nullptr;  // the text area's name for a screen reader (hidden)
  std::wstring savedText_;
  std::wstring savedSelText_ = L"0";
  bool enabled_ = true;
  bool locked_ = false;
  bool multiLine_ = false;
  bool wordWrap_ = false;
  int scrollBars_ = 0;
  int maxLength_ = 0;
  TextMode mode_ = TextMode::Plain;
  FontDesc font_;
  short borderStyle_ = 0;
  std::size_t countedLength_ = 0;  // the text last counted: the empty text before any count
  std::uint64_t countedHash_ = core::HashUnits(std::u16string_view());

  // What the gutter and the ruler were drawn from. Equal values draw the same picture, so a
  // redraw that finds them unchanged leaves the screen alone.
  struct PictureInputs {
    int mode = -1;
    int width = 0;
    int height = 0;
    int offset = 0;
    int firstLine = 0;
    int lineCount = 0;
    float fontSize = 0.0f;  // the face never changes
    [[nodiscard]] bool operator==(const PictureInputs& o) const {
      return mode == o.mode && width == o.width && height == o.height && offset == o.offset &&
             firstLine == o.firstLine && lineCount == o.lineCount && fontSize == o.fontSize;
    }
    [[nodiscard]] bool operator!=(const PictureInputs& o) const { return !(*this == o); }
  };

  Surface surface_;
  Marker shpRuler_[2];
  PictureInputs drawn_;  // filled by the drawing steps
  PictureInputs shown_;  // what the screen was last asked to show
  std::vector<POINT> tickEnds_;  // scratch for the ruler's ticks, kept to spare an allocation
  int gutterPixels_ = GutterWidth;
  SelectionEnds seenSelection_;  // the selection's ends as last seen or set (see Selection)
  win::FontOwner editFont_;
  win::Subclass editSubclass_;
  // Between a build of the edit window and Terminate the control colours it and takes its
  // drops; before and after, those messages get the default handling.
  bool editHooked_ = false;
  bool eatTabCharacter_ = false;  // a Ctrl+Tab moved the focus; its tab character is not typed
  std::bitset<256> keysDown_;  // keys that went down in the edit window and are not up yet
  bool imeKeyDown_ = false;    // an input method's key went down (VK_PROCESSKEY)
  // A key went down, or the text or selection was set, since the last redraw (TextBoxScroll).
  bool changedSinceRedraw_ = true;
};

}  // namespace textctl
