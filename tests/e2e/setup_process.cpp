// See setup_process.h. Messages that carry text are sent with a timeout, so a hung program fails
// the test instead of hanging it; clicks and keys are posted, because a click may open a modal
// box that would block a sent message until the box is closed.
#include "setup_process.h"

#include <thread>

namespace {

// Upper bound for each cross-process SendMessageTimeoutW. With SMTO_ABORTIFHUNG, a hung target
// also makes the call return early, so a reading helper yields an empty text or a zero count
// instead of blocking the test.
constexpr UINT kSendTimeoutMs = 5000;

// Accumulator handed to EnumWindows through its LPARAM: the process to match, and the windows kept
// so far in enumeration order.
struct TTopLevelSearch {
  DWORD processId;
  std::vector<HWND> windows;
};

// Returns TRUE every time, so EnumWindows visits every top-level window and keeps only those that
// belong to the searched process and are visible at that moment.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<TTopLevelSearch*>(parameter);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId == search.processId && IsWindowVisible(window)) search.windows.push_back(window);
  return TRUE;
}

// State for one EnumChildWindows walk: the predicate, and the first window it accepted (null until
// then).
struct TChildSearch {
  std::function<bool(HWND)> matches;
  HWND found;
};

// Returning FALSE stops EnumChildWindows at the first match, so found holds the earliest matching
// descendant in enumeration order.
BOOL CALLBACK FindMatchingChild(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<TChildSearch*>(parameter);
  if (!search.matches(window)) return TRUE;
  search.found = window;
  return FALSE;
}

// EnumChildWindows also visits grandchildren, so nested controls are found too. The result is null
// when nothing matches or root has no children.
HWND FindDescendant(HWND root, std::function<bool(HWND)> matches) {
  TChildSearch search{std::move(matches), nullptr};
  EnumChildWindows(root, FindMatchingChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Asks for the item's length first, allocates one more character for the terminator, then trims to
// the count the text message returned. If the length request fails, the item reads as empty; if
// the text request fails, copied stays 0 and the item is empty as well.
std::wstring ItemText(HWND control, UINT lengthMessage, UINT textMessage, int index) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(control, lengthMessage, index, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &length)) return {};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(control, textMessage, index, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                      kSendTimeoutMs, &copied);
  text.resize(copied);
  return text;
}

// The count is read once; if that message fails, count stays 0 and the list is empty. Each item is
// read on its own, so one failing item shows as an empty string at its position.
std::vector<std::wstring> Items(HWND control, UINT countMessage, UINT lengthMessage, UINT textMessage) {
  DWORD_PTR count = 0;
  SendMessageTimeoutW(control, countMessage, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &count);
  std::vector<std::wstring> items;
  for (int index = 0; index < static_cast<int>(count); ++index) {
    items.push_back(ItemText(control, lengthMessage, textMessage, index));
  }
  return items;
}

}  // namespace

// The program is passed as the application name and also, quoted, as the first token of the
// command line. For example, C:\a b\setup.exe with /S gives "C:\a b\setup.exe" /S. CreateProcessW
// may write into the command line, so a mutable buffer is passed. On failure info_ is zeroed, so
// the destructor and WaitExit see a null handle and do nothing.
SetupProcess::SetupProcess(const std::wstring& program, const std::wstring& arguments) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &info_)) {
    info_ = {};
  }
}

// A zero-timeout wait tells whether the process still runs. Only then is it terminated with code
// 1, and the destructor waits up to 5 s before closing both handles.
SetupProcess::~SetupProcess() {
  if (info_.hProcess == nullptr) return;
  if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(info_.hProcess, 1);
    WaitForSingleObject(info_.hProcess, 5000);
  }
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

std::vector<HWND> SetupProcess::VisibleTopLevels() const { return VisibleTopLevelsOf(info_.dwProcessId); }

