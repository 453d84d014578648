#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plotvik {

// The tokeniser's walk over a sweep line, shared by the loader, which stores each token as it
// goes, and by ScanLine, which only converts. The line is looked at over [rest, kept): `rest`
// is where the text not yet read begins, `kept` where the part still to be read ends (of the
// text after the first token only 255 characters are read).
inline constexpr std::size_t kKeptAfterToken = 255;

// Whether [from, to) holds a character above the blank: only then is a token left.
inline bool HasVisibleCharacter(std::string_view line, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    if (static_cast<unsigned char>(line[i]) > ' ') return true;
  }
  return false;
}

// Where the next token of [rest, kept) begins; there must be one (HasVisibleCharacter). Only
// the blank separates tokens, so a leading tab starts one.
inline std::size_t TokenStart(std::string_view line, std::size_t rest) {
  while (line[rest] == ' ') ++rest;
  return rest;
}

// Where the token that begins at `start` ends: at a blank or at `kept`.
inline std::size_t TokenEnd(std::string_view line, std::size_t start, std::size_t kept) {
  while (start < kept && line[start] != ' ') ++start;
  return start;
}

// What converting one line found, without touching the table: the values of its first tokens,
// in order, each as the double it is stored as, and where each of those tokens ended. A scan
// stops at the first token it does not take (no number, beyond the double range, a tenth
// token, or one it cannot copy); the loader then walks the rest of the line itself from there,
// which raises exactly what a load of that line alone raises.
struct TLineScan {
  static constexpr int kMaxValues = 9;
  int count = 0;
  // True when no token follows the `count` converted ones.
  bool complete = false;
  double values[kMaxValues] = {};
  std::size_t ends[kMaxValues] = {};
};

// Scans `line` by the loader's rules with `separator` standing for '.', leaving the line as it
// is (a token with a '.' is converted from a copy in `scratch`). Touches nothing else, so it
// may run on any thread.
void ScanLine(std::string_view line, char separator, std::string& scratch,
              TLineScan& scan) noexcept;

}  // namespace plotvik
