// TNotebook: a stack of pages of which exactly one, the current page, is visible. Each page is a
// container for controls and carries its name as its window text (never shown). Changing the
// current page fires OnPageChanged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/form.h"
#include "vcl/win_control.h"

namespace vcl {

// One page of a notebook.
class TPage : public TWinControl {
 public:
  TPage(TWinControl& notebook, const std::string& caption, bool visible);
};

struct TNotebookProps {
  int Id = 0;
  TBounds Bounds;
  int TabOrder = kNoTabOrder;
  std::vector<const char*> Pages;  // page names, in page order
  int PageIndex = 0;               // the page shown at creation
};

class TNotebook : public TWinControl {
 public:
  TNotebook(TWinControl& parent, const TNotebookProps& props);

  TControlEvent OnPageChanged;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TPage& Pages(int index) { return *pages_.at(static_cast<size_t>(index)); }
  int PageIndex() const { return pageIndex_; }
  // Shows page index; when that changes the current page, fires OnPageChanged.
  void SetPageIndex(int index);

 private:
  std::vector<std::unique_ptr<TPage>> pages_;  // the pages, in page order
  int pageIndex_;                              // the current page
};

}  // namespace vcl
