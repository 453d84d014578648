#pragma once

#include <memory>

#include "session/session_listener.h"

namespace plotvik {

class TApplication;
class TForm;
class TPageControl;
class TSweepSession;

// Keeps the charts from following a read record by record where nobody could see them do it:
// the charts of the pages out of sight always, and the chart on screen while a read runs (it
// is drawn only once the read has ended, or in a box's message loop, and a frame catches up).
// A chart catches up when its page is shown, when it is drawn or copied, and the hidden ones
// one by one in idle time, once the chart on screen has drawn the frame it owed.
class TPageRefills : private TSessionListener {
 public:
  TPageRefills(TApplication& application, TSweepSession& session, TForm& form,
               TPageControl& pageControl);
  ~TPageRefills() override;
  TPageRefills(const TPageRefills&) = delete;
  TPageRefills& operator=(const TPageRefills&) = delete;

 private:
  void SessionChanged(TSessionChange change) override;
  void HoldCharts();
  void ScheduleCatchUp();
  void CatchUpNextChart();
  void FrameDrawn();

  TApplication& application_;
  TSweepSession& session_;
  TForm& form_;
  TPageControl& pageControl_;
  int readsRunning_ = 0;
  bool catchUpQueued_ = false;
  // The chart on screen had a frame to draw when a catch-up was due: the next one waits for it.
  bool waitingForFrame_ = false;
  // A queued catch-up finds it gone when the window went first.
  std::shared_ptr<TPageRefills*> self_;
};

}  // namespace plotvik
