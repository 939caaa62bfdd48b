// ScratchFolder: a fresh folder for one test below the temporary folder, deleted with all it holds
// (read-only and hidden files included) when the test ends.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace win_test {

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

}  // namespace win_test
