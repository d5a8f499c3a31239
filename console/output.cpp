/*
 * Repeats write until every byte is out, since one call may take only part of them. Fail reports
 * through the unchecked path, so a failing standard error cannot lead back into Fail.
 */
#include "output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cli {

void Complain(const std::string& text) { WriteAll(2, text.data(), text.size(), false); }

void Fail(const std::string& what, int error) {
  Complain("quartic-cli: " + what + ": " + std::strerror(error) + "\n");
  // Runs no destructors, so worker threads are not joined and buffered text is dropped.
  _exit(1);
}

void WriteAll(int fd, const char* data, std::size_t size, bool checked) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (checked) Fail("write error", errno);
      return;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

}  // namespace cli
