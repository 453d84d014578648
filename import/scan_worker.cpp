#include "import/scan_worker.h"

namespace plotvik {

void TLineBatch::Clear() {
  text.clear();
  starts.assign(1, 0);
  scans.clear();
  atEnd = false;
  failure = nullptr;
  failureHasLine = false;
  failedLine.clear();
}

TScanWorker::TScanWorker(char separator)
    : separator_(separator), thread_([this](std::stop_token stop) { Run(stop); }) {}

void TScanWorker::Start(TLineBatch& batch) {
  batch.scans.resize(batch.LineCount());
  {
    std::lock_guard lock(mutex_);
    batch_ = &batch;
    busy_ = true;
  }
  changed_.notify_all();
}

void TScanWorker::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
}

void TScanWorker::Run(std::stop_token stop) {
  std::string scratch;
  for (;;) {
    TLineBatch* batch = nullptr;
    {
      std::unique_lock lock(mutex_);
      if (!changed_.wait(lock, stop, [this] { return busy_; })) return;
      batch = batch_;
    }
    const std::size_t lines = batch->LineCount();
    for (std::size_t i = 0; i < lines && !stop.stop_requested(); ++i) {
      ScanLine(batch->Line(i), separator_, scratch, batch->scans[i]);
    }
    {
      std::lock_guard lock(mutex_);
      busy_ = false;
    }
    changed_.notify_all();
  }
}

}  // namespace plotvik
