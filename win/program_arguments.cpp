// See program_arguments.h.
#include "win/program_arguments.h"

#include <windows.h>
#include <shellapi.h>

namespace win {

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

std::vector<std::wstring> ProgramArguments() {
  const TWideWords words;
  std::vector<std::wstring> arguments;
  for (int i = 1; i < words.Count(); ++i) arguments.emplace_back(words[i]);
  return arguments;
}

}  // namespace win
