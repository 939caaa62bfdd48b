// Pictures drawn for 96 DPI, scaled smoothly for another: each pixel of the result is the
// area-weighted average of the source pixels under it, so that edges stay clean at any factor
// (1.25, 1.5, ...) instead of doubling some rows and columns. Source pixels of the see-through
// colour take no part in the average; a result pixel less than half covered by the picture stays
// see-through, and a partly covered edge pixel is blended with the colour the picture is shown on.
#pragma once

#include <windows.h>

#include "win/unique_handle.h"

namespace vcl {

// source scaled to width x height; its see-through pixels are maskColor, the others are blended
// over background where the picture covers them only partly.
win::TBitmapHandle ScaleMaskedBitmap(HBITMAP source, COLORREF maskColor, int width, int height, COLORREF background);

}  // namespace vcl
