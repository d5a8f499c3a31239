#pragma once

// The batch: one JSON object, or one row, for each line of five
// tab-separated texts.

#include <cstddef>
#include <string>
#include <string_view>

#include "json.h"
#include "rows.h"
#include "options.h"
#include "solution.h"
#include "output.h"

namespace cli {

// The lines of one thread: each line's object appended to a given string.
class Batch {
 public:
  explicit Batch(const Options& options)
      : options_(options),
        rows_(options.output == Format::kCsv ? RowFormat::kCsv : RowFormat::kTsv,
              options.exact_rows) {
    writer_.digits = options.digit_count;
  }

  // The object or row of one line (or of a line too long to be read, with
  // its length) and its newline; false when the line gave no result.
  bool Object(std::string& out, std::size_t number, std::string_view line, bool too_long,
              std::size_t length);
  // The header row of the rows.
  void Header(std::string& out) const { rows_.Header(out); }

 private:
  // The object or row of a line the command never saw.
  void Untouched(std::string& out, std::size_t number, const char* status,
                 const std::string& error);
  bool Rows() const { return options_.output != Format::kJson; }
  bool Line(std::string& out, std::size_t number, std::string_view line);

  const Options& options_;
  // Each line is solved into a fresh Solution; of the last one only the
  // room of its strings is kept, and the escaped constant texts.
  WindowJsonWriter writer_;
  RowWriter rows_;
  command::Solution solution_;
};

// Reads the inputs of --batch and prints their objects or rows (after the
// header row, when asked for), on `jobs` threads; returns the exit status.
int RunBatch(const Options& options, Output& out, unsigned jobs);

}  // namespace cli
