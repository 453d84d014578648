#include "import/line_scan.h"

#include <algorithm>
#include <cmath>

#include "import/convert_to_float.h"

namespace plotvik {

void ScanLine(std::string_view line, char separator, std::string& scratch,
              TLineScan& scan) noexcept {
  scan.count = 0;
  scan.complete = false;
  std::size_t rest = 0;
  std::size_t kept = line.size();
  while (HasVisibleCharacter(line, rest, kept)) {
    // The loader finds a tenth token's field missing before it looks at the token.
    if (scan.count == TLineScan::kMaxValues) return;
    const std::size_t start = TokenStart(line, rest);
    const std::size_t end = TokenEnd(line, start, kept);
    std::string_view token = line.substr(start, end - start);
    if (separator != '.' && token.find('.') != std::string_view::npos) {
      try {
        scratch.assign(token);
      } catch (...) {
        return;  // the loader copies nothing: it rewrites the line in place
      }
      std::replace(scratch.begin(), scratch.end(), '.', separator);
      token = scratch;
    }
    long double value = 0;
    if (!TryConvertToFloat(token, separator, value)) return;
    const double stored = static_cast<double>(value);
    if (std::isinf(stored)) return;
    scan.values[scan.count] = stored;
    scan.ends[scan.count] = end;
    ++scan.count;
    kept = std::min(kept, end + kKeptAfterToken);
    rest = end;
  }
  scan.complete = true;
}

}  // namespace plotvik
