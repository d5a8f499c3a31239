#pragma once

// The batch: one JSON object for each line of five tab-separated texts.

#include <cstddef>
#include <string>
#include <string_view>

#include "json.h"
#include "options.h"
#include "solution.h"
#include "output.h"

namespace cli {

// The lines of one thread: each line's object appended to a given string.
class Batch {
 public:
  explicit Batch(const Options& options) : options_(options) {
    writer_.digits = options.digit_count;
  }

  // The object of one line (or of a line too long to be read, with its
  // length) and its newline; false when the line gave no result.
  bool Object(std::string& out, std::size_t number, std::string_view line, bool too_long,
              std::size_t length);

 private:
  // The object of a line the command never saw.
  void Untouched(std::string& out, const std::string& error);
  bool Line(std::string& out, std::string_view line);

  const Options& options_;
  // Each line is solved into a fresh Solution; of the last one only the
  // room of its strings is kept, and the escaped constant texts.
  WindowJsonWriter writer_;
  command::Solution solution_;
};

// Reads the inputs of --batch and prints their objects, on `jobs` threads;
// returns the exit status.
int RunBatch(const Options& options, Output& out, unsigned jobs);

}  // namespace cli
