// See control_class.h.
#include "vcl/control_class.h"

#include "rtl/exception.h"
#include "vcl/win_control.h"

namespace vcl {

using namespace rtl;

void RegisterWindowClass(const char* className, WNDPROC procedure, int windowExtraBytes) {
  WNDCLASSEXA windowClass{};
  if (GetClassInfoExA(HInstance(), className, &windowClass)) return;
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.cbWndExtra = windowExtraBytes;
  windowClass.hInstance = HInstance();
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  if (RegisterClassExA(&windowClass) == 0) throw Exception("Error creating window class");
}

const char* ControlClass(const char* className) {
  RegisterWindowClass(className, DefWindowProcA, 0);
  return className;
}

}  // namespace vcl
