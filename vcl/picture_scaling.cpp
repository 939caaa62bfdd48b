// See picture_scaling.h.
#include "vcl/picture_scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "rtl/exception.h"

namespace vcl {

using namespace win;
using namespace rtl;

namespace {

// A 32-bit top-down device-independent bitmap description of width x height.
BITMAPINFO TopDownInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// A pixel of a 32-bit DIB (blue, green, red, unused) of a COLORREF.
uint32_t DibPixel(COLORREF colour) {
  return (static_cast<uint32_t>(GetRValue(colour)) << 16) | (static_cast<uint32_t>(GetGValue(colour)) << 8) |
         GetBValue(colour);
}

// The source pixels' weighted sums under one result pixel.
struct TCoverage {
  double Red = 0;    // colour sums of the picture's own pixels, weighted by the area they cover
  double Green = 0;
  double Blue = 0;
  double Covered = 0;  // area covered by the picture's own pixels
  double Total = 0;    // area of the result pixel, in source pixels
};

}  // namespace

TBitmapHandle ScaleMaskedBitmap(HBITMAP source, COLORREF maskColor, int width, int height, COLORREF background) {
  BITMAP shape{};
  if (GetObjectW(source, sizeof shape, &shape) == 0 || width <= 0 || height <= 0)
    throw Exception("Failed to scale a picture");
  const int sourceWidth = shape.bmWidth;
  const int sourceHeight = shape.bmHeight;
  std::vector<uint32_t> pixels(static_cast<size_t>(sourceWidth) * sourceHeight);
  BITMAPINFO sourceInfo = TopDownInfo(sourceWidth, sourceHeight);
  const TMemoryDcHandle screen(CreateCompatibleDC(nullptr));
  const int rows = GetDIBits(screen.Get(), source, 0, sourceHeight, pixels.data(), &sourceInfo, DIB_RGB_COLORS);

  const uint32_t mask = DibPixel(maskColor);
  const uint32_t under = DibPixel(background);
  const double stepX = static_cast<double>(sourceWidth) / width;
  const double stepY = static_cast<double>(sourceHeight) / height;
  std::vector<uint32_t> scaled(static_cast<size_t>(width) * height, mask);
  for (int y = 0; y < height && rows == sourceHeight; ++y) {
    const double top = y * stepY;
    const double bottom = top + stepY;
    for (int x = 0; x < width; ++x) {
      const double left = x * stepX;
      const double right = left + stepX;
      TCoverage sum;
      for (int sy = static_cast<int>(top); sy < sourceHeight && sy < bottom; ++sy) {
        const double coverY = std::min<double>(sy + 1, bottom) - std::max<double>(sy, top);
        for (int sx = static_cast<int>(left); sx < sourceWidth && sx < right; ++sx) {
          const double weight = coverY * (std::min<double>(sx + 1, right) - std::max<double>(sx, left));
          const uint32_t pixel = pixels[static_cast<size_t>(sy) * sourceWidth + sx] & 0xFFFFFF;
          sum.Total += weight;
          if (pixel == mask) continue;
          sum.Covered += weight;
          sum.Red += weight * ((pixel >> 16) & 0xFF);
          sum.Green += weight * ((pixel >> 8) & 0xFF);
          sum.Blue += weight * (pixel & 0xFF);
        }
      }
      const double coverage = sum.Total > 0 ? sum.Covered / sum.Total : 0;
      if (coverage < 0.5) continue;  // stays see-through
      // The picture's average colour over the part it covers, the background under the rest.
      const auto channel = [&](double picture, uint32_t backgroundChannel) {
        const double value = picture / sum.Total + (1 - coverage) * backgroundChannel;
        return static_cast<uint32_t>(std::clamp(std::lround(value), 0L, 255L));
      };
      uint32_t pixel = (channel(sum.Red, (under >> 16) & 0xFF) << 16) | (channel(sum.Green, (under >> 8) & 0xFF) << 8) |
                       channel(sum.Blue, under & 0xFF);
      if (pixel == mask) pixel ^= 1;  // a blend that happens to hit the see-through colour stays visible
      scaled[static_cast<size_t>(y) * width + x] = pixel;
    }
  }
  if (rows != sourceHeight) throw Exception("Failed to scale a picture");
  const BITMAPINFO resultInfo = TopDownInfo(width, height);
  void* bits = nullptr;
  TBitmapHandle result(CreateDIBSection(screen.Get(), &resultInfo, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!result || bits == nullptr) throw Exception("Failed to scale a picture");
  std::copy(scaled.begin(), scaled.end(), static_cast<uint32_t*>(bits));
  return result;
}

}  // namespace vcl
