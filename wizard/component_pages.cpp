// Pages 4 and 5, components and shortcuts: the component list draws each item with its own icon
// (image index = item index) left of its text; everything else on the two pages is the controls'
// ordinary behaviour.
#include "wizard/main_form.h"

using namespace vcl;

namespace wizard {

namespace {

constexpr int kComponentItemHeight = 18;
constexpr int kIconLeft = 1;
constexpr int kIconTop = 1;
constexpr int kTextLeft = 20;
constexpr int kTextTop = 2;

}  // namespace

void TMainForm::cbComponentsMeasureItem(int index, int& height) { height = kComponentItemHeight; }

void TMainForm::cbComponentsDrawItem(int index, TCanvas& canvas, const RECT& rect, UINT state) {
  canvas.FillRect(rect);
  ilSetup.Draw(canvas, rect.left + kIconLeft, rect.top + kIconTop, index);
  canvas.TextOut(rect.left + kTextLeft, rect.top + kTextTop, cbComponents.Items(index));
}

}  // namespace wizard
