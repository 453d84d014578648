/*
 * Shared helpers for the application tests. A GoogleTest environment creates the one TApplication
 * before any test and destroys it in TearDown. Scripted dialogs are installed into that
 * application. Simulated left-button drags zoom a chart in and out. Other helpers read a table's
 * heights, take a page's painted frame, and run the event loop until the hidden charts have caught
 * up.
 */
#include "app_test_support.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <memory>
#include <stdexcept>

#include "app/chart_pages.h"
#include "app/form1.h"
#include "chart/custom_chart_panel.h"
#include "chart/db_chart.h"
#include "platform/gui/panel_widget.h"
#include "table/field.h"
#include "table/mem_table.h"

namespace plotvik::testing {

namespace {

// The application object lives from before the first test to after the last, and goes before
// the process's exit: the toolkit cannot be torn down by static destructors.
class ApplicationEnvironment : public ::testing::Environment {
 public:
  // argc_ and argv_ are members, so they last as long as the application built from them.
  void SetUp() override { application = std::make_unique<TApplication>(argc_, argv_); }
  void TearDown() override { application.reset(); }

  std::unique_ptr<TApplication> application;

 private:
  int argc_ = 1;
  // 17 letters and the terminating zero.
  char name_[18] = "plotvik_app_tests";
  // argv ends in a null pointer.
  char* argv_[2] = {name_, nullptr};
};

// GoogleTest owns the environment.
ApplicationEnvironment* const environment = static_cast<ApplicationEnvironment*>(
    ::testing::AddGlobalTestEnvironment(std::make_unique<ApplicationEnvironment>().release()));

}  // namespace

TApplication& TestApplication() {
  // Valid only between the environment's SetUp and TearDown.
  return *environment->application;
}

ScriptedDialogs& InstallScriptedDialogs() {
  auto dialogs = std::make_unique<ScriptedDialogs>();
  // The reference is taken before ownership moves into the application.
  ScriptedDialogs& ref = *dialogs;
  TestApplication().SetDialogs(std::move(dialogs));
  return ref;
}

void DragWithLeftButton(QWidget& widget, QPoint from, QPoint to) {
  QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, from);
  // The halfway move gives the widget motion between press and release: from (10,10) to (30,50) it
  // passes (20,30).
  QTest::mouseMove(&widget, (from + to) / 2);
  QTest::mouseMove(&widget, to);
  QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, to);
}

namespace {

QWidget& WindowOf(TCustomChartPanel& chart) {
  QWidget* widget = PanelWidgetOf(chart);
  if (widget == nullptr) throw std::logic_error("the chart has no window to drag through");
  return *widget;
}

QPoint UpperLeftQuarter(const TRect& r) {
  // Integer division; a rectangle at (0,0) 400 wide and 200 high gives (100,50) here and (300,150)
  // below.
  return {r.Left + r.Width() / 4, r.Top + r.Height() / 4};
}
QPoint LowerRightQuarter(const TRect& r) {
  return {r.Left + 3 * r.Width() / 4, r.Top + 3 * r.Height() / 4};
}

}  // namespace

void ZoomIntoMiddle(TCustomChartPanel& chart) {
  const TRect r = chart.ChartRect();
  DragWithLeftButton(WindowOf(chart), UpperLeftQuarter(r), LowerRightQuarter(r));
}

void ZoomBackOut(TCustomChartPanel& chart) {
  const TRect r = chart.ChartRect();
  DragWithLeftButton(WindowOf(chart), LowerRightQuarter(r), UpperLeftQuarter(r));
}

std::vector<double> Heights(TMemTable& table) {
  std::vector<double> heights;
  if (!table.Active()) return heights;
  // Leaves the cursor at the end of the table.
  for (table.First(); !table.Eof(); table.Next()) {
    heights.push_back(table.FieldByName("height").AsFloat());
  }
  return heights;
}

std::vector<TRGB> PagePixels(TForm1& form, int page) {
  TDBChart& chart = PageChart(form, page);
  // Painted first so the image holds the current frame.
  chart.PaintWindow();
  const TBitmap& image = chart.WindowImage();
  return std::vector<TRGB>(image.Pixels().begin(), image.Pixels().end());
}

void RunIdleWork(TForm1& form) {
  auto owing = [&] {
    for (int page = 0; page < kChartPageCount; ++page) {
      if (PageChart(form, page).RefillOwed()) return true;
    }
    return false;
  };
  // The catch-up may wait for the window's first frame, and so for the display to show it.
  for (int turn = 0; turn < 10000 && owing(); ++turn) {
    QCoreApplication::processEvents();
    // Waits 1 ms only while something is still owed; 10000 turns bound the loop.
    if (owing()) QTest::qWait(1);
  }
  // A failed expectation: the test goes on.
  EXPECT_FALSE(owing()) << "the charts out of sight were not caught up in idle time";
}

}  // namespace plotvik::testing
