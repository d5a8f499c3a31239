#pragma once

// The program's writes: standard output checked, standard error not.

#include <cstddef>
#include <string>

namespace cli {

// Writes all of data to fd, again after an interrupted write. When
// `checked`, a failed write ends the program with status 1; otherwise it is
// dropped.
void WriteAll(int fd, const char* data, std::size_t size, bool checked);

// Standard error: what cannot be written there cannot be reported either.
void Complain(const std::string& text);

// "quartic-cli: what: <the error's text>" on standard error, and status 1.
[[noreturn]] void Fail(const std::string& what, int error);

// Standard output through one large buffer; the first failed write ends the
// program with status 1 (also for EPIPE when SIGPIPE is ignored).
class Output {
 public:
  Output() { text_.reserve(kFlushAt + (std::size_t{1} << 16)); }
  std::string& Text() { return text_; }
  void MaybeFlush() {
    if (text_.size() >= kFlushAt) Flush();
  }
  void Flush() {
    WriteAll(1, text_.data(), text_.size(), true);
    text_.clear();
  }

 private:
  static constexpr std::size_t kFlushAt = std::size_t{1} << 20;
  std::string text_;
};

}  // namespace cli
