// See control_class.h.
#include "vcl/control_class.h"

#include <windows.h>

#include "rtl/exception.h"
#include "vcl/win_control.h"

const char* ControlClass(const char* className) {
  WNDCLASSEXA windowClass{};
  if (GetClassInfoExA(HInstance(), className, &windowClass)) return className;
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = HInstance();
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  if (RegisterClassExA(&windowClass) == 0) throw Exception("Error creating window class");
  return className;
}
