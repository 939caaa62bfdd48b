// See setup_scenario.h.
#include "tests/e2e/setup_scenario.h"

#include <algorithm>
#include <cstdlib>

#include "archive/win/open_archive_resource.h"
#include "tests/support/win/read_back.h"
#include "tests/e2e/screenshot.h"
#include "tests/support/win/ansi_text.h"

using namespace archive;
using namespace win;
using namespace rtl;

namespace {

// The notebook's pages by their names, in page order.
constexpr const wchar_t* kPageNames[] = {L"Page 0 - Add/Remove", L"Page 1 - Welcome",    L"Page 2 - EULA",
                                         L"Page 3 - Location",   L"Page 4 - Components", L"Page 5 - Shortcuts"};
// Must equal the number of entries in kPageNames, since CurrentPage walks pages 0 to kPageCount -
// 1.
constexpr int kPageCount = 6;

// An unset variable reads as empty. SetUp treats that as a missing program, and Shot treats it as
// no screenshot folder.
std::wstring Environment(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  return value != nullptr ? value : L"";
}

}  // namespace

// Expects a leading quoted program; the arguments start two characters past the closing quote,
// skipping the quote and one space. For example, "C:\V\v.exe" /x gives C:\V\v.exe and /x. std::min
// keeps substr's start inside the string when nothing follows the quote.
void ExpectArchiveWindowUntilClosed(const std::string& commandLine, const std::wstring& caption) {
  ASSERT_EQ(commandLine.substr(0, 1), "\"") << commandLine;
  const size_t programEnd = commandLine.find('"', 1);
  ASSERT_NE(programEnd, std::string::npos) << commandLine;
  SetupProcess archiver(win_test::Wide(commandLine.substr(1, programEnd - 1)),
                        win_test::Wide(commandLine.substr(std::min(programEnd + 2, commandLine.size()))));
  HWND window = archiver.WaitTopLevel(L"TArchiveForm");
  ASSERT_NE(window, nullptr) << "no archiver window for " << commandLine;
  EXPECT_TRUE(WaitFor([&] { return WindowText(window) == caption; })) << commandLine;
  // Posted rather than sent, so the test does not block while the window handles its close; the
  // exit is then awaited with kWaitTimeout.
  PostMessageW(window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(archiver.WaitExit(exitCode)) << "the archiver did not end";
  EXPECT_EQ(exitCode, 0u);
}

void SetupScenario::SetUp() {
  setupPath_ = Environment(L"VELLAMIX_SETUP_EXE");
  shots_ = Environment(L"VELLAMIX_SCREENSHOTS");
  ASSERT_FALSE(setupPath_.empty()) << "VELLAMIX_SETUP_EXE names setup.exe";
}

void SetupScenario::Start() {
  setup_ = std::make_unique<SetupProcess>(setupPath_);
  wizard_ = setup_->WaitTopLevel(L"TMainForm");
  ASSERT_NE(wizard_, nullptr) << "the wizard did not appear";
}

// Pages are found by class and caption, and page must be 0 to 5 to index kPageNames.
HWND SetupScenario::Page(int page) const { return FindChild(wizard_, L"TPage", kPageNames[page]); }

// When a page is not found, Page returns null and IsWindowVisible is false for it, so the result
// is -1 only when no page is shown.
int SetupScenario::CurrentPage() const {
  for (int page = 0; page < kPageCount; ++page) {
    if (IsWindowVisible(Page(page))) return page;
  }
  return -1;
}

bool SetupScenario::WaitPage(int page) const {
  return WaitFor([&] { return CurrentPage() == page; });
}

void SetupScenario::Shot(const std::wstring& name) const {
  if (!shots_.empty()) SaveScreenshot(shots_ + L"\\" + name + L".bmp");
}

// #32770 is the dialog class that message boxes use; a box with any other caption is not matched.
HWND SetupScenario::WaitBox() const { return setup_->WaitTopLevel(L"#32770", kSetupTitle); }

// Only the box's direct children are walked. On equal lengths the earlier static is kept.
std::wstring SetupScenario::BoxText(HWND box) {
  std::wstring longest;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassName(child) != L"Static") continue;
    std::wstring text = WindowText(child);
    if (text.size() > longest.size()) longest = text;
  }
  return longest;
}

// Checking the button first makes a missing one fail with its identifier instead of posting a
// click to a null window; the wait then lasts until the box handle is no longer a window.
void SetupScenario::Answer(HWND box, int button) {
  ASSERT_NE(GetDlgItem(box, button), nullptr) << "the box has no button " << button;
  PostClick(GetDlgItem(box, button));
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); })) << "the box stayed open";
}

void SetupScenario::ExpectExitsNormally() const {
  DWORD exitCode = 1;
  ASSERT_TRUE(setup_->WaitExit(exitCode)) << "setup.exe did not end";
  EXPECT_EQ(exitCode, 0u);
}

// The parent folder is created first because CreateDirectoryA makes one level only; errors for
// folders that already exist are ignored. Share mode 0 refuses every other open while the returned
// handle lives. The handle is invalid if opening fails.
TFileHandle SetupScenario::HoldArchiverInDefaultFolder() {
  CreateDirectoryA("C:\\Program Files\\Orrindale", nullptr);
  CreateDirectoryA(kDefaultFolder.c_str(), nullptr);
  const std::string path = kDefaultFolder + "Vellamix.exe";
  win_test::WriteFileText(path, "running");
  return TFileHandle(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
}

std::unique_ptr<TStream> SetupScenario::OpenSetupPackage() const {
  return OpenArchiveResource("PACKAGE", SetupPathAnsi());
}

// Converts with the ANSI code page so the result compares with the ANSI paths read back from the
// registry and opens through OpenArchiveResource. The buffer limits it to MAX_PATH bytes.
std::string SetupScenario::SetupPathAnsi() const {
  char path[MAX_PATH] = {};
  WideCharToMultiByte(CP_ACP, 0, setupPath_.c_str(), -1, path, MAX_PATH, nullptr, nullptr);
  return path;
}
