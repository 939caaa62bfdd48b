// MessageBoxWatcher: answers the message boxes a program under test shows, the way a user would,
// from a thread of its own, and records what each box said.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace win_test {

// One message box as the watcher saw it.
struct SeenBox {
  std::string caption;  // the box's title
  std::string text;     // its message
  bool hasYesNo = false;  // it offered Yes and No
  int answer = 0;       // the button the watcher pressed
};

// Answers the message boxes that the given thread shows (thread 0: any top-level message box
// of any process with the caption given, the setup's unless told otherwise), pressing the queued
// answers in order (IDOK when the queue is empty), and records each box. Runs until destroyed.
class MessageBoxWatcher {
 public:
  explicit MessageBoxWatcher(std::deque<int> answers, DWORD threadId = GetCurrentThreadId(),
                             std::string caption = "Мастер установки Vellamix")
      : answers_(std::move(answers)), threadId_(threadId), caption_(std::move(caption)), worker_([this] { Run(); }) {}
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
        if (box != nullptr && TextOf(box) != caption_) box = nullptr;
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
  std::string caption_;       // with thread 0: the caption of the boxes answered
  std::atomic<bool> stop_{false};  // set to end the watcher
  std::thread worker_;        // the watching thread
};

}  // namespace win_test
