// The pixels of a window at its monitor's scaling. Layouts are written for 96 dots per inch; a
// form reads them through its TDpiScale, which turns design pixels into the pixels of the DPI the
// system gives the form's window (the monitor's for a per-monitor aware program, 96 for a program
// that declares no awareness, whose windows the system scales as pictures). The Win32 functions of
// per-monitor scaling are looked up at run time, so that systems before them see the system DPI.
#pragma once

#include <windows.h>

#include "vcl/win_control.h"

namespace vcl {

// The DPI that layouts are written for.
inline constexpr int kDesignDpi = 96;

// Turns design pixels into pixels at one DPI.
struct TDpiScale {
  int Dpi = kDesignDpi;  // dots per inch of the window the pixels are for

  int operator()(int designPixels) const { return MulDiv(designPixels, Dpi, kDesignDpi); }
  TBounds operator()(const TBounds& design) const {
    return {(*this)(design.Left), (*this)(design.Top), (*this)(design.Width), (*this)(design.Height)};
  }
  bool IsDesign() const { return Dpi == kDesignDpi; }
};

// The DPI the system gives the window (GetDpiForWindow), else the screen's (LOGPIXELSY).
int WindowDpi(HWND window);
// Keeps the system from scaling a dialog window and its controls on a DPI change (as it does for
// dialogs of per-monitor aware programs): the form lays itself out.
void KeepDialogScalingToTheForm(HWND dialog);
// Widens a client rectangle to the window's frame of that style at the DPI
// (AdjustWindowRectExForDpi), else at the system's.
void AdjustFrameForDpi(RECT& rect, DWORD style, bool menu, DWORD exStyle, int dpi);
// A system metric (SM_CXSMICON, ...) at the DPI (GetSystemMetricsForDpi), else at the system's.
int SystemMetricForDpi(int index, int dpi);

}  // namespace vcl
