// Window classes of the controls that the form layer draws itself (notebook, pages, panels,
// bevels). Each class is named after its control class, uses the default window procedure (the
// control's subclass procedure does the work) and paints its background in the button face
// colour. Registered once per program, on first use.
#pragma once

// Registers the class if needed and returns its name.
const char* ControlClass(const char* className);
