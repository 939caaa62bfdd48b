// TListBox: a list of text items. Owner-drawn lists ask OnMeasureItem for the height of each
// item (individual heights) and OnDrawItem to draw it; before the handler runs the canvas brush
// and font colours are those of the item's state (the highlight colours when it is selected),
// and the focus rectangle is drawn after it. Without a draw handler an item's text is written
// at (left + 2, top).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vcl/canvas.h"
#include "vcl/win_control.h"

namespace vcl {

enum class TListBoxStyle {
  lbOwnerDrawFixed,     // every item ItemHeight pixels high
  lbOwnerDrawVariable,  // each item as high as OnMeasureItem answers
};

struct TListBoxProps {
  int Id = 0;
  TBounds Bounds;
  int TabOrder = kNoTabOrder;
  TListBoxStyle Style = TListBoxStyle::lbOwnerDrawFixed;
  int ItemHeight = 13;  // item height of a fixed list, and the default answer of a variable one
  std::vector<const char*> Items;  // the items at creation
};

// Draws item index within rect; state holds the ODS_ flags of the item.
using TDrawItemEvent = std::function<void(int index, TCanvas& canvas, const RECT& rect, UINT state)>;
// Sets height to the height of item index.
using TMeasureItemEvent = std::function<void(int index, int& height)>;

class TListBox : public TWinControl {
 public:
  TListBox(TWinControl& parent, const TListBoxProps& props);

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

  int Count() const;
  std::string Items(int index) const;
  int Add(const std::string& text);
  void Clear();
  // The selected (focused) item, or -1.
  int ItemIndex() const;
  void SetItemIndex(int index);

  void Loaded() override;
  RECT ItemRect(int index) const;

  void DrawItem(const DRAWITEMSTRUCT& item) override;
  void MeasureItem(MEASUREITEMSTRUCT& item) override;

 protected:
  // Draws the item in rect: the draw handler, or the text at (left + 2, top).
  virtual void DrawItemContent(int index, TCanvas& canvas, const RECT& rect, UINT state);

 private:
  int itemHeight_;                        // see TListBoxProps::ItemHeight
  std::vector<const char*> designItems_;  // items added by Loaded
};

}  // namespace vcl
