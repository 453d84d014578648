#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/numeric.h"

namespace plotvik {

// The range laid evenly over the pixels. Values grow from the end pixel on a vertical axis,
// since screen rows grow downwards; inverted swaps the ends.
struct TAxisMapping {
  double rangeMin = 0;
  double rangeMax = 0;
  int startPixel = 0;
  int endPixel = 0;
  bool horizontal = true;
  bool inverted = false;

  double RangeSpan() const { return rangeMax - rangeMin; }
  int PixelSize() const { return endPixel - startPixel; }
  int CenterPixel() const { return (startPixel + endPixel) / 2; }

  // An empty range, and a value too far off for a pixel (or not a number), sit at the centre.
  int PixelOf(double value) const {
    const double span = RangeSpan();
    if (span != 0) {
      const double offset = (value - rangeMin) * PixelSize() / span;
      if (std::fabs(offset) < 2147483647.0) {
        const std::int64_t pixels = NearestTiesEven(offset);
        return ClampToIntRange(horizontal != inverted ? startPixel + pixels : endPixel - pixels);
      }
    }
    return CenterPixel();
  }

  // PixelOf of each value, into pixels[0 ... values.size() - 1]: a frame maps its points in
  // blocks. The steps are PixelOf's, taken in doubles, which hold every whole number on the way
  // exactly: without a branch or a 64-bit conversion the compiler may map several values at once.
  void PixelsOf(std::span<const double> values, int* pixels) const {
    const double span = RangeSpan();
    const int center = CenterPixel();
    if (span == 0) {
      std::fill_n(pixels, values.size(), center);
      return;
    }
    const double minimum = rangeMin;
    const int size = PixelSize();
    const bool forward = horizontal != inverted;
    const double from = forward ? startPixel : endPixel;
    const double sign = forward ? 1.0 : -1.0;
    constexpr double kTwo52 = 4503599627370496.0;
    for (std::size_t k = 0; k < values.size(); ++k) {
      const double offset = (values[k] - minimum) * size / span;
      const double magnitude = std::fabs(offset);
      const double rounded = std::copysign((magnitude + kTwo52) - kTwo52, offset);
      const double pixel = std::min(std::max(from + sign * rounded, -2147483648.0), 2147483647.0);
      pixels[k] = magnitude < 2147483647.0 ? static_cast<int>(pixel) : center;
    }
  }

  // Rounds halves to even for |value| < 2^52 by the addition alone, leaving the floating-point
  // rounding mode as it is (every pixel of a frame comes through here): past 2^52 the sum's
  // last bit is 1, so the addition itself rounds, ties to even, and the subtraction is exact.
  static std::int64_t NearestTiesEven(double value) {
    constexpr double kTwo52 = 4503599627370496.0;
    return static_cast<std::int64_t>(std::copysign((std::fabs(value) + kTwo52) - kTwo52, value));
  }

  // Without a pixel to spread the range over, every pixel reads 0.
  double ValueOf(int pixel) const {
    if (PixelSize() < 1) return 0;
    const double offset =
        inverted ? static_cast<double>(endPixel) - pixel : static_cast<double>(pixel) - startPixel;
    const double change = offset * RangeSpan() / PixelSize();
    return horizontal ? rangeMin + change : rangeMax - change;
  }
};

}  // namespace plotvik