// Each call enumerates the whole desktop anew, so windows shown or hidden since the last call are
// reflected.
std::vector<HWND> VisibleTopLevelsOf(DWORD processId) {
  TTopLevelSearch search{processId, {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.windows;
}

HWND SetupProcess::FindTopLevel(const std::wstring& className, const std::wstring& caption) const {
  for (HWND window : VisibleTopLevels()) {
    if (ClassName(window) == className && (caption.empty() || WindowText(window) == caption)) return window;
  }
  return nullptr;
}

// Polls FindTopLevel with WaitFor's default timeout and interval. found keeps the last result, so
// it is null once the timeout passes.
HWND SetupProcess::WaitTopLevel(const std::wstring& className, const std::wstring& caption) const {
  HWND found = nullptr;
  WaitFor([&] { return (found = FindTopLevel(className, caption)) != nullptr; });
  return found;
}

// Waits up to kWaitTimeout. It returns false when no process was started, when the process still
// runs at the deadline, or when its exit code cannot be read; exitCode is written only in the last
// step.
bool SetupProcess::WaitExit(DWORD& exitCode) const {
  if (info_.hProcess == nullptr) return false;
  if (WaitForSingleObject(info_.hProcess, static_cast<DWORD>(kWaitTimeout.count())) != WAIT_OBJECT_0) return false;
  return GetExitCodeProcess(info_.hProcess, &exitCode) != FALSE;
}

// The condition is tested before the deadline, so it runs at least once even with a zero timeout,
// and it is tested once more after each sleep.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
             std::chrono::milliseconds pollInterval) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(pollInterval);
  }
  return true;
}

// WM_GETTEXT takes the buffer size, terminator included, in wParam. It returns the number of
// characters copied, which trims the string.
std::wstring WindowText(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &length)) return {};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                      kSendTimeoutMs, &copied);
  text.resize(copied);
  return text;
}

// The buffer holds up to 255 characters plus the terminator. If GetClassNameW fails, the buffer
// stays zeroed and the name is empty.
std::wstring ClassName(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

// When identifiers repeat, the first descendant in enumeration order wins.
HWND FindControl(HWND root, int id) {
  return FindDescendant(root, [id](HWND window) { return GetDlgCtrlID(window) == id; });
}

// Class and text must both match exactly, and every candidate costs a cross-process WM_GETTEXT.
HWND FindChild(HWND root, const std::wstring& className, const std::wstring& text) {
  return FindDescendant(root, [&](HWND window) { return ClassName(window) == className && WindowText(window) == text; });
}

std::vector<std::wstring> ListBoxItems(HWND listBox) {
  return Items(listBox, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

std::vector<std::wstring> ComboBoxItems(HWND comboBox) {
  return Items(comboBox, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

// Focus is kept per GUI thread, so it is read from the thread that owns window rather than the
// test's own thread. The result is null when the thread's info cannot be read.
HWND FocusOfThreadOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

void PostClick(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

// lParam follows the key-message layout: repeat count 1 in the low word and the scan code at bit
// 16. The key-up also sets bit 30 (previous state down) and bit 31 (released), which is 3u << 30.
// For example, scan code 0x1C gives 0x001C0001 down and 0xC01C0001 up.
void PostKey(HWND window, UINT virtualKey) {
  const UINT scanCode = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
  PostMessageW(window, WM_KEYDOWN, virtualKey, 1 | (scanCode << 16));
  PostMessageW(window, WM_KEYUP, virtualKey, 1 | (scanCode << 16) | (3u << 30));
}

// Bit 29 is the context code marking Alt as held; with repeat count 1 the value is 0x20000001.
// Only the WM_SYSCHAR is posted, with no key-down or key-up around it.
void PostAltChar(HWND window, wchar_t character) {
  constexpr LPARAM kAltDown = 1 | (1 << 29);
  PostMessageW(window, WM_SYSCHAR, character, kAltDown);
}

// x and y are client coordinates packed by MAKELPARAM. The down message carries MK_LBUTTON, and
// the up message carries no button state.
void PostMouseClick(HWND window, int x, int y) {
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}
