#pragma once

#include <cstddef>
#include <cstring>
#include <optional>

#include "raster/canvas.h"
#include "raster/color.h"
#include "raster/geometry.h"
#include "raster/graphic_objects.h"

namespace plotvik {

// A colour as a figure writes it: in place of the pixel (pmCopy), or as NOT(colour XOR pixel)
// (pmNotXor). The canvas fills a figure in its pen's mode as well.
struct TInk {
  TRGB pixel = 0;
  bool notXor = false;
  static TInk Of(TColor color, TPenMode mode);
};

// Draws many small figures in a row (the segments and pointers of a series of a million points)
// straight into a canvas's pixels. The canvas works out its clip, pixel rows and inks again for
// every figure; the painter finds the clip and rows once, and takes inks its caller made once
// per colour.
//
// Each figure sets exactly the pixels the canvas's own figure sets with a solid one-pixel pen
// and a solid brush of those inks, within the clip the canvas had when the painter was made.
// The canvas's pen, brush and clip are neither read nor changed, so figures drawn through the
// canvas in between land in their order among the painter's. The canvas must keep its clip and
// the size of its target while a painter lives.
class TFigurePainter {
 public:
  explicit TFigurePainter(TCanvas& canvas);
  // Tells the canvas's listeners once that its pixels may have changed.
  ~TFigurePainter();
  TFigurePainter(const TFigurePainter&) = delete;
  TFigurePainter& operator=(const TFigurePainter&) = delete;

  // As the canvas's MoveTo(x0, y0), LineTo(x1, y1): from the start pixel up to one pixel before
  // the end. The canvas's pen position moves to the end, as LineTo moves it.
  void Line(int x0, int y0, int x1, int y1, TInk pen) {
    canvas_.MoveTo(x1, y1);
    const long long dx = static_cast<long long>(x1) - x0;
    const long long dy = static_cast<long long>(y1) - y0;
    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
      // A step to a neighbour, the most common segment of a dense series: its start pixel alone.
      if ((dx != 0 || dy != 0) && clip_.Contains(x0, y0)) Put(Row(y0)[x0], pen);
      return;
    }
    DrawLine(x0, y0, x1, y1, pen);
  }

  // As the canvas's Rectangle: the outline with the pen, the inside with the brush (none: the
  // inside is left alone).
  void Rectangle(int x0, int y0, int x1, int y1, TInk pen, std::optional<TInk> brush) {
    // A pointer: corners in order, inside the clip, an inside to fill, copied inks.
    if (x0 >= clip_.Left && x1 <= clip_.Right && y0 >= clip_.Top && y1 <= clip_.Bottom &&
        static_cast<long long>(x1) - x0 >= 2 && static_cast<long long>(y1) - y0 >= 2 &&
        !pen.notXor && !(brush && brush->notXor)) {
      drawn_ = true;
      const int w = x1 - x0;
      const std::ptrdiff_t stride = width_;
      const TRGB outline = pen.pixel;
      TRGB* row = Row(y0) + x0;
      Fill(row, w, outline);
      for (int y = y0 + 2; y < y1; ++y) {
        row += stride;
        if (brush) {
          Fill(row, w, brush->pixel);
        }
        row[0] = outline;
        row[w - 1] = outline;
      }
      Fill(row + stride, w, outline);
      return;
    }
    DrawRectangle(x0, y0, x1, y1, pen, brush);
  }

  // As the canvas's SetPixel: the colour as it is, whatever the mode.
  void SetPixel(int x, int y, TColor color);

 private:
  TRGB* Row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * width_; }
  void Put(TRGB& pixel, TInk ink) {
    drawn_ = true;
    pixel = ink.notXor ? (~(ink.pixel ^ pixel)) | 0xFF000000u : ink.pixel;
  }
  // n pixels from p on, n >= 1. Rows are mostly a pointer's width, a few pixels: two stores
  // of four that overlap where the row is shorter than eight cost less than a loop.
  static void Fill(TRGB* p, int n, TRGB pixel) {
    const TRGB four[4] = {pixel, pixel, pixel, pixel};
    if (n >= 4 && n <= 8) {
      std::memcpy(p, four, sizeof four);
      std::memcpy(p + n - 4, four, sizeof four);
    } else if (n >= 2 && n < 4) {
      std::memcpy(p, four, 2 * sizeof(TRGB));
      std::memcpy(p + n - 2, four, 2 * sizeof(TRGB));
    } else {
      for (int k = 0; k < n; ++k) p[k] = pixel;
    }
  }
  // The general cases: far, cut by the clip, thin, in NOT XOR.
  void DrawLine(int x0, int y0, int x1, int y1, TInk pen);
  void DrawRectangle(int x0, int y0, int x1, int y1, TInk pen, std::optional<TInk> brush);

  TCanvas& canvas_;
  TRGB* pixels_ = nullptr;
  int width_ = 0;
  TRect clip_;
  bool drawn_ = false;
};

}  // namespace plotvik
