#include "import/sweep_file_loader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string_view>
#include <utility>

#include "import/convert_to_float.h"
#include "import/line_scan.h"
#include "import/scan_worker.h"
#include "platform/exceptions.h"
#include "platform/locale_settings.h"
#include "platform/scope_guard.h"
#include "table/data_set.h"
#include "table/field.h"
#include "table/variant.h"

namespace plotvik {

void TSweepFileLoader::actOpenFileExecute(TSweepFileUi& ui) {
  std::optional<std::string> fileName = ui.ChooseFile();
  if (!fileName) return;
  sweepFile_.SetFileName(*fileName);
  sweepFile_.OpenForReading();
  sweepFile_.CheckIO();
  // An exception must not leave the file held until the next load, nor leave this close's code
  // to surface at the next load's first check.
  TScopeGuard closeOnFailure([this] {
    if (sweepFile_.IsOpen()) sweepFile_.CloseAfterFailure();
  });
  StartRun();
  ReadLines(ui);
  closeOnFailure.Dismiss();
  sweepFile_.CloseReader();
  sweepFile_.CheckIO();
}

void TSweepFileLoader::ReadLines(TSweepFileUi& ui) {
  try {
    // Nothing re-reads the separator while the load runs on this thread, so one reading serves
    // the whole load, the worker's part included.
    const char separator = LocaleDecimalChar;
    if (LoadPlainLines()) LoadBatches(separator);
  } catch (...) {
    // A writer (an editor saving, the modelling program's next sweep) must not wait on the box.
    sweepFile_.StopReading();
    // Whatever went wrong (a read, a number, a tenth column, memory, the table), the user is
    // told only that the file is not a sweep file; the exception's own text is never shown.
    ui.ShowWarning(kInvalidFileFormat);
  }
}

bool TSweepFileLoader::LoadPlainLines() {
  std::size_t bytes = 0;
  for (std::size_t lines = 0; lines < batching_.plainLines && bytes < batching_.plainBytes;
       ++lines) {
    bool atEnd = sweepFile_.AtEnd();
    sweepFile_.CheckIO();
    if (atEnd) return false;
    sweepFile_.ReadLineText(currentLine_);
    sweepFile_.SkipLineEnd();
    sweepFile_.CheckIO();
    bytes += currentLine_.size() + 1;
    LoadLine(currentLine_);
  }
  return true;
}

void TSweepFileLoader::LoadBatches(char separator) {
  // A few batches in flight let either thread run on while the other is not scheduled, which
  // on a busy machine matters more than their size.
  constexpr std::size_t kBatchesInFlight = 4;
  std::array<TLineBatch, kBatchesInFlight> batches;
  // Declared after the batches, so that it is joined before they go, however this ends.
  TScanWorker worker(separator);
  std::size_t read = 0;    // batches read and handed to the worker
  std::size_t stored = 0;  // batches whose lines are in the table
  bool reading = true;
  auto readNext = [&] {
    TLineBatch& batch = batches[read % kBatchesInFlight];
    ReadBatch(batch);
    worker.Start(batch);
    ++read;
    reading = !batch.atEnd && !batch.failure;
  };
  while (reading && read < kBatchesInFlight) readNext();
  while (stored < read) {
    TLineBatch& batch = batches[stored % kBatchesInFlight];
    worker.Wait(batch);
    ReplayBatch(batch, separator);
    ++stored;
    if (reading) readNext();
  }
}

void TSweepFileLoader::ReadBatch(TLineBatch& batch) {
  batch.Clear();
  try {
    while (batch.LineCount() < batching_.batchLines && batch.text.size() < batching_.batchBytes) {
      bool atEnd = sweepFile_.AtEnd();
      sweepFile_.CheckIO();
      if (atEnd) {
        batch.atEnd = true;
        return;
      }
      const std::size_t start = batch.text.size();
      sweepFile_.AppendNextLineText(batch.text);
      sweepFile_.SkipLineEnd();
      try {
        sweepFile_.CheckIO();
      } catch (...) {
        // A load line by line would hold this line's text as read when the check raised.
        batch.failedLine.assign(batch.text, start);
        batch.text.resize(start);
        batch.failureHasLine = true;
        throw;
      }
      batch.starts.push_back(batch.text.size());
    }
  } catch (...) {
    batch.failure = std::current_exception();
  }
}

void TSweepFileLoader::ReplayBatch(TLineBatch& batch, char separator) {
  const std::size_t lines = batch.LineCount();
  for (std::size_t i = 0; i < lines; ++i) {
    table_.Append();
    table_.Edit();
    ReplayLine(batch, i, separator);
    table_.Post();
  }
  if (batch.failure) {
    if (batch.failureHasLine) currentLine_ = std::move(batch.failedLine);
    std::rethrow_exception(batch.failure);
  }
}

void TSweepFileLoader::ReplayLine(TLineBatch& batch, std::size_t i, char separator) {
  char* line = batch.LineData(i);
  const std::string_view view = batch.Line(i);
  const TLineScan& scan = batch.scans[i];
  std::size_t rest = 0;
  std::size_t kept = view.size();
  int column = 0;
  bool walking = false;
  try {
    for (; column < scan.count; ++column) {
      table_.Fields(column).SetAsFloat(scan.values[column]);
      kept = std::min(kept, scan.ends[column] + kKeptAfterToken);
      rest = scan.ends[column];
    }
    walking = true;
    if (!scan.complete) StoreTokens(line, column, rest, kept, separator);
  } catch (...) {
    if (!walking) {
      // The table refused a converted token; walking the line, the loader would have
      // rewritten that token before asking the table.
      const std::size_t start = TokenStart(view, rest);
      std::replace(line + start, line + TokenEnd(view, start, kept), '.', separator);
    }
    currentLine_.assign(line + rest, kept - rest);
    throw;
  }
  // Only the last line's rest is left behind, as a load line by line leaves it.
  if (i + 1 == batch.LineCount() && !batch.failureHasLine) {
    currentLine_.assign(line + rest, kept - rest);
  }
}

void TSweepFileLoader::StartRun() {
  ++runCount_;
  // Closing cancels a record that a failed load left pending, then drops every record.
  if (table_.Active()) table_.Close();
  table_.Open();
}

void TSweepFileLoader::LoadLine(std::string& line) {
  table_.Append();
  table_.Edit();
  ParseLineIntoRecord(line);
  table_.Post();
}

void TSweepFileLoader::ParseLineIntoRecord(std::string& line) {
  // The line is walked by index over [rest, kept) and cut to that part once, at the end or at a
  // failure, which leaves it as cutting after every token would.
  std::size_t rest = 0;
  std::size_t kept = line.size();
  auto cut = [&] {
    line.erase(kept);
    line.erase(0, rest);
  };
  try {
    StoreTokens(line.data(), 0, rest, kept, LocaleDecimalChar);
  } catch (...) {
    cut();
    throw;
  }
  cut();
}

void TSweepFileLoader::StoreTokens(char* line, int column, std::size_t& rest, std::size_t& kept,
                                   char separator) {
  // `kept` only shrinks, so the view stays over the part still to be read.
  const std::string_view view(line, kept);
  while (HasVisibleCharacter(view, rest, kept)) {
    const std::size_t start = TokenStart(view, rest);
    std::size_t p = start;
    while (p < kept && line[p] != ' ') {
      if (line[p] == '.') line[p] = separator;
      ++p;
    }
    // The field comes first: a tenth token fails here whatever it holds.
    TField& field = table_.Fields(column);
    long double value = ConvertToFloat(std::string_view(line + start, p - start));
    double stored = static_cast<double>(value);
    if (std::isinf(stored)) throw EOverflow("Floating point overflow");
    field.SetAsFloat(stored);
    ++column;
    kept = std::min(kept, p + kKeptAfterToken);
    rest = p;
  }
}

}  // namespace plotvik
