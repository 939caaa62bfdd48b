// The wizard's button table, page by page, as the user sees the button row.
#include <gtest/gtest.h>

#include "vcl/form.h"
#include "wizard/page_buttons.h"

namespace {

// One expected state of the button row for a page: whether Back, Next and the question button
// show, Next's caption and modal result (nullopt where page 0 leaves them unset), and Cancel's
// caption.
struct Row {
  int page;
  bool back;
  bool next;
  bool question;
  std::optional<std::string> nextCaption;
  std::optional<int> nextModalResult;
  const char* cancelCaption;
};

// Covers pages 0 to 5. Only page 5 gives Next a modal result other than mrNone (mrOk). Page 2
// shows the question and relabels Next and Cancel as Да and Нет.
TEST(PageButtons, FollowTheTableOfEachPage) {
  const Row rows[] = {
      {0, false, false, false, std::nullopt, std::nullopt, "В&ыход"},
      {1, false, true, false, "Далее >", mrNone, "Отмена"},
      {2, false, true, true, "Да", mrNone, "Нет"},
      {3, true, true, false, "Далее >", mrNone, "Отмена"},
      {4, true, true, false, "Далее >", mrNone, "Отмена"},
      {5, true, true, false, "Готово", mrOk, "Отмена"},
  };
  for (const Row& row : rows) {
    // Each expectation carries the page number, so a failure names the row that differs.
    const TPageButtons buttons = PageButtons(row.page);
    EXPECT_EQ(buttons.BackVisible, row.back) << "page " << row.page;
    EXPECT_EQ(buttons.NextVisible, row.next) << "page " << row.page;
    EXPECT_EQ(buttons.QuestionVisible, row.question) << "page " << row.page;
    EXPECT_EQ(buttons.NextCaption, row.nextCaption) << "page " << row.page;
    EXPECT_EQ(buttons.NextModalResult, row.nextModalResult) << "page " << row.page;
    EXPECT_EQ(buttons.CancelCaption, row.cancelCaption) << "page " << row.page;
  }
}

}  // namespace
