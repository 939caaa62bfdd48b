// The progress window as laid out: the message above the bar, both the form's width less a margin.
#include "setup/progress_form.h"

#include "facts/product_facts.h"
#include "install/install_driver.h"

using namespace install;
using namespace vcl;

namespace setup {

namespace {

constexpr int kWidth = 360;
constexpr int kMargin = 12;

}  // namespace

TProgressForm::TProgressForm(const std::string& message, bool showBar)
    : TForm("TProgressForm", {.ClientWidth = kWidth, .ClientHeight = 70, .Caption = kSetupCaption}),
      laMessage(*this, {.Bounds = {kMargin, 14, kWidth - 2 * kMargin, 16}, .Caption = message.c_str()}),
      PB(*this, {.Bounds = {kMargin, 40, kWidth - 2 * kMargin, 16}, .Max = kProgressRange, .Visible = showBar}) {}

void TProgressForm::ShowNow() {
  DoCreate();
  Show();
  Update();
}

void TProgressForm::SetPosition(int position) {
  PB.SetPosition(position);
  Update();
}

}  // namespace setup
