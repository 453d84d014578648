/*
 * Tests the chart axis: computing its range from manual values or from series data, mapping values
 * to pixels and back, placing ticks and label texts, reserving space for ticks, labels and titles,
 * refusing bad settings, and which axes show. Most tests use AxisOnChart, which ties one series to
 * a 2D chart. Its Place and Layout set the chart rectangle, hand the axes their facts, then
 * compute the range and the pixel extent in that order before applying the labels font. The
 * standalone TAxisMapping tests check PixelOf against the library's half-to-even rounding and
 * check block mapping with PixelsOf value by value against PixelOf.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "chart/axis_mapping.h"
#include "chart/chart_axis.h"
#include "chart/chart_canvas3d.h"
#include "chart/chart_font.h"
#include "chart/chart_series.h"
#include "chart/custom_chart.h"
#include "platform/exceptions.h"
#include "platform/numeric.h"
#include "tests/support/locale_separators.h"

namespace plotvik {
namespace {

// A chart whose rectangle the test sets by hand, so that every axis has known pixels.
class AxisOnChart : public ::testing::Test {
 protected:
  // The series is attached before GiveAxesTheirFacts, so the axes know of it from the start.
  AxisOnChart() {
    chart.SetView3D(false);
    series.SetParentChart(&chart);
    chart.GiveAxesTheirFacts();
  }
  // The series is detached in the destructor body, which runs before either member is destroyed.
  ~AxisOnChart() override { series.SetParentChart(nullptr); }

  // Gives the axis a manual range and the chart rectangle (0, 0, width, height).
  void Place(TChartAxis& axis, double min, double max, int width, int height) {
    // Each step uses the one before it: the rectangle, then the axis facts, then the range, then
    // the pixel extent. The font is applied last so that later label measurements use the labels
    // font.
    chart.SetChartRect({0, 0, width, height});
    chart.GiveAxesTheirFacts();
    axis.SetAxisRange(min, max);
    axis.ComputeRange();
    axis.ComputePixelExtent();
    chart.Canvas3D().ApplyFont(axis.LabelsFont());
  }

  // The automatic range from the series, on the chart rectangle (0, 0, width, height).
  void Layout(TChartAxis& axis, int width, int height) {
    chart.SetChartRect({0, 0, width, height});
    chart.GiveAxesTheirFacts();
    axis.ComputeRange();
    axis.ComputePixelExtent();
    chart.Canvas3D().ApplyFont(axis.LabelsFont());
  }

  // Projection of the tick values, so whole tick lists can be compared with EXPECT_EQ.
  static std::vector<double> ValuesOf(const std::vector<TAxisTick>& ticks) {
    std::vector<double> out;
    for (const TAxisTick& t : ticks) out.push_back(t.value);
    return out;
  }

  // Projection of the tick pixels, in the placed order.
  static std::vector<int> PixelsOf(const std::vector<TAxisTick>& ticks) {
    std::vector<int> out;
    for (const TAxisTick& t : ticks) out.push_back(t.pixel);
    return out;
  }

  TCustomChart chart;
  TChartSeries series;
};

TEST_F(AxisOnChart, LabelStepMeasuresWithTheLabelsFont) {
  TChartAxis& axis = chart.LeftAxis();
  axis.SetIncrement(0.1);
  // Range 1..5 over 300 pixels. A step of 0.1 would need 41 labels. A step of 0.2 needs 21, and 21
  // lines of 14 pixels take 294 pixels, which fits in 300.
  Place(axis, 1, 5, 100, 300);
  ASSERT_EQ(chart.Canvas3D().FontLineHeight(), 13);
  EXPECT_NEAR(axis.LabelStep(), 0.2, 1e-12) << "21 lines of 14 pixels hold 20 steps of 0.2";
}

TEST_F(AxisOnChart, PlacedTicksAreWhatTheDrawingWritesAndMarks) {
  std::vector<std::string> texts;
  // Records every text the label event is asked for, to count how often labels are computed.
  chart.OnGetAxisLabel = [&texts](TChartAxis&, TChartSeries*, int, std::string& text) {
    texts.push_back(text);
  };
  TChartAxis& axis = chart.LeftAxis();
  axis.SetIncrement(2);
  // Range -2.5..12.25 with increment 2 gives labelled ticks from 12 down to -2, listed from the
  // top of the vertical axis.
  Place(axis, -2.5, 12.25, 100, 300);
  axis.PlaceTicks();
  const std::vector<TAxisTick>& ticks = axis.PlacedTicks().labelled;
  EXPECT_EQ(ValuesOf(ticks), (std::vector<double>{12, 10, 8, 6, 4, 2, 0, -2}));
  EXPECT_EQ(texts.size(), 2 + ticks.size()) << "the range ends, then each label";
  for (const TAxisTick& t : ticks) {
    EXPECT_EQ(t.pixel, axis.PosOfValue(t.value));
    EXPECT_EQ(t.text, axis.LabelText(t.value));
  }
  texts.clear();
  // DrawAxis raises no label event, so it reuses the ticks PlaceTicks stored rather than computing
  // them again.
  axis.DrawAxis();
  EXPECT_TRUE(texts.empty()) << "the drawing only reads the placed ticks";
  EXPECT_EQ(axis.TickPositions(), PixelsOf(ticks));
}

TEST_F(AxisOnChart, EmptyChartWritesZeroAtTheCentre) {
  TChartAxis& axis = chart.BottomAxis();
  // No series points: the single label is "0" at the axis centre pixel.
  Layout(axis, 400, 100);
  axis.PlaceTicks();
  EXPECT_EQ(axis.PlacedTicks().labelled, (std::vector<TAxisTick>{{0, axis.CenterPixel(), "0"}}));
}

TEST_F(AxisOnChart, TicksWithoutLabelsAreMarked) {
  TChartAxis& axis = chart.LeftAxis();
  axis.SetIncrement(5);
  Place(axis, 0, 10, 100, 300);
  // Labels are turned off, and TickOnLabelsOnly is turned off so that the ticks are still marked.
  axis.SetLabels(false);
  axis.SetTickOnLabelsOnly(false);
  axis.PlaceTicks();
  axis.DrawAxis();
  EXPECT_EQ(axis.TickPositions(), PixelsOf(axis.PlacedTicks().labelled));
  // Range 0..10 with step 5 gives three ticks: 0, 5 and 10.
  EXPECT_EQ(axis.TickPositions().size(), 3u);
}

TEST_F(AxisOnChart, TicksPastTheMarkedOnesKeepTheirLabelsButNoMarks) {
  // No room for a label: the smallest step, which over this span gives 5001 labels.
  TChartAxis& axis = chart.LeftAxis();
  // A span of 5e-9 on a 5-pixel axis leaves no room for any label step, so the smallest step gives
  // thousands of ticks.
  Place(axis, 1, 1 + 5e-9, 100, 5);
  axis.PlaceTicks();
  const std::vector<TAxisTick>& ticks = axis.PlacedTicks().labelled;
  ASSERT_GT(ticks.size(), 2000u);
  const std::vector<int> pixels = PixelsOf(ticks);
  // Only the first 2000 placed ticks get marks. The rest stay in the labelled list.
  EXPECT_EQ(axis.TickPositions(), std::vector<int>(pixels.begin(), pixels.begin() + 2000));
}

TEST_F(AxisOnChart, LabelTextFollowsTheLocaleAndTheChartEvent) {
  {
    // Comma as the decimal separator and dot for thousands, only inside this block, so the checks
    // after it use the usual separators.
    const plotvik::testing::SeparatorsScope separators(',', ".");
    EXPECT_EQ(chart.LeftAxis().LabelText(1234.5), "1.234,5");
  }

  chart.OnGetAxisLabel = [](TChartAxis&, TChartSeries*, int, std::string& text) { text += " V"; };
  chart.LeftAxis().SetLabelsMultiLine(true);
  // The event appends " V". With multi-line labels the space becomes a line break, so "2 V"
  // becomes "2\nV".
  EXPECT_EQ(chart.LeftAxis().LabelText(2), "2\nV");
}

TEST_F(AxisOnChart, MappingCountsFromTheRightEndAndRoundsHalvesToEven) {
  TChartAxis& bottom = chart.BottomAxis();
  // Range 0..4 over 10 pixels. Value 0.2 lands at 0.5 pixels and rounds to the even 0. Value 0.6
  // lands at 1.5 and rounds to 2.
  Place(bottom, 0, 4, 10, 10);           // 2.5 pixels per unit
  EXPECT_EQ(bottom.PosOfValue(0.2), 0);  // 0.5 -> 0
  EXPECT_EQ(bottom.PosOfValue(0.6), 2);  // 1.5 -> 2
  EXPECT_EQ(bottom.PosOfValue(4), 10);
  // A value whose pixel would be far out of range, and NaN, both map to the centre pixel rather
  // than to an end.
  EXPECT_EQ(bottom.PosOfValue(1e300), bottom.CenterPixel()) << "too far off maps to the centre";
  EXPECT_EQ(bottom.PosOfValue(std::numeric_limits<double>::quiet_NaN()), bottom.CenterPixel());
  bottom.SetInverted(true);
  EXPECT_EQ(bottom.PosOfValue(0), 10);

  TChartAxis& left = chart.LeftAxis();
  // On the vertical axis the maximum is at the top: 3 maps to pixel 0 and 1 maps to pixel 200.
  // Inverting the axis swaps the ends.
  Place(left, 1, 3, 50, 200);
  EXPECT_EQ(left.PosOfValue(3), 0);
  EXPECT_EQ(left.PosOfValue(1), 200);
  EXPECT_DOUBLE_EQ(left.ValueOfPos(left.StartPixel()), left.RangeMax());
  EXPECT_DOUBLE_EQ(left.ValueOfPos(left.EndPixel()), left.RangeMin());
  left.SetInverted(true);
  EXPECT_DOUBLE_EQ(left.ValueOfPos(left.StartPixel()), left.RangeMin());

  // A zero span maps every value to the centre; a zero extent maps every pixel to 0.
  left.SetAutomatic(true);
  left.SetInverted(false);
  Layout(left, 50, 120);
  // The automatic range with no points has zero span, so 7 maps to 60, the centre of 0..120. With
  // a height of 0, every pixel maps back to the value 0.
  EXPECT_EQ(left.PosOfValue(7), 60);
  Layout(left, 50, 0);
  EXPECT_EQ(left.ValueOfPos(3), 0);
}

// One direction case: the axis orientation and inversion, and the pixels where the range minimum
// and maximum must land.
struct MappingCase {
  const char* name;
  bool horizontal;
  bool inverted;
  int pixelOfMinimum;
  int pixelOfMaximum;
  // Lets gtest print the case name instead of the struct's bytes.
  friend void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }
};

class AxisMappingDirection : public ::testing::TestWithParam<MappingCase> {};

TEST_P(AxisMappingDirection, EndsMapBothWays) {
  const MappingCase& c = GetParam();
  // Range -1..3 onto pixels 100..300. Value 1 is the midpoint, so it lands on 200 in every
  // direction. Pixel 150 is a quarter of the way from pixel 100, so it reads 0 when the minimum is
  // at 100 and 2 when the maximum is there.
  const TAxisMapping m{-1, 3, 100, 300, c.horizontal, c.inverted};
  EXPECT_EQ(m.PixelOf(-1), c.pixelOfMinimum);
  EXPECT_EQ(m.PixelOf(3), c.pixelOfMaximum);
  EXPECT_EQ(m.PixelOf(1), 200);
  EXPECT_DOUBLE_EQ(m.ValueOf(c.pixelOfMinimum), -1);
  EXPECT_DOUBLE_EQ(m.ValueOf(c.pixelOfMaximum), 3);
  EXPECT_DOUBLE_EQ(m.ValueOf(150), c.pixelOfMinimum == 100 ? 0 : 2);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, AxisMappingDirection,
    ::testing::Values(MappingCase{"horizontal_grows_rightwards",   true,  false, 100, 300},
                      MappingCase{"horizontal_inverted",           true,  true,  300, 100},
                      MappingCase{"vertical_grows_upwards",        false, false, 300, 100},
                      MappingCase{"vertical_inverted",             false, true,  100, 300}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The mapping rounds without the library; ties go to the even pixel on both sides of zero,
// and values just beside a tie, or too far for a pixel, behave as the library rounding says.
TEST(AxisMappingRounding, SameAsRoundHalfToEven) {
  // Range 0..1 onto pixels 0..1, so PixelOf returns the offset rounded.
  const TAxisMapping m{0, 1, 0, 1, true, false};  // the value is the offset itself
  const double offsets[] = {0.5,
                            1.5,
                            2.5,
                            -0.5,
                            -1.5,
                            -2.5,
                            0.49999999999999994,
                            -0.49999999999999994,
                            1e-300,
                            -1e-300,
                            123456.5,
                            -123457.5,
                            2147483646.5,
                            -2147483646.5,
                            1073741823.4999999,
                            3e9,
                            -3e9,
                            0.0,
                            -0.0};
  for (double offset : offsets) {
    const std::int64_t library = RoundHalfToEven(offset);
    // Within the int range, the expected pixel is the library's rounding, clamped. For example,
    // 2147483646.5 becomes 2147483646 and -2.5 becomes -2. Beyond the range, as with 3e9, the
    // mapping returns 0.
    const int expected = std::fabs(offset) < 2147483647.0 ? ClampToIntRange(library) : 0;
    EXPECT_EQ(m.PixelOf(offset), expected) << offset;
  }
}

// A frame maps its points a block at a time: every value lands where PixelOf puts it, on
// mappings of every direction, with ends where the far values' pixels pass the int range, and
// without a range.
TEST(AxisMappingBlocks, EachValueWherePixelOfPutsIt) {
  const double values[] = {0.5,
                           1.5,
                           -2.5,
                           0.49999999999999994,
                           1e-300,
                           123456.5,
                           -123457.5,
                           2147483646.5,
                           -2147483646.5,
                           3e9,
                           -3e9,
                           0.0,
                           -0.0,
                           1e308,
                           -1e308,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           7.25,
                           -0.75};
  // The list covers all four directions, pixel ranges shifted to ±1000 so that far values overflow
  // differently, and a zero-span range 2..2.
  const TAxisMapping mappings[] = {
      {0, 1, 0, 1, true, false},       {0, 1, 0, 1, true, true},
      {0, 1, 0, 1, false, false},      {-3, 5, 40, 623, true, false},
      {-3, 5, 40, 623, false, true},   {0, 1, 1000, 1001, true, false},
      {0, 1, -1000, -999, true, true}, {0, 1, -1000, -999, false, false},
      {2, 2, 10, 30, true, false},
  };
  for (const TAxisMapping& m : mappings) {
    int pixels[std::size(values)];
    // The whole array is mapped in one call, then each result is compared with mapping that value
    // alone.
    m.PixelsOf(values, pixels);
    for (std::size_t k = 0; k < std::size(values); ++k)
      EXPECT_EQ(pixels[k], m.PixelOf(values[k]))
          << values[k] << " on " << m.rangeMin << "..." << m.rangeMax << " -> " << m.startPixel
          << "..." << m.endPixel << (m.horizontal ? " horizontal" : " vertical")
          << (m.inverted ? " inverted" : "");
  }
}

TEST_F(AxisOnChart, WidenForMarginsMovesTheDataEndsInside) {
  TChartAxis& bottom = chart.BottomAxis();
  Place(bottom, 0, 10, 100, 50);
  // Keeping 10 pixels at each end of a 100-pixel axis leaves 80 pixels for the 10 units of data.
  // The range grows to 12.5 units: -1.25..11.25. The pixel ends stay 0 and 100, and value 0 moves
  // to pixel 10.
  bottom.WidenForMargins(10, 0, 10, 0);
  EXPECT_DOUBLE_EQ(bottom.RangeMin(), -1.25);
  EXPECT_DOUBLE_EQ(bottom.RangeMax(), 11.25);
  EXPECT_EQ(bottom.StartPixel(), 0);
  EXPECT_EQ(bottom.EndPixel(), 100);
  EXPECT_EQ(bottom.PosOfValue(0), 10);
}

TEST_F(AxisOnChart, ComputeRangeFollowsTheSeriesWhileAutomatic) {
  series.AddPoint(0.5, 3);
  series.AddPoint(1.7, -2);
  TChartAxis& bottom = chart.BottomAxis();
  TChartAxis& left = chart.LeftAxis();
  chart.GiveAxesTheirFacts();
  bottom.ComputeRange();
  left.ComputeRange();
  // The range copies the series extremes into Minimum and Maximum. Points x of 0.5 and 1.7 give
  // 0.5..1.7, and y of 3 and -2 give -2..3.
  EXPECT_EQ(bottom.Minimum(), 0.5) << "the published values are overwritten";
  EXPECT_EQ(bottom.Maximum(), 1.7);
  EXPECT_EQ(left.RangeMin(), -2);
  EXPECT_EQ(left.RangeMax(), 3);

  // Only the maximum becomes manual. The minimum still follows the data.
  left.SetAutomaticMaximum(false);
  left.SetMaximum(10);
  left.ComputeRange();
  EXPECT_EQ(left.RangeMax(), 10);
  EXPECT_EQ(left.RangeMin(), -2);

  // An inactive series counts only while no active one is on the axis.
  series.SetActive(false);
  chart.GiveAxesTheirFacts();
  bottom.ComputeRange();
  EXPECT_EQ(bottom.RangeMax(), 1.7);
  TChartSeries other;
  other.SetParentChart(&chart);
  // Once an active series is on the axis, the inactive one no longer counts, so the minimum
  // becomes 5 instead of 0.5.
  other.AddPoint(5, 5);
  chart.GiveAxesTheirFacts();
  bottom.ComputeRange();
  EXPECT_EQ(bottom.RangeMin(), 5);
  // Detached before `other` leaves scope, so the chart keeps no pointer to it.
  other.SetParentChart(nullptr);
}

TEST_F(AxisOnChart, SetAxisRangeOrdersAndWidensAndTurnsAutomaticOff) {
  TChartAxis& axis = chart.LeftAxis();
  // Equal ends are widened by 1e-10, reversed ends are swapped, and any manual range turns all
  // three automatic flags off.
  axis.SetAxisRange(2, 2);
  EXPECT_EQ(axis.Minimum(), 2);
  EXPECT_EQ(axis.Maximum(), 2 + 1e-10);
  axis.SetAxisRange(5, 1);
  EXPECT_EQ(axis.Minimum(), 1);
  EXPECT_EQ(axis.Maximum(), 5);
  EXPECT_FALSE(axis.Automatic());
  EXPECT_FALSE(axis.AutomaticMinimum());
  EXPECT_FALSE(axis.AutomaticMaximum());
}

TEST_F(AxisOnChart, AutomaticFlagsFollowEachOther) {
  TChartAxis& axis = chart.BottomAxis();
  // Automatic is true only while both ends are automatic. Setting Automatic sets both.
  axis.SetAutomaticMinimum(false);
  EXPECT_FALSE(axis.Automatic());
  EXPECT_TRUE(axis.AutomaticMaximum());
  axis.SetAutomaticMinimum(true);
  EXPECT_TRUE(axis.Automatic());
  axis.SetAutomatic(false);
  EXPECT_FALSE(axis.AutomaticMinimum());
  EXPECT_FALSE(axis.AutomaticMaximum());
  // While the form is read, each flag keeps its own declared value.
  chart.BeginLoading();
  axis.SetAutomatic(true);
  EXPECT_FALSE(axis.AutomaticMinimum());
  chart.EndLoading();
}

TEST_F(AxisOnChart, ScrollAxisWithLimitsMovesOnlyTowardsData) {
  series.AddPoint(0, 0);
  series.AddPoint(10, 10);
  chart.GiveAxesTheirFacts();
  TChartAxis& axis = chart.LeftAxis();
  axis.SetAxisRange(0, 10);
  // With limits, a scroll past the data is refused. The data spans 0..10 and so does the range, so
  // neither direction moves it.
  axis.ScrollAxis(1, true);
  EXPECT_EQ(axis.Maximum(), 10) << "no data above the maximum";
  axis.ScrollAxis(-1, true);
  EXPECT_EQ(axis.Minimum(), 0) << "no data below the minimum";
  // Without limits the range moves by 0.3 to 0.3..10.3. Scrolling back by -0.3 with limits is
  // allowed, since data lies below 0.3.
  axis.ScrollAxis(0.3, false);
  EXPECT_DOUBLE_EQ(axis.Minimum(), 0.3);
  EXPECT_DOUBLE_EQ(axis.Maximum(), 10.3);
  axis.ScrollAxis(-0.3, true);
  EXPECT_DOUBLE_EQ(axis.Minimum(), 0);
}

// `setup` is applied to both axes, and `ticksBand` is the expected number of pixels each axis
// takes from its side of the rectangle.
struct BandCase {
  const char* name;
  std::function<void(TChartAxis&)> setup;
  int ticksBand;
};

TEST_F(AxisOnChart, TicksBandAddsAxisLineTicksAndMinorTicks) {
  // clang-format off
  const BandCase cases[] = {
      {"defaults",         [](TChartAxis&) {},                                                                                 7},
      {"longer_ticks",     [](TChartAxis& a) { a.SetTickLength(10); },                                                         13},
      {"no_axis_line",     [](TChartAxis& a) { a.Axis().SetVisible(false); },                                                  4},
      {"no_ticks",         [](TChartAxis& a) { a.Ticks().SetVisible(false); },                                                 3},
      {"minor_ticks_only", [](TChartAxis& a) { a.Axis().SetVisible(false); a.Ticks().SetVisible(false); },                     2},
      {"nothing",          [](TChartAxis& a) { a.Axis().SetVisible(false); a.Ticks().SetVisible(false); a.MinorTicks().SetVisible(false); }, 0},
  };
  // clang-format on
  for (const BandCase& c : cases) {
    // A fresh chart for each case, so one case's settings do not carry into the next.
    TCustomChart fresh;
    TChartAxis& bottom = fresh.BottomAxis();
    TChartAxis& left = fresh.LeftAxis();
    for (TChartAxis* a : {&bottom, &left}) {
      // Labels off, so only the axis line, ticks and minor ticks take space.
      a->SetLabels(false);
      c.setup(*a);
    }
    TRect r{10, 10, 200, 100};
    bottom.ReserveSpace(r);
    left.ReserveSpace(r);
    // The left axis moves the left edge in and the bottom axis moves the bottom edge up. The top
    // and right edges stay put.
    EXPECT_EQ(r, (TRect{10 + c.ticksBand, 10, 200, 100 - c.ticksBand})) << c.name;
  }
}

TEST_F(AxisOnChart, FixedTitleAndLabelBandsAreTakenFromTheOutside) {
  for (TChartAxis* a : {&chart.BottomAxis(), &chart.LeftAxis()}) {
    a->Title().SetCaption("T");
    a->SetTitleSize(20);
    a->SetLabelsSize(30);
  }
  TRect r{0, 0, 300, 200};
  chart.BottomAxis().ReserveSpace(r);
  chart.LeftAxis().ReserveSpace(r);
  // Each axis takes 57 pixels: a 20-pixel title, 30 pixels of labels, and the 7-pixel default tick
  // band. The bottom title starts at 200 - 20 = 180 and its labels at 150. The left title ends at
  // 20 and its labels at 50.
  EXPECT_EQ(r, (TRect{57, 0, 300, 143}));
  EXPECT_EQ(chart.BottomAxis().TitlePos(), 180);
  EXPECT_EQ(chart.BottomAxis().LabelsPos(), 150);
  EXPECT_EQ(chart.LeftAxis().TitlePos(), 20);
  EXPECT_EQ(chart.LeftAxis().LabelsPos(), 50);
}

// A setter call that must throw AxisException with `message`, plus a reader whose value must still
// equal `before` afterwards.
struct SetterCase {
  const char* name;
  std::function<void(TChartAxis&)> set;
  std::function<double(const TChartAxis&)> read;
  double before;
  const char* message;
};

TEST_F(AxisOnChart, RefusedSettersKeepTheValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // clang-format off
  const SetterCase cases[] = {
      {"increment",     [](TChartAxis& a) { a.SetIncrement(-0.1); },        [](const TChartAxis& a) { return a.Increment(); },        0,  "Axis increment must be >= 0"},
      {"increment_nan", [nan](TChartAxis& a) { a.SetIncrement(nan); },      [](const TChartAxis& a) { return a.Increment(); },        0,  "Axis increment must be >= 0"},
      // on an automatic axis too, though the next paint would overwrite both
      {"minimum",       [](TChartAxis& a) { a.SetMinimum(1); },             [](const TChartAxis& a) { return a.Minimum(); },          0,  "Axis Minimum Value must be <= Maximum"},
      {"maximum",       [](TChartAxis& a) { a.SetMaximum(-1); },            [](const TChartAxis& a) { return a.Maximum(); },          0,  "Axis Maximum Value must be >= Minimum"},
      {"separation",    [](TChartAxis& a) { a.SetLabelsSeparation(-1); },   [](const TChartAxis& a) { return a.LabelsSeparation(); }, 10, "Labels Separation % must be greater than 0"},
  };
  // clang-format on
  for (const SetterCase& c : cases) {
    TChartAxis& axis = chart.LeftAxis();
    try {
      c.set(axis);
      // ADD_FAILURE is non-fatal, so the remaining cases still run.
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const AxisException& e) {
      EXPECT_EQ(e.Message(), c.message) << c.name;
    }
    // The refused value is not stored. The default range 0..0 makes SetMinimum(1) and
    // SetMaximum(-1) cross the other end.
    EXPECT_EQ(c.read(axis), c.before) << c.name;
  }
  // The refused minimum and maximum setters did not turn the axis manual.
  EXPECT_TRUE(chart.LeftAxis().Automatic());
}

TEST_F(AxisOnChart, OnlyTheBottomAndLeftAxesOfALineChartAreVisible) {
  // With an active line series, only the bottom and left axes show. The top axis has no label
  // style, while the left axis writes values.
  EXPECT_TRUE(chart.BottomAxis().IsVisible());
  EXPECT_TRUE(chart.LeftAxis().IsVisible());
  EXPECT_FALSE(chart.TopAxis().IsVisible());
  EXPECT_FALSE(chart.RightAxis().IsVisible());
  EXPECT_FALSE(chart.DepthAxis().IsVisible());
  EXPECT_EQ(chart.LeftAxis().ResolvedLabelStyle(), talValue);
  EXPECT_EQ(chart.TopAxis().ResolvedLabelStyle(), talNone);

  // With no active series every standard axis shows.
  series.SetActive(false);
  chart.GiveAxesTheirFacts();
  EXPECT_TRUE(chart.TopAxis().IsVisible());
  EXPECT_FALSE(chart.DepthAxis().IsVisible());
  // SetAxisVisible(false) hides even the bottom axis.
  chart.SetAxisVisible(false);
  EXPECT_FALSE(chart.BottomAxis().IsVisible());
}

TEST_F(AxisOnChart, AxesAnswerFromTheSeriesAsTheLastFrameFoundThem) {
  chart.SetBounds(0, 0, 300, 200);
  series.AddPoint(1, 2);
  chart.PaintWindow();
  // The axes read the series extents found while painting, so the added point and the inactive
  // flag have no effect until the next PaintWindow.
  EXPECT_EQ(chart.BottomAxis().ChartMaximum(), 1);
  series.AddPoint(7, 9);
  series.SetActive(false);
  EXPECT_EQ(chart.BottomAxis().ChartMaximum(), 1) << "the axis does not look at the series";
  EXPECT_FALSE(chart.TopAxis().IsVisible());
  chart.PaintWindow();
  // After the repaint, the inactive series counts again because no active series is left. That
  // gives 7 and 2, and the top axis shows.
  EXPECT_EQ(chart.BottomAxis().ChartMaximum(), 7);
  EXPECT_EQ(chart.LeftAxis().ChartMinimum(), 2);
  EXPECT_TRUE(chart.TopAxis().IsVisible()) << "no active series: every standard axis shows";
}

}  // namespace
}  // namespace plotvik
