// See dpi_scale.h.
#include "vcl/dpi_scale.h"

#include "win/unique_handle.h"

namespace vcl {

namespace {

using TGetDpiForWindow = UINT(WINAPI*)(HWND);
using TGetSystemMetricsForDpi = int(WINAPI*)(int, UINT);
using TAdjustWindowRectExForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using TSetDialogDpiChangeBehavior = BOOL(WINAPI*)(HWND, int, int);

// DIALOG_DPI_CHANGE_BEHAVIORS: DDC_DISABLE_ALL, which newer headers name.
constexpr int kDialogDpiChangeDisableAll = 1;

// A function of user32 by name, or null on a system that lacks it.
template <typename Function>
Function User32Function(const char* name) {
  // GetModuleHandleA only finds user32 already loaded in the process; it neither loads it nor adds
  // a reference.
  HMODULE user32 = GetModuleHandleA("user32.dll");
  if (user32 == nullptr) return nullptr;
  // The detour through void* converts GetProcAddress's generic function pointer to the typed one.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

}  // namespace

int WindowDpi(HWND window) {
  // As a function-local static, the lookup runs once per program.
  static const auto getDpiForWindow = User32Function<TGetDpiForWindow>("GetDpiForWindow");
  if (getDpiForWindow != nullptr) {
    const UINT dpi = getDpiForWindow(window);
    // A result of 0 means the window is not valid, so the screen's DPI is used instead.
    if (dpi != 0) return static_cast<int>(dpi);
  }
  const win::TMemoryDcHandle screen(CreateCompatibleDC(nullptr));  // a memory DC of the screen
  const int dpi = screen ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : kDesignDpi;
  // Both failure paths end at 96: a context that cannot be made, or a DPI that is not positive.
  return dpi > 0 ? dpi : kDesignDpi;
}

void KeepDialogScalingToTheForm(HWND dialog) {
  static const auto setBehavior = User32Function<TSetDialogDpiChangeBehavior>("SetDialogDpiChangeBehavior");
  // Disabling all behaviours keeps the system from changing the dialog's fonts or moving and
  // resizing its controls.
  if (setBehavior != nullptr) setBehavior(dialog, kDialogDpiChangeDisableAll, kDialogDpiChangeDisableAll);
}

void AdjustFrameForDpi(RECT& rect, DWORD style, bool menu, DWORD exStyle, int dpi) {
  static const auto adjustForDpi = User32Function<TAdjustWindowRectExForDpi>("AdjustWindowRectExForDpi");
  if (adjustForDpi != nullptr) {
    adjustForDpi(&rect, style, menu ? TRUE : FALSE, exStyle, static_cast<UINT>(dpi));
  } else {
    // Without the per-DPI function, the frame is measured at the system DPI, whatever dpi is
    // passed.
    AdjustWindowRectEx(&rect, style, menu ? TRUE : FALSE, exStyle);
  }
}

int SystemMetricForDpi(int index, int dpi) {
  static const auto getSystemMetricsForDpi = User32Function<TGetSystemMetricsForDpi>("GetSystemMetricsForDpi");
  if (getSystemMetricsForDpi != nullptr) return getSystemMetricsForDpi(index, static_cast<UINT>(dpi));
  // Here too the dpi argument is ignored and the metric comes at the system DPI.
  return GetSystemMetrics(index);
}

}  // namespace vcl
