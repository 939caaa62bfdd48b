// See count_text.h.
#include "product/vellamix/window/count_text.h"

#include "product/vellamix/window/entry_columns.h"

namespace window {

std::string CountText(int64_t count, const char* one, const char* few, const char* many) {
  // The sign is dropped so a negative count takes the same noun; 112 gives lastTwo 12 and last 2.
  const int64_t lastTwo = (count < 0 ? -count : count) % 100;
  const int64_t last = lastTwo % 10;
  const char* noun = many;
  // 11 to 14 always take many: 112 gives файлов, while 122 gives файла and 121 файл.
  if (lastTwo < 11 || lastTwo > 14) {
    if (last == 1) noun = one;
    else if (last >= 2 && last <= 4) noun = few;
  }
  return GroupedNumber(count) + " " + noun;
}

std::string FileCount(int64_t count) { return CountText(count, "файл", "файла", "файлов"); }

}  // namespace window
