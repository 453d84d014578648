#pragma once

#include <cstddef>

#include "raster/color.h"
#include "raster/geometry.h"
#include "raster/graphic_objects.h"

namespace plotvik {

class TCanvas;

// Draws many small figures in a row (the segments and pointers of a series of a million points)
// straight into a canvas's pixels. The canvas works out its clip, pixel rows and inks again for
// every figure; the painter does that once, and again only when its pen or brush changes.
//
// Each figure sets exactly the pixels the canvas's own figure sets with a solid one-pixel pen of
// the painter's colour and mode and a solid brush of the painter's colour, or none, within the
// clip the canvas had when the painter was made. The canvas's own pen, brush and clip are neither
// read nor changed, so figures drawn through the canvas in between land in their order among the
// painter's. The canvas must keep its clip and the size of its target while a painter lives.
class TFigurePainter {
 public:
  explicit TFigurePainter(TCanvas& canvas);
  // Tells the canvas's listeners once that its pixels may have changed.
  ~TFigurePainter();
  TFigurePainter(const TFigurePainter&) = delete;
  TFigurePainter& operator=(const TFigurePainter&) = delete;

  // The pen of lines and outlines. Its mode applies to the brush's fill as well, as the canvas
  // fills a figure in its pen's mode.
  void SetPen(TColor color, TPenMode mode);
  void SetBrush(TColor color);
  // Rectangles are outlined only.
  void ClearBrush() { brushVisible_ = false; }

  // As the canvas's MoveTo(x0, y0), LineTo(x1, y1): from the start pixel up to one pixel before
  // the end. The canvas's pen position moves to the end, as LineTo moves it.
  void Line(int x0, int y0, int x1, int y1);
  // As the canvas's Rectangle: the outline with the pen, the inside with the brush.
  void Rectangle(int x0, int y0, int x1, int y1);
  // As the canvas's SetPixel: the colour as it is, whatever the pen's mode.
  void SetPixel(int x, int y, TColor color);

 private:
  TRGB* Row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * width_; }

  TCanvas& canvas_;
  TRGB* pixels_ = nullptr;
  int width_ = 0;
  TRect clip_;
  TColor penColor_ = clBlack;
  TColor brushColor_ = clWhite;
  TPenMode mode_ = pmCopy;
  TRGB penPixel_ = 0;
  TRGB brushPixel_ = 0;
  bool notXor_ = false;
  bool brushVisible_ = false;
  bool drawn_ = false;
};

}  // namespace plotvik
