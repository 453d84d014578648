/*
 * Reads a file through a small buffer that EnsureByte refills on demand, while AppendNextLineText
 * and SkipLineEnd let FindLineEnd split the unread bytes and loop across refills. A failure is
 * never raised where it happens. It is stored in pendingIOCode_ until CheckIO raises it. Every
 * read needs a prior successful OpenForReading, or CheckOpen leaves a pending code instead.
 */
#include "import/line_reader.h"

#include "import/line_splitter.h"
#include "platform/exceptions.h"
#include "platform/file_path.h"
#include "platform/format.h"

namespace plotvik {

std::string IOErrorMessage(int code) {
  switch (code) {
    case 2:
      return "File not found";
    case 3:
      return "Invalid filename";
    case 4:
      return "Too many open files";
    case 5:
      return "File access denied";
    case 100:
      return "Read beyond end of file";
    case 101:
      return "Disk full";
    case 106:
      return "Invalid numeric input";
    default:
      return Format("I/O error %d", {code});
  }
}

void TLineReader::CheckIO() {
  if (pendingIOCode_ == 0) return;
  const int code = pendingIOCode_;
  // Cleared before throwing, so the same failure is not raised again by the next check.
  pendingIOCode_ = 0;
  throw EInOutError(code, IOErrorMessage(code));
}

void TLineReader::SetFileName(const std::string& name) {
  file_.Close();
  open_ = false;
  pos_ = 0;
  end_ = 0;
  // Only recorded here, so the refusal surfaces as a pending code when opening.
  nameRefused_ = FileNameLength(name) > kMaxFileNameLength;
  fileName_ = name;
}

void TLineReader::OpenForReading() {
  if (open_) CloseReader();
  pos_ = 0;
  end_ = 0;
  if (nameRefused_) {
    pendingIOCode_ = kErrorPathNotFound;
    return;
  }
  int code = file_.OpenForReading(fileName_);
  if (code != 0) {
    pendingIOCode_ = code;
    return;
  }
  open_ = true;
}

bool TLineReader::CheckOpen() {
  if (open_) return true;
  pendingIOCode_ = kErrorFileNotOpen;
  return false;
}

void TLineReader::EnsureByte() {
  if (pos_ < end_) return;
  std::size_t received = 0;
  int code = file_.Read(buffer_, kBufferSize, received);
  if (code != 0) pendingIOCode_ = code;
  pos_ = 0;
  end_ = received;
  // From here the buffer holds just the end byte. Nothing steps past it, so every later EnsureByte
  // returns at once and AtEnd stays true.
  if (code != 0 || received == 0) {
    buffer_[0] = kEndOfFileByte;
    end_ = 1;
  }
}

bool TLineReader::AtEnd() {
  if (!CheckOpen()) return true;
  EnsureByte();
  return buffer_[pos_] == kEndOfFileByte;
}

void TLineReader::ReadLineText(std::string& text) {
  text.clear();
  AppendNextLineText(text);
}

void TLineReader::AppendNextLineText(std::string& text) {
  if (!CheckOpen()) return;
  for (;;) {
    EnsureByte();
    const TLineSpan span = FindLineEnd(Unread());
    AppendLineText(text, Unread().substr(0, span.textSize));
    // The LF, or the byte 26, is left for SkipLineEnd and AtEnd.
    pos_ += span.textSize;
    // No line end among the unread bytes means they ran out mid-line, so the buffer is refilled
    // and appending goes on.
    if (span.end != TLineEnd::leNone) return;
  }
}

void TLineReader::SkipLineEnd() {
  if (!CheckOpen()) return;
  for (;;) {
    EnsureByte();
    const TLineSpan span = FindLineEnd(Unread());
    pos_ += span.size;
    if (span.end != TLineEnd::leNone) return;
  }
}

void TLineReader::CloseReader() {
  if (!CheckOpen()) return;
  open_ = false;
  pos_ = 0;
  end_ = 0;
  int code = file_.Close();
  if (code != 0) pendingIOCode_ = code;
}

void TLineReader::CloseAfterFailure() {
  const int pending = pendingIOCode_;
  // CloseReader may overwrite the pending code, or set one when the file is not open. Restoring it
  // keeps the original failure.
  CloseReader();
  pendingIOCode_ = pending;
}

}  // namespace plotvik
