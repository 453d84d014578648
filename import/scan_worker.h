#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "import/line_scan.h"

namespace plotvik {

// A run of lines read ahead of the table, with what scanning them found and how the reading
// ended after them.
struct TLineBatch {
  // The lines' texts one after another: line i is text[starts[i], starts[i + 1]).
  std::string text;
  std::vector<std::size_t> starts{0};
  std::vector<TLineScan> scans;
  // The reading stopped after the lines: at the end of the file, or at a failure that is to
  // surface only once they are posted.
  bool atEnd = false;
  std::exception_ptr failure;
  // For a failure of the read of a line (not of the check before it): that line's text as far
  // as it was read.
  bool failureHasLine = false;
  std::string failedLine;
  // Set by the worker once it has scanned the lines; read and written under its mutex only.
  bool scanned = false;

  std::size_t LineCount() const { return starts.size() - 1; }
  std::string_view Line(std::size_t i) const {
    return std::string_view(text).substr(starts[i], starts[i + 1] - starts[i]);
  }
  char* LineData(std::size_t i) { return text.data() + starts[i]; }
  // Empties the batch, keeping its storage for the next one.
  void Clear();
};

// A thread that scans the batches handed to it, in the order they come. Between Start and Wait a
// batch belongs to the worker alone; the handing over and the handing back go through one
// mutex, so the scan results are seen whole. Destroying the worker stops it after the line it
// is on and joins it, also while an exception unwinds past it.
class TScanWorker {
 public:
  explicit TScanWorker(char separator);
  ~TScanWorker() = default;
  TScanWorker(const TScanWorker&) = delete;
  TScanWorker& operator=(const TScanWorker&) = delete;

  // Sizes the batch's results and queues it for scanning.
  void Start(TLineBatch& batch);
  // Returns once `batch` has been scanned.
  void Wait(const TLineBatch& batch);

 private:
  void Run(std::stop_token stop);

  const char separator_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  // Not owned; the first is being scanned.
  std::deque<TLineBatch*> queue_;
  // Last, so that it stops and joins before the members it uses go.
  std::jthread thread_;
};

}  // namespace plotvik
