// See wide_arguments.h.
#include "product/vellamix/window/wide_arguments.h"

#include <windows.h>

#include "win/ansi_path.h"
#include "win/program_arguments.h"

using namespace win;

namespace window {

namespace {

// The argument as near as the code page comes: '?' for what it has not.
std::string Nearest(const std::wstring& text) {
  std::string out(text.size() * 2 + 1, '\0');
  out.resize(static_cast<size_t>(WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                                     out.data(), static_cast<int>(out.size()), "?", nullptr)));
  return out;
}

}  // namespace

std::vector<std::string> WideArguments() {
  std::vector<std::string> arguments;
  for (const std::wstring& word : ProgramArguments()) {
    const std::string path = AnsiPath(word);
    arguments.push_back(path.empty() ? Nearest(word) : path);
  }
  return arguments;
}

bool UnusableName(const std::string& path) { return path.find('?') != std::string::npos; }

std::string UnusableNameText(const std::string& path) {
  return "Файл «" + path +
         "» не открыть: в его имени есть знаки вне кодировки Windows-1251, а короткого имени у него нет.";
}

}  // namespace window
