// The figure painter against the canvas: runs of random figures, each drawn through the canvas
// with a solid one-pixel pen and through a painter on a copy of the picture, must leave every
// pixel the same.

#include "raster/figure_painter.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "raster/bitmap.h"
#include "raster/canvas.h"

namespace plotvik {
namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;

enum class Figure { Line, Rectangle, Pixel };

struct Draw {
  Figure figure = Figure::Line;
  TPoint a, b;
  TColor penColor = clBlack;
  TPenMode penMode = pmCopy;
  bool brush = true;
  TColor brushColor = clYellow;

  std::string Describe() const {
    std::ostringstream s;
    s << "figure " << static_cast<int>(figure) << " (" << a.X << "," << a.Y << ") (" << b.X << ","
      << b.Y << ") pen " << std::hex << penColor << std::dec << " mode " << penMode << " brush "
      << (brush ? "solid" : "clear");
    return s.str();
  }
};

class RandomFigures {
 public:
  explicit RandomFigures(unsigned seed) : random_(seed) {}

  Draw Next() {
    Draw d;
    d.figure = static_cast<Figure>(Pick(0, 2));
    d.a = Point();
    switch (Pick(0, 3)) {
      case 0:  // a series' pointer or segment: a few pixels from the first corner
        d.b = {d.a.X + Pick(-6, 6), d.a.Y + Pick(-6, 6)};
        break;
      case 1:  // degenerate: a single pixel, a line without length, a one-pixel-thin box
        d.b = Pick(0, 1) == 0 ? d.a : TPoint{d.a.X + Pick(-1, 1), d.a.Y + Pick(-1, 1)};
        break;
      default:
        d.b = Point();
        break;
    }
    d.penColor = kColours[Pick(0, 4)];
    d.penMode = Pick(0, 3) == 0 ? pmNotXor : pmCopy;
    d.brush = Pick(0, 3) != 0;
    d.brushColor = kColours[Pick(0, 4)];
    return d;
  }

  // No clip, one around part of the picture, one reaching past its edges, an empty one, one
  // wholly outside.
  std::optional<TRect> Clip() {
    switch (Pick(0, 4)) {
      case 0:
        return std::nullopt;
      case 1:
        return TRect{Pick(0, kWidth / 2), Pick(0, kHeight / 2), Pick(kWidth / 2, kWidth),
                     Pick(kHeight / 2, kHeight)};
      case 2:
        return TRect{Pick(-10, 5), Pick(-10, 5), Pick(kWidth - 5, kWidth + 10),
                     Pick(kHeight - 5, kHeight + 10)};
      case 3:
        return TRect{7, 7, 7, 12};
      default:
        return TRect{kWidth + 3, 2, kWidth + 9, 9};
    }
  }

  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

 private:
  // A system colour among them, resolved as the canvas resolves it.
  static constexpr TColor kColours[] = {clBlack, clRed, clYellow, clBlue, clBtnFace};

  // Mostly on the picture or beside it, now and then far outside.
  TPoint Point() {
    if (Pick(0, 30) == 0) return {Pick(-1 << 30, 1 << 30), Pick(-1 << 30, 1 << 30)};
    return {Pick(-10, kWidth + 10), Pick(-10, kHeight + 10)};
  }

  std::mt19937 random_;
};

void DrawOnCanvas(const Draw& d, TCanvas& c) {
  c.Pen().SetColor(d.penColor);
  c.Pen().SetWidth(1);
  c.Pen().SetStyle(psSolid);
  c.Pen().SetMode(d.penMode);
  c.Brush().SetStyle(d.brush ? bsSolid : bsClear);
  c.Brush().SetColor(d.brushColor);
  switch (d.figure) {
    case Figure::Line:
      c.MoveTo(d.a.X, d.a.Y);
      c.LineTo(d.b.X, d.b.Y);
      break;
    case Figure::Rectangle:
      c.Rectangle(d.a.X, d.a.Y, d.b.X, d.b.Y);
      break;
    case Figure::Pixel:
      c.SetPixel(d.a.X, d.a.Y, d.penColor);
      break;
  }
}

void DrawWithPainter(const Draw& d, TFigurePainter& p) {
  // The canvas fills in its pen's mode.
  const TInk pen = TInk::Of(d.penColor, d.penMode);
  const std::optional<TInk> brush =
      d.brush ? std::optional(TInk::Of(d.brushColor, d.penMode)) : std::nullopt;
  switch (d.figure) {
    case Figure::Line:
      p.Line(d.a.X, d.a.Y, d.b.X, d.b.Y, pen);
      break;
    case Figure::Rectangle:
      p.Rectangle(d.a.X, d.a.Y, d.b.X, d.b.Y, pen, brush);
      break;
    case Figure::Pixel:
      p.SetPixel(d.a.X, d.a.Y, d.penColor);
      break;
  }
}

TEST(FigurePainter, SetsThePixelsOfTheCanvasDrawingEachFigure) {
  // Both pictures start with the same pattern of colours, so that pmNotXor shows a pixel written
  // twice or missed.
  TBitmap canvasDrawn(kWidth, kHeight), painted(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const TRGB pixel = 0xFF000000u | static_cast<TRGB>((x * 37 + y * 101) * 2654435761u >> 8);
      canvasDrawn.Row(y)[x] = pixel;
      painted.Row(y)[x] = pixel;
    }
  // The painter reads neither the canvas's pen nor its brush: give it a wide dashed pen that
  // would draw other pixels.
  painted.Canvas().Pen().SetWidth(3);
  painted.Canvas().Pen().SetStyle(psDash);
  int changes = 0;
  painted.Canvas().OnChange = [&] { ++changes; };
  RandomFigures figures(20260214);
  int n = 0;
  for (int run = 0; run < 3000; ++run) {
    const std::optional<TRect> clip = figures.Clip();
    canvasDrawn.Canvas().SetClip(clip);
    painted.Canvas().SetClip(clip);
    changes = 0;
    {
      // A run of figures through one painter, as a series draws its points.
      TFigurePainter painter(painted.Canvas());
      for (int k = figures.Pick(1, 8); k > 0; --k, ++n) {
        const Draw d = figures.Next();
        DrawOnCanvas(d, canvasDrawn.Canvas());
        DrawWithPainter(d, painter);
        for (int y = 0; y < kHeight; ++y)
          for (int x = 0; x < kWidth; ++x)
            if (canvasDrawn.Row(y)[x] != painted.Row(y)[x]) {
              FAIL() << "draw " << n << " (" << d.Describe() << ") differs first at x=" << x
                     << " y=" << y << ": " << std::hex << painted.Row(y)[x] << " instead of "
                     << canvasDrawn.Row(y)[x];
            }
        if (d.figure == Figure::Line) {
          ASSERT_EQ(painted.Canvas().PenPos(), canvasDrawn.Canvas().PenPos()) << d.Describe();
        }
      }
      EXPECT_EQ(changes, 0) << "listeners hear of the run once, at its end";
    }
    EXPECT_LE(changes, 1);
  }
}

}  // namespace
}  // namespace plotvik
