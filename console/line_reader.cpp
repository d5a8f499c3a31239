/*
 * Cuts the bytes of a file descriptor into lines, with begin_ and end_ bounding what was read but
 * not yet handed out. Next searches that span for a newline and calls Fill for more until a
 * newline, the end of the input or the length limit settles the result. Once a line passes the
 * limit, SkipLine reuses the buffer's front for each block, so memory stops growing with the line.
 */
#include "line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cli {

LineReader::Kind LineReader::Next(std::string_view& line, std::size_t& length) {
  if (at_start_) {
    // One read may bring fewer than three bytes, as from a pipe, so filling repeats until the mark
    // can be judged.
    at_start_ = false;
    while (end_ - begin_ < 3 && !eof_) Fill();
    if (end_ - begin_ >= 3 && std::memcmp(&buffer_[begin_], "\xEF\xBB\xBF", 3) == 0) {
      begin_ += 3;
    }
  }
  std::size_t scanned = 0;  // of the bytes from begin_, those without '\n'
  for (;;) {
    const char* start = buffer_.data() + begin_;
    const void* found = std::memchr(start + scanned, '\n', end_ - begin_ - scanned);
    if (found != nullptr) {
      const std::size_t size = static_cast<const char*>(found) - start;
      begin_ += size + 1;
      if (size > kLineLimit) {
        length = size;
        return Kind::kTooLong;
      }
      line = std::string_view(start, size);
      return Kind::kLine;
    }
    // Counted from begin_, so it still holds after Fill moves the bytes, and no byte is searched
    // twice.
    scanned = end_ - begin_;
    if (eof_) {
      if (error_ != 0) return Kind::kError;
      if (scanned == 0) return Kind::kEnd;
      begin_ = end_;
      if (scanned > kLineLimit) {
        length = scanned;
        return Kind::kTooLong;
      }
      line = std::string_view(start, scanned);
      return Kind::kLine;
    }
    if (scanned > kLineLimit) {
      length = scanned + SkipLine();
      // A failed read inside the line: SkipLine found no end of it.
      if (error_ != 0 && begin_ == 0) return Kind::kError;
      return Kind::kTooLong;
    }
    Fill();
  }
}

void LineReader::Fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (buffer_.size() < end_ + kBlock) buffer_.resize(end_ + kBlock);
  end_ += Read(buffer_.data() + end_, kBlock);
}

std::size_t LineReader::Read(char* into, std::size_t size) {
  for (;;) {
    const ssize_t got = read(fd_, into, size);
    if (got > 0) return static_cast<std::size_t>(got);
    if (got == 0) {
      eof_ = true;
      return 0;
    }
    if (errno != EINTR) {
      error_ = errno;
      eof_ = true;
      return 0;
    }
  }
}

std::size_t LineReader::SkipLine() {
  begin_ = end_ = 0;
  std::size_t skipped = 0;
  while (!eof_) {
    const std::size_t got = Read(buffer_.data(), kBlock);
    // After a read of 0 bytes this finds nothing, and eof_ ends the loop.
    const void* found = std::memchr(buffer_.data(), '\n', got);
    if (found != nullptr) {
      const std::size_t size = static_cast<const char*>(found) - buffer_.data();
      begin_ = size + 1;
      end_ = got;
      return skipped + size;
    }
    skipped += got;
  }
  return skipped;
}

}  // namespace cli
