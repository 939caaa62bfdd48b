// See canvas.h. The transparent copy first fills the destination with the brush and then lays
// the bitmap over it with its transparent colour left out.
#include "vcl/canvas.h"

#include "vcl/application_text.h"
#include "win/unique_handle.h"

namespace vcl {

using namespace win;

TCanvas::TCanvas(HDC dc, COLORREF brushColor, COLORREF fontColor)
    : dc_(dc), brushColor_(brushColor), savedState_(SaveDC(dc)) {
  SetTextColor(dc_, fontColor);
  SetBkColor(dc_, brushColor_);
  SetBkMode(dc_, OPAQUE);
}

TCanvas::~TCanvas() { RestoreDC(dc_, savedState_); }

void TCanvas::FillRect(const RECT& rect) {
  TBrushHandle brush(CreateSolidBrush(brushColor_));
  ::FillRect(dc_, &rect, brush.Get());
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  const std::wstring wide = TextToWide(text);
  ::TextOutW(dc_, x, y, wide.data(), static_cast<int>(wide.size()));
}

void TCanvas::BrushCopy(const RECT& dest, HBITMAP bitmap, const RECT& source, COLORREF transparentColor) {
  FillRect(dest);
  TMemoryDcHandle memory(CreateCompatibleDC(dc_));
  HGDIOBJ old = SelectObject(memory.Get(), bitmap);
  TransparentBlt(dc_, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, memory.Get(),
                 source.left, source.top, source.right - source.left, source.bottom - source.top, transparentColor);
  SelectObject(memory.Get(), old);
}

}  // namespace vcl
