#include "raster/figure_painter.h"

#include <algorithm>

#include "raster/bitmap.h"
#include "raster/canvas.h"
#include "raster/canvas_line.h"
#include "raster/raster_internal.h"

namespace plotvik {

TFigurePainter::TFigurePainter(TCanvas& canvas) : canvas_(canvas) {
  TBitmap& target = canvas.Target();
  pixels_ = target.Pixels().data();
  width_ = target.Width();
  clip_ = target.Bounds();
  if (canvas.Clip()) clip_ = clip_.Intersected(*canvas.Clip());
  penPixel_ = raster::PixelOf(penColor_);
  brushPixel_ = raster::PixelOf(brushColor_);
}

TFigurePainter::~TFigurePainter() {
  if (drawn_) canvas_.Changed();
}

void TFigurePainter::SetPen(TColor color, TPenMode mode) {
  if (color == penColor_ && mode == mode_) return;
  penColor_ = color;
  mode_ = mode;
  notXor_ = mode == pmNotXor;
  penPixel_ = raster::PixelOf(color);
}

void TFigurePainter::SetBrush(TColor color) {
  brushVisible_ = true;
  if (color == brushColor_) return;
  brushColor_ = color;
  brushPixel_ = raster::PixelOf(color);
}

namespace {

// One pixel in a pen's or brush's colour: replaced, or NOT(colour XOR pixel).
inline void Put(TRGB& pixel, TRGB color, bool notXor) {
  pixel = notXor ? (~(color ^ pixel)) | raster::kOpaque : color;
}

inline void PutRun(TRGB* row, int from, int to, TRGB color, bool notXor) {
  if (from >= to) return;
  if (notXor) {
    for (int x = from; x < to; ++x) row[x] = (~(color ^ row[x])) | raster::kOpaque;
  } else {
    std::fill(row + from, row + to, color);
  }
}

}  // namespace

void TFigurePainter::Line(int x0, int y0, int x1, int y1) {
  canvas_.MoveTo(x1, y1);
  if (clip_.IsEmpty()) return;
  drawn_ = true;
  const TRGB color = penPixel_;
  const bool notXor = notXor_;
  if (clip_.Contains(x0, y0) && clip_.Contains(x1, y1)) {
    // Both ends inside the clip: so is every pixel between them.
    raster::WalkLine(x0, y0, x1, y1, clip_,
                     [&](int x, int y, int) { Put(Row(y)[x], color, notXor); });
    return;
  }
  // The walk keeps to the clip along the line's longer axis only.
  raster::WalkLine(x0, y0, x1, y1, clip_, [&](int x, int y, int) {
    if (y >= clip_.Top && y < clip_.Bottom && x >= clip_.Left && x < clip_.Right)
      Put(Row(y)[x], color, notXor);
  });
}

void TFigurePainter::Rectangle(int x0, int y0, int x1, int y1) {
  using raster::ClampToFarCoordinate;
  const TRect rect = TRect{ClampToFarCoordinate(x0), ClampToFarCoordinate(y0),
                           ClampToFarCoordinate(x1), ClampToFarCoordinate(y1)}
                         .Normalized();
  if (rect.IsEmpty()) return;
  // The outline's last column and row.
  const int right = rect.Right - 1, bottom = rect.Bottom - 1;
  // The outline of a single pixel is a path without length: it sets nothing, and the inside
  // is empty.
  if (right == rect.Left && bottom == rect.Top) return;
  const TRect box = rect.Intersected(clip_);
  if (box.IsEmpty()) return;
  drawn_ = true;
  const TRGB pen = penPixel_;
  const bool notXor = notXor_;
  // A rectangle one pixel thin is all outline.
  const bool hollow = right > rect.Left && bottom > rect.Top;
  const bool leftEdge = box.Left == rect.Left, rightEdge = box.Right == rect.Right;
  const int insideFrom = std::max(box.Left, rect.Left + 1);
  const int insideTo = std::min(box.Right, right);
  for (int y = box.Top; y < box.Bottom; ++y) {
    TRGB* row = Row(y);
    if (!hollow || y == rect.Top || y == bottom) {
      PutRun(row, box.Left, box.Right, pen, notXor);
      continue;
    }
    if (leftEdge) Put(row[rect.Left], pen, notXor);
    if (brushVisible_) PutRun(row, insideFrom, insideTo, brushPixel_, notXor);
    if (rightEdge) Put(row[right], pen, notXor);
  }
}

void TFigurePainter::SetPixel(int x, int y, TColor color) {
  if (!clip_.Contains(x, y)) return;
  drawn_ = true;
  Row(y)[x] = raster::PixelOf(color);
}

}  // namespace plotvik
