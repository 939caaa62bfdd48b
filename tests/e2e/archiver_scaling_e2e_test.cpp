// The archiver window at 150 % scaling: the same archive is shown at 96 DPI and then, with the
// prefix's LogPixels at 144, again; the window, its toolbar, list rows, list pictures and status
// line are half as large again, no control of the window or of its forms (extract, replace,
// properties, view, about) reaches past its parent's client area, and every caption fits its
// control in the font of that DPI, measured with the Win32 text functions. A screenshot at 150 %
// is saved for the README.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/archiver_scenario.h"
#include "tests/e2e/remote_controls.h"
#include "tests/support/win/ansi_text.h"
#include "win/unique_handle.h"

using namespace window;
using namespace win;

namespace {

using win_test::Ansi;
using win_test::Wide;

constexpr int kDesignDpi = 96;
constexpr int kScaledDpi = 144;  // 150 %
// Where Wine and Windows keep the user's DPI setting.
constexpr char kDesktopKey[] = "Control Panel\\Desktop";
constexpr char kDpiValue[] = "LogPixels";
// The forms' font at 96 DPI, as every control of the window shows it.
constexpr wchar_t kFormFontName[] = L"MS Sans Serif";
constexpr int kFormFontHeight = -11;
// Room that a control's frame and picture take beside its caption, in design pixels: a check box's
// or radio button's box and gap, a group box's edges, a push button's edges.
constexpr int kCheckRoom = 13 + 4;
constexpr int kGroupRoom = 2 * 8;
constexpr int kPushRoom = 2 * 3;
// Time for the window to paint its new rows before a screenshot, milliseconds.
constexpr DWORD kPaintPause = 500;
// How far a size may stray from 1.5 times its 96-DPI size (rounding, and frames that do not scale).
constexpr double kRatioLow = 1.35;
constexpr double kRatioHigh = 1.65;

// The sizes of the window that scale with its DPI, in pixels.
struct WindowSizes {
  SIZE client{};        // the window's client area
  SIZE toolButton{};    // one toolbar button
  int toolBar = 0;      // the toolbar's height
  int statusBar = 0;    // the status line's height
  int row = 0;          // one row of the list
  int picture = 0;      // the small picture of a row
};

// Sets this program to see every window and the screen in their own pixels: a program unaware of
// DPI would see the windows of a per-monitor aware program, and the screen, mapped to 96 DPI.
void SeePhysicalPixels() {
  HMODULE user32 = GetModuleHandleA("user32.dll");
  const HANDLE perMonitor = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3));  // ..._PER_MONITOR_AWARE
  using SetProcessContext = BOOL(WINAPI*)(HANDLE);
  using SetThreadContext = HANDLE(WINAPI*)(HANDLE);
  const auto setProcess = reinterpret_cast<SetProcessContext>(
      reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
  const auto setThread = reinterpret_cast<SetThreadContext>(
      reinterpret_cast<void*>(GetProcAddress(user32, "SetThreadDpiAwarenessContext")));
  ASSERT_NE(setThread, nullptr);
  if (setProcess != nullptr) setProcess(perMonitor);  // refused once set: the thread's setting still holds
  setThread(perMonitor);
}

SIZE ClientSize(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return {rect.right, rect.bottom};
}

int WindowHeight(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect.bottom - rect.top;
}

// A rectangle of a list item (LVIR_BOUNDS, LVIR_ICON...), read in the list's process.
RECT ItemRect(HWND list, int item, int part) {
  RemoteMemory memory(list, sizeof(RECT));
  RECT rect{part, 0, 0, 0};
  memory.Write(&rect, sizeof rect);
  SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(memory.At()));
  memory.Read(&rect, sizeof rect);
  return rect;
}

std::string Describe(const WindowSizes& sizes) {
  return "client " + std::to_string(sizes.client.cx) + "x" + std::to_string(sizes.client.cy) + ", button " +
         std::to_string(sizes.toolButton.cx) + "x" + std::to_string(sizes.toolButton.cy) + ", toolbar " +
         std::to_string(sizes.toolBar) + ", status " + std::to_string(sizes.statusBar) + ", row " +
         std::to_string(sizes.row) + ", picture " + std::to_string(sizes.picture);
}

double Ratio(int scaled, int design) { return design == 0 ? 0 : static_cast<double>(scaled) / design; }

