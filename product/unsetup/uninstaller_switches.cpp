// See uninstaller_switches.h. Switch names are compared without regard to case; the handle after
// /removal is a decimal number.
#include "product/unsetup/uninstaller_switches.h"

#include <cwctype>

#include "win/command_line.h"

namespace unsetup {

using namespace win;

namespace {

bool SameSwitch(const std::wstring& word, const char* name) {
  if (word.size() != std::char_traits<char>::length(name)) return false;
  for (size_t at = 0; at < word.size(); ++at)
    if (std::towupper(word[at]) != std::towupper(static_cast<wchar_t>(name[at]))) return false;
  return true;
}

// The decimal number of the word; none when it is not one.
std::optional<uintptr_t> Number(const std::wstring& word) {
  if (word.empty() || word.size() > 20) return std::nullopt;
  unsigned long long value = 0;
  for (wchar_t c : word) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - L'0');
  }
  return static_cast<uintptr_t>(value);
}

}  // namespace

TUninstallerSwitches ParseUninstallerSwitches(const std::vector<std::wstring>& arguments) {
  TUninstallerSwitches switches;
  for (size_t at = 0; at < arguments.size(); ++at) {
    const std::wstring& word = arguments[at];
    if (SameSwitch(word, kQuietSwitch) && !switches.Quiet) {
      switches.Quiet = true;
    } else if (SameSwitch(word, kRemovalSwitch) && !switches.Original && at + 1 < arguments.size() &&
               Number(arguments[at + 1])) {
      switches.Original = reinterpret_cast<HANDLE>(*Number(arguments[++at]));
    } else if (switches.Refusal.empty()) {
      switches.Refusal = "Unknown switch: " + ToAnsiShown(word) + " (the uninstaller takes /S only)";
    }
  }
  return switches;
}

}  // namespace unsetup
