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

// Runs are mostly a pointer's width, a few pixels, where the set-up of a general block fill
// costs more than the stores: four at a time, then what is left.
inline void PutRun(TRGB* row, int from, int to, TRGB color, bool notXor) {
  if (notXor) {
    for (int x = from; x < to; ++x) row[x] = (~(color ^ row[x])) | raster::kOpaque;
    return;
  }
  TRGB* p = row + from;
  TRGB* const end = row + to;
  for (; end - p >= 4; p += 4) {
    p[0] = color;
    p[1] = color;
    p[2] = color;
    p[3] = color;
  }
  switch (end - p) {
    case 3:
      p[2] = color;
      [[fallthrough]];
    case 2:
      p[1] = color;
      [[fallthrough]];
    case 1:
      p[0] = color;
      break;
    default:
      break;
  }
}

}  // namespace

void TFigurePainter::Line(int x0, int y0, int x1, int y1) {
  canvas_.MoveTo(x1, y1);
  if (clip_.IsEmpty()) return;
  drawn_ = true;
  const TRGB color = penPixel_;
  const bool notXor = notXor_;
  if (raster::LineSteps(x0, y0, x1, y1) <= 1) {
    // A step to a neighbour, the most common segment of a dense series: the start pixel alone.
    if (!(x0 == x1 && y0 == y1) && clip_.Contains(x0, y0)) Put(Row(y0)[x0], color, notXor);
    return;
  }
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
  int y = box.Top;
  // A rectangle one pixel thin is all outline.
  if (right == rect.Left || bottom == rect.Top) {
    for (; y < box.Bottom; ++y) PutRun(Row(y), box.Left, box.Right, pen, notXor);
    return;
  }
  if (y == rect.Top) PutRun(Row(y++), box.Left, box.Right, pen, notXor);
  const bool leftEdge = box.Left == rect.Left, rightEdge = box.Right == rect.Right;
  const int insideFrom = std::max(box.Left, rect.Left + 1);
  const int insideTo = std::min(box.Right, right);
  for (const int insideEnd = std::min(box.Bottom, bottom); y < insideEnd; ++y) {
    TRGB* row = Row(y);
    if (leftEdge) Put(row[rect.Left], pen, notXor);
    if (brushVisible_) PutRun(row, insideFrom, insideTo, brushPixel_, notXor);
    if (rightEdge) Put(row[right], pen, notXor);
  }
  if (y < box.Bottom) PutRun(Row(y), box.Left, box.Right, pen, notXor);
}

void TFigurePainter::SetPixel(int x, int y, TColor color) {
  if (!clip_.Contains(x, y)) return;
  drawn_ = true;
  Row(y)[x] = raster::PixelOf(color);
}

}  // namespace plotvik
