// See wide_arguments.h.
#include "product/vellamix/window/wide_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include "win/ansi_path.h"

using namespace win;

namespace window {

namespace {

// The argument list CommandLineToArgvW makes, freed with LocalFree.
class TArgumentList {
 public:
  TArgumentList() : items_(CommandLineToArgvW(GetCommandLineW(), &count_)) {}
  ~TArgumentList() {
    if (items_ != nullptr) LocalFree(items_);
  }
  TArgumentList(const TArgumentList&) = delete;
  TArgumentList& operator=(const TArgumentList&) = delete;

  int Count() const { return items_ != nullptr ? count_ : 0; }
  const wchar_t* operator[](int index) const { return items_[index]; }

 private:
  int count_ = 0;              // how many
  wchar_t** items_ = nullptr;  // the arguments, the program's name first
};

// The argument as near as the code page comes: '?' for what it has not.
std::string Nearest(const std::wstring& text) {
  std::string out(text.size() * 2 + 1, '\0');
  out.resize(static_cast<size_t>(WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                                     out.data(), static_cast<int>(out.size()), "?", nullptr)));
  return out;
}

}  // namespace

std::vector<std::string> WideArguments() {
  const TArgumentList list;
  std::vector<std::string> arguments;
  for (int i = 1; i < list.Count(); ++i) {
    const std::string path = AnsiPath(list[i]);
    arguments.push_back(path.empty() ? Nearest(list[i]) : path);
  }
  return arguments;
}

bool UnusableName(const std::string& path) { return path.find('?') != std::string::npos; }

std::string UnusableNameText(const std::string& path) {
  return "Файл «" + path +
         "» не открыть: в его имени есть знаки вне кодировки Windows-1251, а короткого имени у него нет.";
}

}  // namespace window
