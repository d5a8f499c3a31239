#pragma once

// Rows for scripts (--format tsv or csv): one row per input line, a fixed
// number of columns, every number as a "%.17g"-style text with ".".
//
// With the exact roots (the default):
//   line case status exact count re1 im1 mult1 ... re4 im4 mult4 message
// With the closed-form methods' roots (--roots methods, and --no-exact):
//   line case status method1 re1 im1 ... re4 im4 method2 re5 im5 ... re8 im8 message
// A cell with nothing to say is empty; message is the last column so that a
// text in it never shifts the others.

#include <cstddef>
#include <string>
#include <string_view>

#include "exact_roots.h"
#include "solution.h"

namespace cli {

enum class RowFormat { kTsv, kCsv };

// What a row says about its line, beside the Solution.
struct RowLine {
  std::size_t number = 0;
  // "ok", "all", "none", "missing", "error"; or for a line the command
  // never saw "empty", "comment", "bad-line", "too-long".
  const char* status = "";
  const command::Solution* solution = nullptr;  // null: the command never saw it
  const exact::Result* exact = nullptr;         // null: no exact roots
  std::string_view message;
};

class RowWriter {
 public:
  RowWriter(RowFormat format, bool exact_roots) : format_(format), exact_roots_(exact_roots) {}

  // The names of the columns, as a row.
  void Header(std::string& out) const;
  // One line's row, without the newline.
  void Row(std::string& out, const RowLine& line) const;

  // The status of a line the command solved (or stopped on).
  static const char* Status(const command::Solution& solution);

 private:
  void Cell(std::string& out, std::string_view text) const;
  void ExactColumns(std::string& out, const RowLine& line) const;
  void MethodColumns(std::string& out, const command::Solution* solution) const;

  const RowFormat format_;
  const bool exact_roots_;
};

// A text as one cell: for tsv the tab, the line ends, the backslash and
// NUL as \t \n \r \\ \0; for csv in double quotes (quotes doubled) when it
// holds a comma, a quote or a line end, and NUL as U+2400. Either way a
// byte that is no part of well-formed UTF-8 becomes U+FFFD.
void AppendCell(std::string& out, std::string_view text, RowFormat format);

}  // namespace cli
