// The start-up notice as the setup puts it on screen before the wizard: shown and painted at
// once; and when its clip cannot be opened, the standard error box says so and the setup goes on
// without the notice instead of ending.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/win/message_box_watcher.h"
#include "vcl/application.h"
#include "wizard/startup_form.h"

using namespace vcl;
using namespace wizard;

namespace {

TEST(StartUpNotice, IsShownWithItsClipPlaying) {
  win_test::MessageBoxWatcher watcher({});
  ShowStartUpNotice();
  ASSERT_NE(StartUpForm, nullptr);
  EXPECT_TRUE(IsWindowVisible(StartUpForm->Handle()));
  EXPECT_TRUE(StartUpForm->Animate1.Active());
  Application.FreeForm(*StartUpForm);
  StartUpForm = nullptr;
  EXPECT_TRUE(watcher.Texts().empty());
}

TEST(StartUpNotice, AClipThatCannotBeOpenedShowsTheErrorBoxAndTheSetupGoesOnWithoutTheNotice) {
  TStartUpFormLayout layout = kStartUpFormLayout;
  layout.Animate1.ResourceName = MAKEINTRESOURCEA(4321);
  win_test::MessageBoxWatcher watcher({IDOK});
  ShowStartUpNotice(layout);
  const auto boxes = watcher.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Cannot open AVI #4321.");
  EXPECT_EQ(boxes[0].caption, Application.Title());
  EXPECT_EQ(StartUpForm, nullptr);
}

}  // namespace
