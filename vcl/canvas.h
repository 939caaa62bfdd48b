// TCanvas: drawing on a device context lent for one owner-draw call. It keeps the brush colour
// (used for filling, behind text and for transparent copies) and draws text with the font that
// is selected into the context.
#pragma once

#include <windows.h>

#include <string>

namespace vcl {

class TCanvas {
 public:
  // Text is drawn in fontColor on brushColor.
  TCanvas(HDC dc, COLORREF brushColor, COLORREF fontColor);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  ~TCanvas();

  HDC Handle() const { return dc_; }
  COLORREF BrushColor() const { return brushColor_; }

  void FillRect(const RECT& rect);
  void TextOut(int x, int y, const std::string& text);
  // Copies the source area of the bitmap to dest, drawing every pixel of the transparent colour
  // in the brush colour instead.
  void BrushCopy(const RECT& dest, HBITMAP bitmap, const RECT& source, COLORREF transparentColor);

 private:
  HDC dc_;                // the lent context
  COLORREF brushColor_;   // fill and text background
  int savedState_;        // the context's state before the canvas changed it
};

}  // namespace vcl
