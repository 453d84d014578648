#include "app/page_refills.h"

#include "app/chart_pages.h"
#include "chart/db_chart.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/page_control.h"
#include "platform/handler_list.h"
#include "session/sweep_session.h"

namespace plotvik {

TPageRefills::TPageRefills(TApplication& application, TSweepSession& session, TForm& form,
                           TPageControl& pageControl)
    : application_(application),
      session_(session),
      form_(form),
      pageControl_(pageControl),
      self_(std::make_shared<TPageRefills*>(this)) {
  for (int page = 0; page < kChartPageCount; ++page) {
    TDBChart& chart = PageChart(form_, page);
    chart.OnRefillOwed = [this](TCustomDBChart&) { ScheduleCatchUp(); };
    AddHandler(chart.OnAfterDraw, [weak = std::weak_ptr<TPageRefills*>(self_)](TCustomAxisPanel&) {
      if (const auto self = weak.lock()) (*self)->FrameDrawn();
    });
  }
  pageControl_.OnChange = [this] { HoldCharts(); };
  HoldCharts();
  session_.AddListener(*this);
}

TPageRefills::~TPageRefills() {
  session_.RemoveListener(*this);
  pageControl_.OnChange = nullptr;
  // The charts go with the window: what they owe is never paid.
  for (int page = 0; page < kChartPageCount; ++page) PageChart(form_, page).OnRefillOwed = nullptr;
}

void TPageRefills::SessionChanged(TSessionChange change) {
  if (change == TSessionChange::scReadStarting) {
    ++readsRunning_;
  } else if (change == TSessionChange::scReadEnded && readsRunning_ > 0) {
    --readsRunning_;
  } else {
    return;
  }
  HoldCharts();
}

void TPageRefills::HoldCharts() {
  const int active = readsRunning_ > 0 ? -1 : pageControl_.ActivePageIndex();
  // The chart coming into sight, or on screen when a read ends, catches up at once and follows
  // the table again.
  for (int page = 0; page < kChartPageCount; ++page) {
    PageChart(form_, page).SetRefillsHeld(page != active);
  }
}

void TPageRefills::ScheduleCatchUp() {
  if (catchUpQueued_) return;
  catchUpQueued_ = true;
  application_.QueueIdleCommand([weak = std::weak_ptr<TPageRefills*>(self_)] {
    if (const auto self = weak.lock()) (*self)->CatchUpNextChart();
  });
}

void TPageRefills::FrameDrawn() {
  if (!waitingForFrame_) return;
  waitingForFrame_ = false;
  ScheduleCatchUp();
}

void TPageRefills::CatchUpNextChart() {
  catchUpQueued_ = false;
  // What the user is about to see comes first: a load's records reach the chart on screen
  // before the others, but its frame may still be waiting for the window's paint.
  if (form_.Visible() && PageChart(form_, pageControl_.ActivePageIndex()).PaintPending()) {
    waitingForFrame_ = true;
    return;
  }
  // One chart a turn of the message loop, so a key or a click waits for one chart at most.
  for (int page = 0; page < kChartPageCount; ++page) {
    TDBChart& chart = PageChart(form_, page);
    if (!chart.RefillOwed()) continue;
    chart.CatchUp();
    break;
  }
  for (int page = 0; page < kChartPageCount; ++page) {
    if (PageChart(form_, page).RefillOwed()) {
      ScheduleCatchUp();
      return;
    }
  }
}

}  // namespace plotvik
