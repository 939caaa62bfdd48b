// Helpers of the installer's Windows tests: scratch folders under the temporary folder, raw
// registry reads through the Win32 API (so the tests check what Windows holds, not what our own
// accessor says), link files read back through IShellLinkA, and a watcher that answers the
// message boxes of the thread under test the way a user would, recording what they said.
#pragma once

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <atomic>
#include <cstdint>
#include <chrono>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "install/setup_choices.h"

namespace install_test {

// Choices held in plain fields, standing for the wizard's controls; defaults as at wizard start.
struct FixedChoices : SetupChoices {
  std::string installPath;                    // edInstallPath
  bool components[3] = {true, true, true};    // cbComponents items 0..2
  bool explorer[2] = {true, true};            // cbExplorerIntegration items 0..1
  int shortcutLocation = kPrograms;           // cbSCPath item index
  bool desktop = false;                       // cbDesktopShortCut

  std::string InstallPath() const override { return installPath; }
  bool ComponentChecked(Component item) const override { return components[item]; }
  bool ExplorerIntegrationChecked(ExplorerItem item) const override { return explorer[item]; }
  int ShortcutLocation() const override { return shortcutLocation; }
  bool DesktopShortcut() const override { return desktop; }
};

// A fresh, uniquely named folder below the temporary folder, deleted with all it holds.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& stem) {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            (stem + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
      SetFileAttributesA(entry.path().string().c_str(), FILE_ATTRIBUTE_NORMAL);
    std::filesystem::remove_all(path_, ignored);
  }
  // The folder with a trailing backslash, in the ANSI code page.
  std::string Path() const { return path_.string() + "\\"; }

 private:
  std::filesystem::path path_;  // the folder
};

// A registry value as Windows holds it: present or not, its type and its text.
struct RawValue {
  bool present = false;  // the value exists
  DWORD type = 0;        // REG_SZ, REG_DWORD, ...
  std::string text;      // its data without the terminator
};

inline RawValue ReadRaw(HKEY root, const std::string& key, const std::string& name) {
  RawValue value;
  HKEY handle = nullptr;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return value;
  char buffer[4096] = {};
  DWORD size = sizeof buffer;
  if (RegQueryValueExA(handle, name.c_str(), nullptr, &value.type, reinterpret_cast<BYTE*>(buffer), &size) ==
      ERROR_SUCCESS) {
    value.present = true;
    value.text.assign(buffer, size);
    while (!value.text.empty() && value.text.back() == '\0') value.text.pop_back();
  }
  RegCloseKey(handle);
  return value;
}

inline bool KeyPresent(HKEY root, const std::string& key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  RegCloseKey(handle);
  return true;
}

inline void WriteRaw(HKEY root, const std::string& key, const std::string& name, const std::string& text) {
  HKEY handle = nullptr;
  RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr);
  RegSetValueExA(handle, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
  RegCloseKey(handle);
}

inline void WriteRawDword(HKEY root, const std::string& key, const std::string& name, DWORD data) {
  HKEY handle = nullptr;
  RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr);
  RegSetValueExA(handle, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
  RegCloseKey(handle);
}

inline void DeleteTree(HKEY root, const std::string& key) { RegDeleteTreeA(root, key.c_str()); }

inline void WriteFileText(const std::string& path, const std::string& text) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

