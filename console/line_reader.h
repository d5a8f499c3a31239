#pragma once

// The lines of one batch input.

#include <cstddef>
#include <string_view>
#include <vector>

namespace cli {

// A batch line longer than this is not read into memory: it gives one error
// object and the run goes on with the next line.
constexpr std::size_t kLineLimit = std::size_t{1} << 20;

// Lines of one input, read in large blocks: a line is a view into the
// buffer, valid until the next call. A line over kLineLimit is skipped
// through, counted but not kept. A UTF-8 byte-order mark at the start is
// not part of the first line.
class LineReader {
 public:
  enum class Kind { kLine, kTooLong, kEnd, kError };

  explicit LineReader(int fd) : fd_(fd) {}

  // The next line (without its '\n') in `line`, or for a line over
  // kLineLimit its length in `length`; kEnd at the end of the input. After
  // a failed read the whole lines read before it still come, then kError
  // (the errno in Error()); a part of a line before the failure is dropped,
  // as it may not be all of it.
  Kind Next(std::string_view& line, std::size_t& length);
  int Error() const { return error_; }

 private:
  static constexpr std::size_t kBlock = std::size_t{1} << 18;

  // Moves what is left to the front and reads one more block after it.
  void Fill();
  // One read of at most `size` bytes, 0 at the end of the input or after a
  // failed read (its errno kept in error_).
  std::size_t Read(char* into, std::size_t size);
  // Drops the rest of an overlong line, up to and with its '\n', and
  // returns how many bytes it had before the '\n'.
  std::size_t SkipLine();

  int fd_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  bool eof_ = false;  // also after a failed read
  int error_ = 0;
  bool at_start_ = true;
};

}  // namespace cli
