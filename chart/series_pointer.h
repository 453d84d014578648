#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "chart/chart_brush.h"
#include "chart/chart_pen.h"
#include "platform/property.h"
#include "raster/color.h"
#include "raster/figure_painter.h"

namespace plotvik {

class TChartCanvas3D;

enum TSeriesPointerStyle {
  psRectangle,
  psCircle,
  psTriangle,
  psDownTriangle,
  psCross,
  psDiagCross,
  psStar,
  psDiamond,
  psSmallDot,
  psNothing
};

// The marker a series draws at each point. Its outline pen and fill brush default to the
// owner's colour where they say clDefault, so one marker serves every point colour.
class TSeriesPointer {
 public:
  // `changed` runs after every property change (the series asks its chart to repaint).
  explicit TSeriesPointer(std::function<void()> changed = {});
  ~TSeriesPointer();
  TSeriesPointer(const TSeriesPointer&) = delete;
  TSeriesPointer& operator=(const TSeriesPointer&) = delete;

  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  TSeriesPointerStyle Style() const { return style_; }
  void SetStyle(TSeriesPointerStyle value);
  // Pixels from the centre to the edge; below 1 is refused.
  int HorizSize() const { return horizSize_; }
  void SetHorizSize(int value);
  int VertSize() const { return vertSize_; }
  void SetVertSize(int value);
  // Whether the axes keep room for half a marker beyond the first and last points.
  bool InflateMargins() const { return inflateMargins_; }
  void SetInflateMargins(bool value);
  TChartPen& Pen() const { return *pen_; }
  TChartBrush& Brush() const { return *brush_; }

  // Draws the marker of `style` centred on (px, py) for a point of colour `color`, with this
  // pointer's pen, brush and sizes.
  void Draw(TChartCanvas3D& canvas, int px, int py, TColor color, TSeriesPointerStyle style) const;
  void Draw(TChartCanvas3D& canvas, int px, int py, TColor color) const {
    Draw(canvas, px, py, color, style_);
  }
  // Whether Paint draws the marker of `style` with this pointer's pen and brush: the shapes
  // made of rectangles, lines and pixels, outlined with a solid one-pixel pen.
  bool Paintable(TSeriesPointerStyle style) const;
  // The inks a point of `color` is drawn in with the pen and brush ApplyDrawingState gives the
  // canvas (no fill: the inside is left alone); `monochrome` is the canvas's.
  struct TPaintInks {
    TInk outline;
    std::optional<TInk> fill;
  };
  TPaintInks PaintInks(TColor color, bool monochrome, TSeriesPointerStyle style) const;
  // Sets the pixels Draw sets, straight through the painter (where Paintable), with the inks of
  // the point's colour. The canvas's pen and brush are left alone.
  void Paint(TFigurePainter& painter, const TPaintInks& inks, int px, int py, TColor color,
             TSeriesPointerStyle style) const {
    // The square, the pointer of most charts, without a call: the box DrawShape gives it.
    if (style == psRectangle)
      painter.Rectangle(px - horizSize_, py - vertSize_, px + horizSize_ + 1, py + vertSize_ + 1,
                        inks.outline, inks.fill);
    else
      PaintShape(painter, inks, px, py, color, style);
  }
  // The canvas's pen, brush and text background as Draw of a point of `color` leaves them.
  void ApplyDrawingState(TChartCanvas3D& canvas, TColor color, TSeriesPointerStyle style) const;

 private:
  template <class T>
  void Change(T& field, const T& value) {
    if (StoreChanged(field, value)) Changed();
  }
  void Changed() const {
    if (changed_) changed_();
  }
  void ApplyPenAndBrush(TChartCanvas3D& canvas, TColor color) const;
  void PaintShape(TFigurePainter& painter, const TPaintInks& inks, int px, int py, TColor color,
                  TSeriesPointerStyle style) const;

  std::function<void()> changed_;
  bool visible_ = true;
  TSeriesPointerStyle style_ = psRectangle;
  int horizSize_ = 4;
  int vertSize_ = 4;
  bool inflateMargins_ = true;
  std::unique_ptr<TChartPen> pen_;
  std::unique_ptr<TChartBrush> brush_;
};

}  // namespace plotvik