inline bool FilePresent(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// What a link file holds, read back through the shell link object.
struct LinkInfo {
  std::string target;            // the path the link points to
  std::string description;       // its description
  std::string arguments;         // command-line arguments
  std::string workingDirectory;  // the folder it starts in
  WORD hotKey = 0xFFFF;          // its hot key
  int showCommand = -1;          // SW_...
};

// The show command as the link file stores it (the header field at offset 0x3C). Wine's link
// object reports only the three states the link format defines for readers (normal, maximised,
// minimised), so the stored value is read from the file itself.
inline int StoredShowCommand(const std::string& linkPath) {
  HANDLE file = CreateFileA(linkPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  int32_t value = -1;
  DWORD read = 0;
  if (SetFilePointer(file, 0x3C, nullptr, FILE_BEGIN) != 0x3C || !ReadFile(file, &value, 4, &read, nullptr) ||
      read != 4)
    value = -1;
  CloseHandle(file);
  return value;
}

inline std::optional<LinkInfo> ReadLink(const std::string& linkPath) {
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link))))
    return std::nullopt;
  std::optional<LinkInfo> result;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t wide[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, wide, MAX_PATH);
    if (SUCCEEDED(file->Load(wide, STGM_READ))) {
      LinkInfo info;
      char buffer[MAX_PATH + 1] = {};
      link->GetPath(buffer, sizeof buffer, nullptr, SLGP_RAWPATH);
      info.target = buffer;
      buffer[0] = '\0';
      link->GetDescription(buffer, sizeof buffer);
      info.description = buffer;
      buffer[0] = '\0';
      link->GetArguments(buffer, sizeof buffer);
      info.arguments = buffer;
      buffer[0] = '\0';
      link->GetWorkingDirectory(buffer, sizeof buffer);
      info.workingDirectory = buffer;
      link->GetHotkey(&info.hotKey);
      info.showCommand = StoredShowCommand(linkPath);
      result = info;
    }
    file->Release();
  }
  link->Release();
  return result;
}

// One message box as the watcher saw it.
struct SeenBox {
  std::string caption;  // the box's title
  std::string text;     // its message
  bool hasYesNo = false;  // it offered Yes and No
  int answer = 0;       // the button the watcher pressed
};

// Answers the message boxes that the given thread shows (thread 0: any top-level message box
// of any process with the setup's caption), pressing the queued answers in order (IDOK when the
// queue is empty), and records each box. Runs until destroyed.
class MessageBoxWatcher {
 public:
  explicit MessageBoxWatcher(std::deque<int> answers, DWORD threadId = GetCurrentThreadId())
      : answers_(std::move(answers)), threadId_(threadId), worker_([this] { Run(); }) {}
  MessageBoxWatcher(const MessageBoxWatcher&) = delete;
  MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;
  ~MessageBoxWatcher() {
    stop_ = true;
    worker_.join();
  }

  std::vector<SeenBox> Boxes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const SeenBox& box : Boxes()) texts.push_back(box.text);
    return texts;
  }

 private:
  static BOOL CALLBACK FindBox(HWND window, LPARAM found) {
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) == "#32770" && IsWindowVisible(window)) {
      *reinterpret_cast<HWND*>(found) = window;
      return FALSE;
    }
    return TRUE;
  }

  static std::string TextOf(HWND window) {
    char buffer[1024] = {};
    SendMessageA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }

  void Run() {
    while (!stop_) {
      HWND box = nullptr;
      if (threadId_ != 0) {
        EnumThreadWindows(threadId_, FindBox, reinterpret_cast<LPARAM>(&box));
      } else {
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
        if (box != nullptr && TextOf(box) != "Мастер установки Vellamix") box = nullptr;
      }
      if (box != nullptr && GetDlgItem(box, 0xFFFF) != nullptr) {
        SeenBox seen;
        seen.caption = TextOf(box);
        seen.text = TextOf(GetDlgItem(box, 0xFFFF));
        seen.hasYesNo = GetDlgItem(box, IDYES) != nullptr && GetDlgItem(box, IDNO) != nullptr;
        {
          std::lock_guard<std::mutex> lock(mutex_);
          if (!answers_.empty()) {
            seen.answer = answers_.front();
            answers_.pop_front();
          } else {
            seen.answer = IDOK;
          }
          boxes_.push_back(seen);
        }
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(seen.answer, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, seen.answer)));
        while (!stop_ && IsWindow(box)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  std::mutex mutex_;          // guards answers_ and boxes_
  std::deque<int> answers_;   // buttons still to press, in order
  std::vector<SeenBox> boxes_;  // every box answered, in order
  DWORD threadId_;            // the thread whose boxes are answered
  std::atomic<bool> stop_{false};  // set to end the watcher
  std::thread worker_;        // the watching thread
};

}  // namespace install_test
