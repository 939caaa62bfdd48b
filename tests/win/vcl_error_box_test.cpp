// The standard error box: an error leaving an event handler or a form's creation handler is shown
// in a real message box captioned with the application title, its text by the error-box text rule
// (win_error_box_text_test.cpp), while the program goes on.
#include <windows.h>

#include <gtest/gtest.h>

#include "rtl/exception.h"
#include "tests/support/win/message_box_watcher.h"
#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/form.h"

using namespace vcl;
using namespace rtl;

namespace {

class StandardErrorBox : public ::testing::Test {
 protected:
  void SetUp() override { Application.SetTitle("Заголовок ошибки"); }
  void TearDown() override { Application.SetTitle("Мастер установки Vellamix"); }
};

TEST_F(StandardErrorBox, ShowsTheMessageOfAnErrorLeavingAClickHandlerAndTheProgramGoesOn) {
  TForm form("TVclErrorForm", {.ClientWidth = 200, .ClientHeight = 80, .Caption = "Форма"});
  TButton button(form, {.Bounds = {10, 10, 80, 23}, .Caption = "Пуск", .TabOrder = 0});
  int clicks = 0;
  button.OnClick = [&] {
    ++clicks;
    throw Exception("Не удалось создать файл");
  };
  form.DoCreate();
  form.Show();

  win_test::MessageBoxWatcher watcher({IDOK});
  SendMessageA(button.Handle(), BM_CLICK, 0, 0);
  SendMessageA(button.Handle(), BM_CLICK, 0, 0);

  const auto boxes = watcher.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(boxes[0].caption, "Заголовок ошибки");
  EXPECT_EQ(boxes[0].text, "Не удалось создать файл.");
  EXPECT_FALSE(boxes[0].hasYesNo);
  EXPECT_TRUE(IsWindow(form.Handle()));
}

TEST_F(StandardErrorBox, ShowsAnErrorOfTheCreationHandlerAndTheFormIsStillMade) {
  TForm form("TVclErrorForm", {.ClientWidth = 200, .ClientHeight = 80, .Caption = "Форма"});
  bool laterStep = false;
  form.OnCreate = [&] {
    throw Exception("Can't recognize compressed file header");
    laterStep = true;
  };
  win_test::MessageBoxWatcher watcher({IDOK});
  form.DoCreate();
  ASSERT_EQ(watcher.Texts(), std::vector<std::string>{"Can't recognize compressed file header."});
  EXPECT_FALSE(laterStep);
  form.Show();
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
}

}  // namespace
