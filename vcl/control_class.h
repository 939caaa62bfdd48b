// Window classes of the form layer's own windows. The controls that the form layer draws itself
// (notebook, pages, panels, bevels) have a class named after their control class, with the default
// window procedure (the control's subclass procedure does the work); a form has a class named after
// its form class, with the dialog manager's procedure. The classes are wide (UTF-16) classes. Both
// paint their background in the button face colour. Each class is registered once per program, on
// first use.
#pragma once

#include <windows.h>

namespace vcl {

// Registers the class with the window procedure and the extra window bytes it needs, unless it is
// registered already. Raises "Error creating window class" when it cannot be registered.
void RegisterWindowClass(const char* className, WNDPROC procedure, int windowExtraBytes);

// Registers the control's class if needed and returns its name.
const char* ControlClass(const char* className);

}  // namespace vcl