// Every descendant window of a form.
std::vector<HWND> Descendants(HWND form) {
  std::vector<HWND> found;
  EnumChildWindows(
      form,
      [](HWND child, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// What a caption needs: its width on one line, or its height when wrapped to width.
SIZE CaptionExtent(HDC dc, const std::wstring& text, int width, bool wraps) {
  RECT rect{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
            DT_CALCRECT | DT_EXPANDTABS | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
  return {rect.right, rect.bottom};
}

class ArchiverScaling : public ArchiverScenario {
 protected:
  void SetUp() override {
    ArchiverScenario::SetUp();
    SeePhysicalPixels();
    PackSample(archive_);
  }

  // Starts the window with the archive and waits for its top folder's row.
  void OpenArchive() {
    StartArchiver(L"\"" + Wide(archive_) + L"\"");
    WaitWindow();
    ASSERT_TRUE(WaitFor([&] { return ListViewCount(EntryList()) == 1; }));
  }

  WindowSizes Measure() const {
    WindowSizes sizes;
    sizes.client = ClientSize(window_);
    const LRESULT button = SendMessageW(ToolBar(), TB_GETBUTTONSIZE, 0, 0);
    sizes.toolButton = {LOWORD(button), HIWORD(button)};
    sizes.toolBar = WindowHeight(ToolBar());
    sizes.statusBar = WindowHeight(StatusBar());
    const RECT row = ItemRect(EntryList(), 0, LVIR_BOUNDS);
    sizes.row = row.bottom - row.top;
    const RECT picture = ItemRect(EntryList(), 0, LVIR_ICON);
    sizes.picture = picture.right - picture.left;
    return sizes;
  }

  // No visible control of the form reaches past its parent's client area, and every caption fits
  // its control in the forms' font at dpi. Returns how many captions were measured.
  int ExpectEverythingFits(HWND form, int dpi) const {
    SCOPED_TRACE(Ansi(ClassName(form)));
    const TFontHandle font(CreateFontW(MulDiv(kFormFontHeight, dpi, kDesignDpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, kFormFontName));
    const TMemoryDcHandle dc(CreateCompatibleDC(nullptr));
    SelectObject(dc.Get(), font.Get());
    int checked = 0;
    for (HWND control : Descendants(form)) {
      if (!IsWindowVisible(control)) continue;
      const std::wstring className = ClassName(control);
      const std::wstring text = WindowText(control);
      SCOPED_TRACE(Ansi(className + L" \"" + text + L"\""));
      HWND parent = GetParent(control);
      RECT area{};
      GetClientRect(parent, &area);
      MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&area), 2);
      RECT place{};
      GetWindowRect(control, &place);
      EXPECT_TRUE(place.left >= area.left && place.top >= area.top && place.right <= area.right &&
                  place.bottom <= area.bottom)
          << "control (" << place.left << "," << place.top << ")-(" << place.right << "," << place.bottom
          << ") outside its parent's client area (" << area.left << "," << area.top << ")-(" << area.right << ","
          << area.bottom << ")";

      const LONG style = GetWindowLongW(control, GWL_STYLE);
      const SIZE client = ClientSize(control);
      int room = 0;
      bool wraps = false;
      if (className == L"Static") {
        const LONG kind = style & SS_TYPEMASK;
        if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT && kind != SS_LEFTNOWORDWRAP) continue;
        wraps = kind != SS_LEFTNOWORDWRAP;
      } else if (className == L"Button") {
        const LONG kind = style & BS_TYPEMASK;
        const bool box = kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
                         kind == BS_AUTORADIOBUTTON || kind == BS_3STATE || kind == BS_AUTO3STATE;
        room = MulDiv(box ? kCheckRoom : kind == BS_GROUPBOX ? kGroupRoom : kPushRoom, dpi, kDesignDpi);
        wraps = (style & BS_MULTILINE) != 0;
      } else {
        continue;
      }
      if (text.empty()) continue;
      const int width = client.cx - room;
      const SIZE needed = CaptionExtent(dc.Get(), text, width, wraps);
      EXPECT_LE(needed.cx, width) << "the caption is wider than its control";
      if (className == L"Static") {
        EXPECT_LE(needed.cy, client.cy) << "the caption is taller than its control";
      }
      ++checked;
    }
    return checked;
  }

  // Shows a form of the window with command, checks it, and closes it with its button (or, with
  // none, from its frame).
  void CheckForm(int command, const std::wstring& className, int dpi, int closeButton) {
    Command(command);
    HWND form = WaitProgramWindow(className);
    ASSERT_NE(form, nullptr) << Ansi(className) << " did not appear";
    const int captions = ExpectEverythingFits(form, dpi);
    if (closeButton != 0) {
      EXPECT_GT(captions, 0) << "no caption was measured";
      PostClick(FindControl(form, closeButton));
    } else {
      PostMessageW(form, WM_CLOSE, 0, 0);
    }
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(form); })) << Ansi(className) << " stayed";
  }

  // The window's forms, each checked at dpi: about, properties, the view of an entry, the
  // extract form, and the replace form that extracting over an existing file brings.
  void CheckForms(int dpi) {
    CheckForm(cmAbout, L"TAboutForm", dpi, idAboutOK);
    CheckForm(cmProperties, L"TPropertiesForm", dpi, idPropertiesOK);
    Command(cmAllFiles);
    ASSERT_TRUE(WaitFor([&] { return ListViewCount(EntryList()) == static_cast<int>(SampleFiles().size()); }));
    // The first text file, alone selected.
    bool chosen = false;
    for (int row = 0; row < ListViewCount(EntryList()); ++row) {
      const bool text = !chosen && ListViewText(EntryList(), row, ecName).ends_with(L".txt");
      SetListViewSelected(EntryList(), row, text);
      chosen = chosen || text;
    }
    ASSERT_TRUE(chosen) << "no text file in the sample";
    CheckForm(cmViewEntry, L"TViewForm", dpi, 0);

    // Extracting over a file that is there asks first.
    const std::string target = kWork + "Распаковано";
    CreateDirectoryA(target.c_str(), nullptr);
    CreateDirectoryA((target + "\\Документы").c_str(), nullptr);
    for (const SampleFile& file : SampleFiles()) {
      const std::string path = target + "\\Документы\\" + file.relative;
      CreateDirectoryA(path.substr(0, path.find_last_of('\\')).c_str(), nullptr);
      WriteBytes(path, "there before");
    }
    Command(cmExtract);
    HWND extract = WaitProgramWindow(L"TExtractForm");
    ASSERT_NE(extract, nullptr) << "the extract form did not appear";
    EXPECT_GT(ExpectEverythingFits(extract, dpi), 0);
    TypeText(FindControl(extract, idExtractFolder), Wide(target));
    PostClick(FindControl(extract, idExtractOK));
    HWND replace = WaitProgramWindow(L"TReplaceForm");
    ASSERT_NE(replace, nullptr) << "the replace form did not appear";
    EXPECT_GT(ExpectEverythingFits(replace, dpi), 0);
    PostClick(FindControl(replace, idReplaceCancel));
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(replace); }));
    // The window says what was done; its box is the system's, which scales itself.
    HWND box = WaitArchiverBox();
    if (box != nullptr) Answer(box, IDOK);
  }

  const std::string archive_ = kWork + "Архив.vma";
};

