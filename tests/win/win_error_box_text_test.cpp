// The error-box text rule: a full stop is appended only when the message's last character sorts
// after "." as an unsigned byte.
#include "win/error_box_text.h"

#include <gtest/gtest.h>

using namespace win;

namespace {

TEST(ErrorBoxText, AppendsAFullStopOnlyAfterACharacterThatSortsAfterIt) {
  struct Case {
    const char* message;
    const char* shown;
  };
  const Case cases[] = {
      {"Failed to Load Stream", "Failed to Load Stream."},
      {"Файл не найден", "Файл не найден."},  // Cyrillic letters sort after "." as bytes
      {"Неверная контрольная сумма. Возможно данные повреждены.", "Неверная контрольная сумма. Возможно данные повреждены."},
      {"Stop!", "Stop!"},
      {"Invalid data type for 'EXE'", "Invalid data type for 'EXE'"},  // "'" sorts before "."
      {"Disk (C:)", "Disk (C:)"},
      {"Path C:/", "Path C:/."},  // "/" sorts just after "."
      {"Version 1.0", "Version 1.0."},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
}

}  // namespace
