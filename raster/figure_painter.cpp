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
}

TFigurePainter::~TFigurePainter() {
  if (drawn_) canvas_.Changed();
}

TInk TInk::Of(TColor color, TPenMode mode) {
  return {raster::PixelOf(color), mode == pmNotXor};
}

namespace {

// How a pixel takes a colour: replaced (pmCopy), or made NOT(colour XOR pixel) (pmNotXor).
// Figures are drawn with one or the other throughout, so no pixel asks which.
struct CopyInk {
  TRGB color;
  void operator()(TRGB& pixel) const { pixel = color; }
};
struct NotXorInk {
  TRGB color;
  void operator()(TRGB& pixel) const { pixel = (~(color ^ pixel)) | raster::kOpaque; }
};

// n pixels from p on.
template <class Ink>
void Run(TRGB* p, int n, Ink ink) {
  for (int k = 0; k < n; ++k) ink(p[k]);
}

}  // namespace

void TFigurePainter::DrawLine(int x0, int y0, int x1, int y1, TInk pen) {
  if (clip_.IsEmpty()) return;
  drawn_ = true;
  const auto draw = [&](auto ink) {
    if (clip_.Contains(x0, y0) && clip_.Contains(x1, y1)) {
      // Both ends inside the clip: so is every pixel between them.
      raster::WalkLine(x0, y0, x1, y1, clip_, [&](int x, int y, int) { ink(Row(y)[x]); });
    } else {
      // The walk keeps to the clip along the line's longer axis only.
      raster::WalkLine(x0, y0, x1, y1, clip_, [&](int x, int y, int) {
        if (y >= clip_.Top && y < clip_.Bottom && x >= clip_.Left && x < clip_.Right)
          ink(Row(y)[x]);
      });
    }
  };
  if (pen.notXor)
    draw(NotXorInk{pen.pixel});
  else
    draw(CopyInk{pen.pixel});
}

void TFigurePainter::DrawRectangle(int x0, int y0, int x1, int y1, TInk pen,
                                   std::optional<TInk> brush) {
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
  const int width = box.Width();
  // A rectangle one pixel thin is all outline.
  const bool thin = right == rect.Left || bottom == rect.Top;
  const bool leftEdge = box.Left == rect.Left, rightEdge = box.Right == rect.Right;
  const int insideFrom = std::max(box.Left, rect.Left + 1);
  const int inside = std::min(box.Right, right) - insideFrom;
  const auto draw = [&](auto outline, auto fill) {
    TRGB* row = Row(box.Top) + box.Left;
    int y = box.Top;
    if (thin) {
      for (; y < box.Bottom; ++y, row += width_) Run(row, width, outline);
      return;
    }
    if (y == rect.Top) {
      Run(row, width, outline);
      ++y;
      row += width_;
    }
    for (const int insideEnd = std::min(box.Bottom, bottom); y < insideEnd; ++y, row += width_) {
      if (leftEdge) outline(row[0]);
      if (brush) Run(row + (insideFrom - box.Left), inside, fill);
      if (rightEdge) outline(row[width - 1]);
    }
    if (y < box.Bottom) Run(row, width, outline);
  };
  const TRGB fill = brush ? brush->pixel : 0;
  if (pen.notXor)
    draw(NotXorInk{pen.pixel}, NotXorInk{fill});
  else
    draw(CopyInk{pen.pixel}, CopyInk{fill});
}

void TFigurePainter::SetPixel(int x, int y, TColor color) {
  if (!clip_.Contains(x, y)) return;
  drawn_ = true;
  Row(y)[x] = raster::PixelOf(color);
}

}  // namespace plotvik
