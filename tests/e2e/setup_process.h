// SetupProcess: the setup program under test, started by the end-to-end driver. It finds the
// setup's windows in the window tree (windows belong to processes, so only the setup's own are
// seen), reads their texts with WM_GETTEXT (the only way to read another process's control
// texts), and waits for states with a timeout, since a program's windows appear and change a
// moment after the action that causes them.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// How long a wait for a window or a state may take before the test fails.
inline constexpr std::chrono::milliseconds kWaitTimeout{20000};

class SetupProcess {
 public:
  // Starts the program (a Windows path) with the arguments given (none by default).
  explicit SetupProcess(const std::wstring& program, const std::wstring& arguments = L"");
  SetupProcess(const SetupProcess&) = delete;
  SetupProcess& operator=(const SetupProcess&) = delete;
  // Kills the program if it still runs.
  ~SetupProcess();

  DWORD ProcessId() const { return info_.dwProcessId; }
  HANDLE MainThread() const { return info_.hThread; }

  // A visible top-level window of the program with that window class (and caption, if given);
  // null when there is none now.
  HWND FindTopLevel(const std::wstring& className, const std::wstring& caption = L"") const;
  // Waits for such a window; null after the timeout.
  HWND WaitTopLevel(const std::wstring& className, const std::wstring& caption = L"") const;
  // Waits until the program has ended; false after the timeout. Gives its exit code.
  bool WaitExit(DWORD& exitCode) const;
  // True when the program has no visible top-level window besides the one given.
  std::vector<HWND> VisibleTopLevels() const;

 private:
  PROCESS_INFORMATION info_{};  // the started process and its main thread
};

// The visible top-level windows of the process.
std::vector<HWND> VisibleTopLevelsOf(DWORD processId);

// Waits until condition holds, testing it every pollInterval; false after the timeout.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kWaitTimeout,
             std::chrono::milliseconds pollInterval = std::chrono::milliseconds(50));

// The window's text, read across processes.
std::wstring WindowText(HWND window);
std::wstring ClassName(HWND window);
// The descendant of root with that control identifier; null when there is none.
HWND FindControl(HWND root, int id);
// The descendant of root with that window class and text; null when there is none.
HWND FindChild(HWND root, const std::wstring& className, const std::wstring& text);
// Items of another process's list box or combo box.
std::vector<std::wstring> ListBoxItems(HWND listBox);
std::vector<std::wstring> ComboBoxItems(HWND comboBox);
// The window that has the keyboard focus in the thread that owns window.
HWND FocusOfThreadOf(HWND window);

// Presses a button as a click would, through the program's message loop.
void PostClick(HWND button);
// Sends a key press (down and up) to the window, through the program's message loop.
void PostKey(HWND window, UINT virtualKey);
// Sends Alt with a character (an access key) to the window.
void PostAltChar(HWND window, wchar_t character);
// Presses and releases the left mouse button at a point of the window's client area.
void PostMouseClick(HWND window, int x, int y);
