#pragma once

// The batch's inputs, one file after the other.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "blank_line.h"
#include "line_reader.h"
#include "options.h"
#include "output.h"

namespace cli {

// Lines of the inputs in order, one file after the other; the line numbers
// count within each file, skipped lines too. A read error fails the program,
// after the lines before it (and `flush`).
class Inputs {
 public:
  explicit Inputs(const Options& options)
      : files_(options.texts), skip_blank_(options.skip_blank) {
    if (files_.empty()) files_.push_back("-");
  }
  ~Inputs() { Close(); }

  // The next line, or false at the end of the last input. `flush` writes
  // every result of the lines returned so far; it is done before a read
  // error is reported.
  template <typename Flush>
  bool Next(std::string_view& line, bool& too_long, std::size_t& length, std::size_t& number,
            Flush flush) {
    for (;;) {
      if (!reader_) {
        if (next_file_ == files_.size()) return false;
        file_ = &files_[next_file_++];
        number_ = 0;
        if (const int error = Open(*file_)) {
          flush();
          Fail("read error: " + *file_, error);
        }
      }
      const LineReader::Kind kind = reader_->Next(line, length);
      if (kind == LineReader::Kind::kEnd) {
        Close();
        continue;
      }
      if (kind == LineReader::Kind::kError) {
        flush();
        Fail(*file_ == "-" ? "read error" : "read error: " + *file_, reader_->Error());
      }
      too_long = kind == LineReader::Kind::kTooLong;
      ++number_;
      if (skip_blank_ && !too_long && BlankLineKind(line) != nullptr) continue;
      number = number_;
      return true;
    }
  }

 private:
  // Starts reading `file` ("-": standard input); the errno of a failed
  // open, else 0.
  int Open(const std::string& file);
  void Close();

  std::vector<std::string> files_;
  const bool skip_blank_;
  std::size_t next_file_ = 0;
  const std::string* file_ = nullptr;  // the one being read
  std::unique_ptr<LineReader> reader_;
  int fd_ = -1;
  std::size_t number_ = 0;
};

}  // namespace cli
