#include "chart/series_pointer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

#include "chart/chart_canvas3d.h"
#include "platform/exceptions.h"
#include "platform/invariant.h"

namespace plotvik {

namespace {

constexpr const char* kPointerSizeMessage = "Pointer size must be greater than zero";

// An ellipse inside the box (l, t, r, b), right and bottom exclusive, as a closed polygon. The
// canvas has no ellipse of its own and the markers are a few pixels wide, so a polygon through
// rounded points of the curve is as exact as the raster can show.
std::vector<TPoint> EllipsePolygon(int l, int t, int r, int b) {
  const double cx = (l + r - 1) / 2.0;
  const double cy = (t + b - 1) / 2.0;
  const double rx = (r - l - 1) / 2.0;
  const double ry = (b - t - 1) / 2.0;
  const int steps = std::max(8, 4 * (r - l + b - t));
  std::vector<TPoint> points;
  points.reserve(static_cast<size_t>(steps));
  for (int k = 0; k < steps; ++k) {
    const double a = 2.0 * std::numbers::pi * k / steps;
    const TPoint p{static_cast<int>(std::lround(cx + rx * std::cos(a))),
                   static_cast<int>(std::lround(cy - ry * std::sin(a)))};
    if (points.empty() || !(points.back() == p)) points.push_back(p);
  }
  while (points.size() > 1 && points.back() == points.front()) points.pop_back();
  return points;
}

}  // namespace

TSeriesPointer::TSeriesPointer(std::function<void()> changed)
    : changed_(std::move(changed)),
      pen_(std::make_unique<TChartPen>()),
      brush_(std::make_unique<TChartBrush>()) {
  pen_->OnChange = [this] { Changed(); };
  brush_->OnChange = [this] { Changed(); };
}

TSeriesPointer::~TSeriesPointer() = default;

void TSeriesPointer::SetVisible(bool value) {
  Change(visible_, value);
}
void TSeriesPointer::SetStyle(TSeriesPointerStyle value) {
  Change(style_, value);
}

void TSeriesPointer::SetHorizSize(int value) {
  if (value < 1) throw ChartException(kPointerSizeMessage);
  Change(horizSize_, value);
}

void TSeriesPointer::SetVertSize(int value) {
  if (value < 1) throw ChartException(kPointerSizeMessage);
  Change(vertSize_, value);
}

void TSeriesPointer::SetInflateMargins(bool value) {
  Change(inflateMargins_, value);
}

void TSeriesPointer::ApplyPenAndBrush(TChartCanvas3D& canvas, TColor color) const {
  // clDefault on the outline means "the point's colour"; a hidden pen keeps its own colour
  // because ApplyPenColor only switches the line off then.
  if (pen_->Visible() && pen_->Color() == clDefault)
    canvas.ApplyPenColor(*pen_, color);
  else
    canvas.ApplyPen(*pen_);
  TColor fill = brush_->Color();
  if (fill == clDefault) fill = brush_->Style() == bsSolid ? color : clBlack;
  canvas.ApplyBrushColor(*brush_, fill, color);
}

namespace {

// Whether the marker is drawn with lines alone, which take the point's colour whatever the
// outline pen says, so a star or a cross is never black; the pen's width, style and visibility
// stay.
bool LineStyle(TSeriesPointerStyle style) {
  return style == psCross || style == psDiagCross || style == psStar;
}

// The figures of a marker drawn through the chart's canvas, with its current pen and brush.
struct CanvasFigures {
  TChartCanvas3D& canvas;
  void Rectangle(int x0, int y0, int x1, int y1) { canvas.DrawRectangle(x0, y0, x1, y1); }
  void VLine(int x, int y0, int y1) { canvas.DrawVLine(x, y0, y1); }
  void HLine(int x0, int x1, int y) { canvas.DrawHLine(x0, x1, y); }
  void Line(int x0, int y0, int x1, int y1) { canvas.DrawLine(x0, y0, x1, y1); }
  void Polygon(std::span<const TPoint> points) { canvas.DrawPolygon(points); }
  void Pixel(int x, int y, TColor color) { canvas.PutPixel(x, y, color); }
};

// The same figures straight into the pixels, in the inks of the point's colour.
struct PainterFigures {
  TFigurePainter& painter;
  const TSeriesPointer::TPaintInks& inks;
  void Rectangle(int x0, int y0, int x1, int y1) {
    painter.Rectangle(x0, y0, x1, y1, inks.outline, inks.fill);
  }
  void VLine(int x, int y0, int y1) { painter.Line(x, y0, x, y1, inks.outline); }
  void HLine(int x0, int x1, int y) { painter.Line(x0, y, x1, y, inks.outline); }
  void Line(int x0, int y0, int x1, int y1) { painter.Line(x0, y0, x1, y1, inks.outline); }
  // Never called: Paintable leaves the polygon shapes to the canvas.
  void Polygon(std::span<const TPoint> points) { PLOTVIK_ASSERT(points.empty()); }
  void Pixel(int x, int y, TColor color) { painter.SetPixel(x, y, color); }
};

// The marker of `style` centred on (px, py), h and v pixels from the centre to the edges.
template <class Figures>
void DrawShape(Figures&& f, int px, int py, int h, int v, TColor color, TSeriesPointerStyle style) {
  const int l = px - h;
  const int r = px + h;
  const int t = py - v;
  const int b = py + v;
  const auto cross = [&] {
    f.VLine(px, t, b + 1);
    f.HLine(l, r + 1, py);
  };
  const auto diagCross = [&] {
    f.Line(l, t, r + 1, b + 1);
    f.Line(r, t, l - 1, b + 1);
  };
  switch (style) {
    case psRectangle:
      f.Rectangle(l, t, r + 1, b + 1);
      break;
    case psCircle:
      f.Polygon(EllipsePolygon(l, t, r, b));
      break;
    case psTriangle: {
      const std::array<TPoint, 3> p{{{l, b}, {r, b}, {px, t}}};
      f.Polygon(p);
      break;
    }
    case psDownTriangle: {
      const std::array<TPoint, 3> p{{{l, t}, {r, t}, {px, b}}};
      f.Polygon(p);
      break;
    }
    case psCross:
      cross();
      break;
    case psDiagCross:
      diagCross();
      break;
    case psStar:
      cross();
      diagCross();
      break;
    case psDiamond: {
      const std::array<TPoint, 4> p{{{l, py}, {px, t}, {r, py}, {px, b}}};
      f.Polygon(p);
      break;
    }
    case psSmallDot:
      f.Pixel(px, py, color);
      break;
    case psNothing:
      break;
  }
}

}  // namespace

void TSeriesPointer::ApplyDrawingState(TChartCanvas3D& canvas, TColor color,
                                       TSeriesPointerStyle style) const {
  ApplyPenAndBrush(canvas, color);
  if (LineStyle(style)) canvas.Pen().SetColor(canvas.Monochrome() ? clBlack : color);
}

void TSeriesPointer::Draw(TChartCanvas3D& canvas, int px, int py, TColor color,
                          TSeriesPointerStyle style) const {
  ApplyDrawingState(canvas, color, style);
  DrawShape(CanvasFigures{canvas}, px, py, horizSize_, vertSize_, color, style);
}

bool TSeriesPointer::Paintable(TSeriesPointerStyle style) const {
  // A visible outline sets every pen property, so no pixel depends on a pen that came before.
  const bool solidOutline = pen_->Visible() && pen_->Width() <= 1 && !pen_->SmallDots() &&
                            (pen_->Style() == psSolid || pen_->Style() == psInsideFrame);
  return solidOutline &&
         (style == psRectangle || LineStyle(style) || style == psSmallDot || style == psNothing);
}

TSeriesPointer::TPaintInks TSeriesPointer::PaintInks(TColor color, bool monochrome,
                                                     TSeriesPointerStyle style) const {
  TColor outline = pen_->Color() == clDefault ? color : pen_->Color();
  if (LineStyle(style)) outline = color;
  // The canvas fills in its pen's mode.
  const TPenMode mode = pen_->Mode();
  TPaintInks inks{TInk::Of(monochrome ? clBlack : outline, mode), std::nullopt};
  TColor fill = brush_->Color();
  if (fill == clDefault) fill = brush_->Style() == bsSolid ? color : clBlack;
  if (brush_->Style() == bsSolid && brush_->Image() == nullptr)
    inks.fill = TInk::Of(monochrome ? clWhite : fill, mode);
  return inks;
}

void TSeriesPointer::PaintShape(TFigurePainter& painter, const TPaintInks& inks, int px, int py,
                                TColor color, TSeriesPointerStyle style) const {
  DrawShape(PainterFigures{painter, inks}, px, py, horizSize_, vertSize_, color, style);
}

}  // namespace plotvik
