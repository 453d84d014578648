/*
 * Hands batches from the loading thread to one scanning thread through a queue and a condition
 * variable. The worker leaves a batch at the queue's front while it scans it outside the lock. It
 * then pops the batch, sets scanned under the lock and wakes every waiter. On a stop request the
 * remaining lines are skipped, but the batch is still marked scanned.
 */
#include "import/scan_worker.h"

namespace plotvik {

void TLineBatch::Clear() {
  text.clear();
  // One start of 0 makes LineCount zero.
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
    batch.scanned = false;
    queue_.push_back(&batch);
  }
  changed_.notify_all();
}

void TScanWorker::Wait(const TLineBatch& batch) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&batch] { return batch.scanned; });
}

void TScanWorker::Run(std::stop_token stop) {
  std::string scratch;
  for (;;) {
    TLineBatch* batch = nullptr;
    {
      std::unique_lock lock(mutex_);
      // Returns false only when a stop is requested while nothing is queued.
      if (!changed_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
      batch = queue_.front();
    }
    const std::size_t lines = batch->LineCount();
    for (std::size_t i = 0; i < lines && !stop.stop_requested(); ++i) {
      ScanLine(batch->Line(i), separator_, scratch, batch->scans[i]);
    }
    {
      std::lock_guard lock(mutex_);
      queue_.pop_front();
      batch->scanned = true;
    }
    changed_.notify_all();
  }
}

}  // namespace plotvik
