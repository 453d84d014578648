// Loads the input as a whole sweep file through the real loader, twice: once as a short file
// loads (line by line) and once cut into batches of a few lines that a second thread converts.
// Both loads must end alike. The file lives in memory (memfd) and is reached by its /proc name,
// so each run costs no disk write.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "import/sweep_file_loader.h"
#include "platform/component.h"
#include "platform/exceptions.h"
#include "table/data_set.h"
#include "table/field.h"
#include "table/mem_table.h"
#include "table/sweep_table.h"

namespace {

struct Fixture {
  plotvik::TComponent owner{"Form1"};
  plotvik::TMemTable& table = plotvik::CreateSweepTable(owner);
  plotvik::TSweepFileLoader loader{table};
  plotvik::TNamedFileUi ui;
  explicit Fixture(int fd) { ui.SetFileName("/proc/self/fd/" + std::to_string(fd)); }
};

// The fields of the current record, a null one as a byte 0 and a set one as 1 and its bits.
std::string RecordBytes(plotvik::TDataSet& table) {
  std::string bytes;
  for (int f = 0; f < table.FieldCount(); ++f) {
    double value = 0;
    const bool set = table.Fields(f).GetData(&value);
    bytes += set ? '\1' : '\0';
    if (set) bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  return bytes;
}

// Checks what one load must leave behind and returns all of it, the pending record dropped.
std::vector<std::string> Outcome(Fixture& fixture, std::size_t lines) {
  plotvik::TDataSet& table = fixture.table;
  if (fixture.loader.SweepFile().PendingIOCode() != 0) std::abort();
  if (fixture.loader.SweepFile().IsOpen()) std::abort();
  // A clean load leaves the table browsing, a warned one inserting its failing line's record.
  auto state = table.State();
  if (fixture.ui.WarningCount() == 0 && state != plotvik::DataSetState::StateBrowse) std::abort();
  if (fixture.ui.WarningCount() == 1 && state != plotvik::DataSetState::StateInsert) std::abort();
  if (fixture.ui.WarningCount() > 1) std::abort();
  // Never more records than lines.
  if (static_cast<std::size_t>(table.RecordCount()) > lines) std::abort();
  std::vector<std::string> outcome{fixture.loader.CurrentLine()};
  if (state == plotvik::DataSetState::StateInsert) {
    outcome.push_back("pending " + RecordBytes(table));
    table.Cancel();
  }
  for (table.First(); !table.Eof(); table.Next()) outcome.push_back(RecordBytes(table));
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = [] {
    const int created = ::memfd_create("sweep", 0);
    if (created < 0) std::abort();
    return created;
  }();
  static Fixture lineByLine(fd);
  static Fixture batched(fd);
  if (::ftruncate(fd, 0) != 0) std::abort();
  if (size > 0 && ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  std::size_t lines = 1;
  for (std::size_t i = 0; i < size; ++i) lines += data[i] == '\n';
  lineByLine.ui.ResetWarnings();
  lineByLine.loader.actOpenFileExecute(lineByLine.ui);  // the file opens, so nothing may escape
  const std::vector<std::string> expected = Outcome(lineByLine, lines);
  // The batches' edges move with the input's size, so they fall everywhere.
  batched.loader.SetBatching(plotvik::TLoadBatching{size % 3, 1 << 20, 1 + size % 5, 1 << 20});
  batched.ui.ResetWarnings();
  batched.loader.actOpenFileExecute(batched.ui);
  if (Outcome(batched, lines) != expected) std::abort();
  if (batched.ui.WarningCount() != lineByLine.ui.WarningCount()) std::abort();
  return 0;
}
