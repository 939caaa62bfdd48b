// The program's arguments on Windows: GetCommandLineW split by CommandLineToArgvW (the C runtime's
// rules for quotes and backslashes), each word in UTF-8. The ANSI argv is not used: it holds '?'
// for every character outside the code page.
#include <windows.h>
#include <shellapi.h>

#include "product/cli/program_arguments.h"
#include "win/wide_text.h"

namespace cli {

namespace {

// The word list CommandLineToArgvW makes, freed with LocalFree.
class TWideWords {
 public:
  TWideWords() : words_(CommandLineToArgvW(GetCommandLineW(), &count_)) {}
  ~TWideWords() {
    if (words_ != nullptr) LocalFree(words_);
  }
  TWideWords(const TWideWords&) = delete;
  TWideWords& operator=(const TWideWords&) = delete;

  int Count() const { return words_ != nullptr ? count_ : 0; }
  const wchar_t* operator[](int index) const { return words_[index]; }

 private:
  int count_ = 0;              // how many words
  wchar_t** words_ = nullptr;  // the words, the program's name first
};

}  // namespace

std::vector<std::string> ProgramArguments(int, char**) {
  const TWideWords words;
  std::vector<std::string> arguments;
  for (int i = 1; i < words.Count(); ++i) arguments.push_back(win::WideToUtf8(words[i]));
  return arguments;
}

}  // namespace cli
