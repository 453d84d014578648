// A long File > Open converts its lines on a second thread while the calling thread stores them.
// Whatever the batches' edges, the load must end exactly as a load line by line does: the same
// records to the bit, the same pending record, the same exception behind the warning and the
// same rest of the last line.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "import/line_reader.h"
#include "import/sweep_file_loader.h"
#include "platform/component.h"
#include "platform/exceptions.h"
#include "platform/os_file.h"
#include "table/field.h"
#include "table/mem_table.h"
#include "table/sweep_table.h"
#include "tests/import/temp_dir.h"
#include "tests/support/locale_separators.h"

namespace plotvik {
namespace {

using testing::TempDir;

// Everything a load leaves behind that a user or a later load could tell apart.
struct LoadOutcome {
  std::vector<std::vector<std::optional<std::uint64_t>>> stored;
  bool pending = false;
  std::vector<std::optional<std::uint64_t>> pendingFields;
  std::optional<std::string> error;  // the exception behind the warning
  std::string currentLine;
  bool operator==(const LoadOutcome&) const = default;
  friend void PrintTo(const LoadOutcome& o, std::ostream* os) {
    *os << o.stored.size() << " records, " << (o.pending ? "pending, " : "") << "error '"
        << o.error.value_or("none") << "', rest of " << o.currentLine.size() << " bytes";
  }
};

std::vector<std::optional<std::uint64_t>> FieldBits(TDataSet& table) {
  std::vector<std::optional<std::uint64_t>> fields;
  for (int f = 0; f < table.FieldCount(); ++f) {
    double value = 0;
    fields.push_back(table.Fields(f).GetData(&value)
                         ? std::optional<std::uint64_t>(std::bit_cast<std::uint64_t>(value))
                         : std::nullopt);
  }
  return fields;
}

// Drops the pending record, then reads the stored ones.
void Collect(TDataSet& table, LoadOutcome& outcome) {
  if (table.State() == DataSetState::StateInsert) {
    outcome.pending = true;
    outcome.pendingFields = FieldBits(table);
    table.Cancel();
  }
  for (table.First(); !table.Eof(); table.Next()) outcome.stored.push_back(FieldBits(table));
}

// Keeps the message of the exception that the warning stands for.
class CatchingUi : public TSweepFileUi {
 public:
  explicit CatchingUi(std::string fileName) : fileName_(std::move(fileName)) {}
  std::optional<std::string> ChooseFile() override { return fileName_; }
  void ShowWarning(const std::string& text) override {
    EXPECT_EQ(text, kInvalidFileFormat);
    EXPECT_FALSE(error.has_value()) << "a second warning";
    try {
      throw;
    } catch (const Exception& e) {
      error = e.Message();
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  std::optional<std::string> error;

 private:
  std::string fileName_;
};

// A field that refuses one value, so that the table itself fails in the middle of a line.
void RefuseValue(TDataSet& table, int field, double value) {
  table.Fields(field).OnChange = [value](TField& f) {
    if (f.AsFloat() == value) throw EConvertError("refused");
  };
}

// The load as it ran before lines were batched: read, append, tokenise, post, one line at a
// time, the reader checked after every step.
LoadOutcome LoadLineByLine(const std::string& path, int refusingField) {
  TComponent owner{"Form1"};
  TMemTable& table = CreateSweepTable(owner);
  if (refusingField >= 0) RefuseValue(table, refusingField, 66.6);
  TSweepFileLoader loader{table};
  LoadOutcome outcome;
  TLineReader reader;
  reader.SetFileName(path);
  reader.OpenForReading();
  reader.CheckIO();
  loader.StartRun();
  std::string line;
  try {
    for (;;) {
      bool atEnd = reader.AtEnd();
      reader.CheckIO();
      if (atEnd) break;
      reader.ReadLineText(line);
      reader.SkipLineEnd();
      reader.CheckIO();
      loader.LoadLine(line);
    }
  } catch (const Exception& e) {
    outcome.error = e.Message();
  }
  reader.CloseReader();
  outcome.currentLine = line;
  Collect(table, outcome);
  return outcome;
}

LoadOutcome LoadInBatches(const std::string& path, const TLoadBatching& batching,
                          int refusingField) {
  TComponent owner{"Form1"};
  TMemTable& table = CreateSweepTable(owner);
  if (refusingField >= 0) RefuseValue(table, refusingField, 66.6);
  TSweepFileLoader loader{table};
  loader.SetBatching(batching);
  CatchingUi ui(path);
  loader.actOpenFileExecute(ui);
  EXPECT_FALSE(loader.SweepFile().IsOpen());
  EXPECT_EQ(loader.SweepFile().PendingIOCode(), 0);
  LoadOutcome outcome;
  outcome.error = ui.error;
  outcome.currentLine = loader.CurrentLine();
  Collect(table, outcome);
  return outcome;
}

// Mostly good lines, so that loads run long enough to cross many batches, with the lines that
// end a load and those that sit on the tokeniser's edges mixed in: words, tenth tokens, values
// beyond the double range, gaps around 255 blanks, tabs, NULs, stray CRs, empty lines, CR LF.
std::string SweepText(std::mt19937& random, int lines, bool mayFail) {
  static const char* const kGood[] = {"1.5",    "-0.25", "7",   "3e2",  "1e-999",
                                      "2.5e+1", "-.5",   "+3.", "66.6", "12345678901234567890123"};
  static const char* const kBad[] = {"x", "1e999", "0.1.2", "\t9", ".", "9e"};
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> tokens(0, 9);
  std::uniform_int_distribution<std::size_t> good(0, std::size(kGood) - 1);
  std::uniform_int_distribution<std::size_t> bad(0, std::size(kBad) - 1);
  std::uniform_int_distribution<std::size_t> edge(250, 260);
  std::string text;
  for (int l = 0; l < lines; ++l) {
    const int count = tokens(random);
    for (int t = 0; t < count; ++t) {
      const int gap = percent(random);
      text.append(gap < 90 ? 1 : gap < 95 ? edge(random) : 3, ' ');
      text += kGood[good(random)];
      if (percent(random) == 0) text += std::string(1, '\0') + "4";
      if (percent(random) == 0) text += '\r';
    }
    if (mayFail && percent(random) < 1) {
      const int kind = percent(random);
      if (kind < 30) {
        text += " 1 2 3 4 5 6 7 8 9 10";
      } else if (kind < 90) {
        text += std::string(1, ' ') + kBad[bad(random)];
      } else {
        text += '\x1a';
      }
    }
    if (percent(random) < 3) text += std::string(edge(random), ' ') + "8";
    text += percent(random) < 30 ? "\r\n" : "\n";
  }
  return text;
}

TEST(BatchedLoad, EndsAsALoadLineByLine) {
  TempDir dir;
  std::mt19937 random(30);
  std::uniform_int_distribution<std::size_t> small(1, 9);
  std::uniform_int_distribution<int> field(-1, 8);
  for (char separator : {'.', ','}) {
    testing::SeparatorsScope scope(separator);
    for (int i = 0; i < 60; ++i) {
      const std::string path =
          dir.Write("sweep.txt", SweepText(random, 400, /*mayFail=*/i % 4 != 0));
      TLoadBatching batching{small(random) - 1, 1 << 20, small(random), 64 * small(random)};
      // Now and then a field that refuses one of the values, so the table fails mid-line.
      const int refusingField = i % 3 == 0 ? field(random) : -1;
      ASSERT_EQ(LoadInBatches(path, batching, refusingField), LoadLineByLine(path, refusingField))
          << "separator '" << separator << "', text " << i;
    }
  }
}

// The edges that a random text hits only by luck, each loaded with every small batch size.
TEST(BatchedLoad, EdgeFilesEndAsALoadLineByLine) {
  TempDir dir;
  std::string manyLines;
  for (int k = 0; k < 40; ++k) manyLines += std::to_string(k) + " " + std::to_string(k) + ".5\n";
  const std::string texts[] = {
      "",
      "\x1a",
      "\n\n\n\n\n\n",
      manyLines,
      manyLines + "1 2 3 4 5 6 7 8 9 10\n" + manyLines,
      manyLines + "1 2 x\n" + manyLines,
      manyLines + "1e400\n" + manyLines,
      manyLines + "7" + std::string(300, ' ') + "9\n",
      manyLines + "7 1" + std::string(253, ' ') + "2345\n",
      manyLines + "5 6" + std::string(260, ' ') + "x\n" + manyLines,
      manyLines + "1 2\x1a" + manyLines,
      manyLines + "1 2 3",
      manyLines + "\t \t\r\n" + manyLines,
  };
  for (const std::string& text : texts) {
    const std::string path = dir.Write("edge.txt", text);
    const LoadOutcome expected = LoadLineByLine(path, -1);
    for (std::size_t plain : {0, 1, 3}) {
      for (std::size_t lines : {1, 2, 5, 41}) {
        ASSERT_EQ(LoadInBatches(path, TLoadBatching{plain, 1 << 20, lines, 1 << 20}, -1), expected)
            << "text of " << text.size() << " bytes, plain " << plain << ", batch " << lines;
      }
    }
  }
}

// A read failure found while a batch is read ahead surfaces only after the lines before it are
// posted: here the file grows under a reader that has no lease, and every record stored is a
// line of the file as it was, in order, with no record pending.
TEST(BatchedLoad, AReadFailureAheadSurfacesAfterTheLinesBeforeIt) {
  TempDir dir;
  std::string text;
  for (int k = 1; k <= 3000; ++k) text += std::to_string(k) + " " + std::to_string(k) + ".5\n";
  const std::string path = dir.Write("sweep.txt", text);
  OsFile::SetTakeLeases(false);
  TComponent owner{"Form1"};
  TMemTable& table = CreateSweepTable(owner);
  TSweepFileLoader loader{table};
  loader.SetBatching(TLoadBatching{10, 1 << 20, 50, 1 << 20});
  int posts = 0;
  table.AfterPost = [&](TDataSet&) {
    if (++posts == 200) std::ofstream(path, std::ios::app) << "3001 3001.5\n";
  };
  CatchingUi ui(path);
  loader.actOpenFileExecute(ui);
  OsFile::SetTakeLeases(true);
  table.AfterPost = nullptr;
  EXPECT_EQ(ui.error, std::optional<std::string>("I/O error 32"));
  EXPECT_EQ(loader.SweepFile().PendingIOCode(), 0);
  EXPECT_FALSE(loader.SweepFile().IsOpen());
  ASSERT_EQ(table.State(), DataSetState::StateBrowse);
  EXPECT_GE(table.RecordCount(), 200);
  EXPECT_LT(table.RecordCount(), 3000);
  int k = 1;
  for (table.First(); !table.Eof(); table.Next(), ++k) {
    ASSERT_EQ(table.Fields(0).AsFloat(), k);
    ASSERT_EQ(table.Fields(1).AsFloat(), k + 0.5);
  }
}

}  // namespace
}  // namespace plotvik
