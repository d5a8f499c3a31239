/*
 * Opens one input at a time for the line reader and closes it again.
 */
#include "inputs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace cli {

int Inputs::Open(const std::string& file) {
  if (file == "-") {
    reader_ = std::make_unique<LineReader>(0);
    return 0;
  }
  fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return errno;
  reader_ = std::make_unique<LineReader>(fd_);
  return 0;
}

void Inputs::Close() {
  reader_.reset();
  // For standard input fd_ is still -1, so descriptor 0 stays open.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace cli