TEST_F(ArchiverScaling, AtOneHundredAndFiftyPercentTheWindowAndItsFormsAreLaidOutHalfAsLargeAgainAndNothingIsCutOff) {
  OpenArchive();
  const WindowSizes design = Measure();
  ExpectEverythingFits(window_, kDesignDpi);
  CheckForms(kDesignDpi);
  CloseWindowAndExpectExit();

  // 150 %: the setting a program reads as it starts.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const TRegKeyHandle desktop(key);
  const DWORD dpi = kScaledDpi;
  ASSERT_EQ(RegSetValueExA(desktop.Get(), kDpiValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi),
            ERROR_SUCCESS);

  OpenArchive();
  const WindowSizes scaled = Measure();
  SCOPED_TRACE("96 DPI: " + Describe(design));
  SCOPED_TRACE("144 DPI: " + Describe(scaled));
  for (const auto& [what, ratio] : std::vector<std::pair<const char*, double>>{
           {"client width", Ratio(scaled.client.cx, design.client.cx)},
           {"client height", Ratio(scaled.client.cy, design.client.cy)},
           {"toolbar button width", Ratio(scaled.toolButton.cx, design.toolButton.cx)},
           {"toolbar button height", Ratio(scaled.toolButton.cy, design.toolButton.cy)},
           {"toolbar height", Ratio(scaled.toolBar, design.toolBar)},
           {"status line height", Ratio(scaled.statusBar, design.statusBar)},
           {"list row height", Ratio(scaled.row, design.row)},
           {"list picture width", Ratio(scaled.picture, design.picture)}}) {
    EXPECT_GE(ratio, kRatioLow) << what;
    EXPECT_LE(ratio, kRatioHigh) << what;
  }
  ExpectEverythingFits(window_, kScaledDpi);
  Command(cmAllFiles);
  ASSERT_TRUE(WaitFor([&] { return ListViewCount(EntryList()) == static_cast<int>(SampleFiles().size()); }));
  Sleep(kPaintPause);  // the list paints its new rows before the screen is copied
  // Wine's X11 driver shows a per-monitor aware window at another DPI only in part: the shot shows
  // what it shows; the layout itself is checked above through the window's own rectangles.
  Shot(L"archiver_scaled");
  Command(cmAllFiles);
  CheckForms(kScaledDpi);
  CloseWindowAndExpectExit();
}

}  // namespace
