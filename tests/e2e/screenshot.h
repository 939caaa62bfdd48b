// Screenshots of the screen (the Wine desktop the setup runs on), saved as 24-bit BMP files that
// the test script turns into PNG files.
#pragma once

#include <windows.h>

#include <string>

// Saves the whole screen to path; false when it cannot be written.
bool SaveScreenshot(const std::wstring& path);
// The pixels of a screen rectangle, row by row (BGR, no padding), for comparing two moments.
std::string ScreenPixels(const RECT& rect);
