// See number_format.h. The separator is the first character of the locale's thousands
// separator; a locale without one groups nothing.
#include "wizard/number_format.h"

#include <windows.h>

namespace wizard {

namespace {

constexpr int kGroupSize = 3;

std::string ThousandSeparator() {
  char separator[8] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, sizeof separator) <= 1) return {};
  return std::string(1, separator[0]);
}

}  // namespace

std::string FormatByteCount(int64_t value) {
  if (value == 0) return {};
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  const std::string separator = ThousandSeparator();
  std::string text = value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % kGroupSize == 0) text += separator;
    text += digits[i];
  }
  return text;
}

std::string NeedSizeCaption(int64_t neededBytes) {
  return "Для установки всех компонентов необходимо " + FormatByteCount(neededBytes) +
         " байт свободного пространства.";
}

}  // namespace wizard
