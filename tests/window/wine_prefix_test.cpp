// The test prefix as the windows need it: the faces the frame and the program ask for are there,
// and a text file has a program to open it (the Help menu's ReadMe).
#include <gtest/gtest.h>
#include <shlwapi.h>

#include <cwctype>
#include <string>

#include "win/gdi.h"

namespace {

std::wstring FaceChosenFor(const wchar_t* face, BYTE charset) {
  win::WindowDC screen(nullptr);
  win::FontOwner font(::CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, charset, 0, 0, 0, 0, face));
  win::SelectGuard select(screen.Get(), font.Get());
  wchar_t chosen[LF_FACESIZE] = {};
  ::GetTextFaceW(screen.Get(), LF_FACESIZE, chosen);
  return chosen;
}

// Without it the caption buttons draw as the letters "0 1 r" in a text face.
TEST(WinePrefix, HasTheFaceOfTheCaptionButtons) {
  EXPECT_EQ(FaceChosenFor(L"Marlett", SYMBOL_CHARSET), L"Marlett");
}

TEST(WinePrefix, OpensTextFilesWithNotepad) {
  wchar_t program[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  ASSERT_EQ(::AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_EXECUTABLE, L".txt", L"open", program, &size), S_OK);
  std::wstring lower(program);
  for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
  EXPECT_NE(lower.find(L"notepad.exe"), std::wstring::npos) << lower;
}

}  // namespace
