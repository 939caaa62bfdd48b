// See control_class.h.
#include "vcl/control_class.h"

#include "rtl/exception.h"
#include "vcl/application_text.h"
#include "vcl/win_control.h"

namespace vcl {

using namespace rtl;

void RegisterWindowClass(const char* className, WNDPROC procedure, int windowExtraBytes) {
  const std::wstring name = TextToWide(className);
  WNDCLASSEXW windowClass{};
  // A class that is already registered returns early, so repeated calls never fail as duplicate
  // registrations.
  if (GetClassInfoExW(HInstance(), name.c_str(), &windowClass)) return;
  windowClass.cbSize = sizeof windowClass;
  // CS_DBLCLKS lets windows of this class receive double-click messages.
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.cbWndExtra = windowExtraBytes;
  windowClass.hInstance = HInstance();
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // This is the Win32 convention of a system colour index plus one standing for its brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = name.c_str();
  if (RegisterClassExW(&windowClass) == 0) throw Exception("Error creating window class");
}

const char* ControlClass(const char* className) {
  // Uses the default window procedure and no extra window bytes.
  RegisterWindowClass(className, DefWindowProcW, 0);
  return className;
}

}  // namespace vcl
