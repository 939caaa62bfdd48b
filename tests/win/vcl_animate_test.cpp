// The animation control with the setup's own clip: it plays by itself, on a thread of its own,
// so its picture keeps changing while the thread that made it is busy and dispatches nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "resources/rc/resource_ids.h"
#include "rtl/exception.h"
#include "vcl/animate.h"
#include "vcl/form.h"

using namespace vcl;
using namespace rtl;

namespace {

// The control's pixels as they are on its window now.
std::string Pixels(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  BITMAPINFOHEADER header{sizeof header, client.right, -client.bottom, 1, 32, BI_RGB};
  HDC source = GetDC(window);
  HDC memory = CreateCompatibleDC(source);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(source, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
  GdiFlush();
  std::string pixels(static_cast<const char*>(bits), static_cast<size_t>(client.right * client.bottom * 4));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, source);
  return pixels;
}

// The distinct pictures the control shows during a busy spell of the calling thread.
size_t PicturesWhileBusy(HWND window, std::chrono::milliseconds spell) {
  std::set<std::string> pictures;
  const auto end = std::chrono::steady_clock::now() + spell;
  while (std::chrono::steady_clock::now() < end) {
    pictures.insert(Pixels(window));
    Sleep(20);  // busy for the message loop: nothing is dispatched
  }
  return pictures.size();
}

TEST(Animate, TheClipKeepsMovingWhileTheThreadThatStartedItIsBusy) {
  ASSERT_NE(FindResourceA(nullptr, MAKEINTRESOURCEA(IDA_STARTUP_CLIP), "AVI"), nullptr) << "the clip is linked in";
  TForm form("TVclTestForm", {.ClientWidth = 321, .ClientHeight = 67, .Caption = "Форма"});
  TAnimate clip(form, {.Bounds = {4, 9, 48, 45}, .ResourceName = MAKEINTRESOURCEA(IDA_STARTUP_CLIP)});
  form.DoCreate();
  form.Show();
  form.Update();
  clip.SetActive(true);
  EXPECT_TRUE(clip.Active());
  EXPECT_GE(PicturesWhileBusy(clip.Handle(), std::chrono::milliseconds(1500)), 3u);

  clip.SetActive(false);
  Sleep(300);
  EXPECT_EQ(PicturesWhileBusy(clip.Handle(), std::chrono::milliseconds(500)), 1u) << "a stopped clip stands still";
}

// A clip the program does not hold is an error that names it, by number as by name (a number
// must not be read as the address of a text).
TEST(Animate, AClipThatCannotBeOpenedIsAnErrorNamingIt) {
  constexpr WORD kMissingClip = 4321;
  ASSERT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(kMissingClip), "AVI"), nullptr);
  TForm form("TVclTestForm", {.ClientWidth = 321, .ClientHeight = 67, .Caption = "Форма"});
  const struct {
    const char* name;
    const char* message;
  } cases[] = {{MAKEINTRESOURCEA(kMissingClip), "Cannot open AVI #4321"}, {"NO_SUCH_CLIP", "Cannot open AVI NO_SUCH_CLIP"}};
  for (const auto& test : cases) {
    try {
      TAnimate clip(form, {.Bounds = {4, 9, 48, 45}, .ResourceName = test.name});
      ADD_FAILURE() << "a missing clip opened";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), test.message);
    }
  }
}

}  // namespace
