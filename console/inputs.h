#pragma once

// The batch's inputs, one file after the other.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "line_reader.h"
#include "options.h"
#include "output.h"

namespace cli {

// Lines of the inputs in order, one file after the other; the line numbers
// count within each file. Fails the program on a read error.
class Inputs {
 public:
  explicit Inputs(const Options& options) : files_(options.texts) {
    if (files_.empty()) files_.push_back("-");
  }
  ~Inputs() { Close(); }

  // The next line, or false at the end of the last input. `flush` is done
  // before a failure to open a file.
  template <typename Flush>
  bool Next(std::string_view& line, bool& too_long, std::size_t& length, std::size_t& number,
            Flush flush) {
    for (;;) {
      if (!reader_) {
        if (next_file_ == files_.size()) return false;
        const std::string& file = files_[next_file_++];
        number_ = 0;
        if (const int error = Open(file)) {
          flush();
          Fail("read error: " + file, error);
        }
      }
      const LineReader::Kind kind = reader_->Next(line, length);
      if (kind == LineReader::Kind::kEnd) {
        Close();
        continue;
      }
      too_long = kind == LineReader::Kind::kTooLong;
      number = ++number_;
      return true;
    }
  }

 private:
  // Starts reading `file` ("-": standard input); the errno of a failed
  // open, else 0.
  int Open(const std::string& file);
  void Close();

  std::vector<std::string> files_;
  std::size_t next_file_ = 0;
  std::unique_ptr<LineReader> reader_;
  int fd_ = -1;
  std::size_t number_ = 0;
};

}  // namespace cli
