/*
 * Turns each input line into one JSON object or row. Lines that are too long, blank or without
 * exactly five fields get a record without being solved; the rest go through the solver and, where
 * the options ask for it, the exact roots. A Batch overwrites its one Solution with each line, so
 * it cannot be shared between threads.
 */
#include "batch.h"

#include <cstring>
#include <utility>
#include <optional>

#include "blank_line.h"
#include "exact_roots.h"
#include "inputs.h"
#include "line_reader.h"
#include "parallel_batch.h"
#include "solve.h"
#include "solve_texts.h"

namespace cli {

bool Batch::Object(std::string& out, std::size_t number, std::string_view line, bool too_long,
                   std::size_t length) {
  bool solved = false;
  if (too_long) {
    Untouched(out, number, "too-long",
              "Line " + std::to_string(number) + " has " + std::to_string(length) +
                  " bytes, more than the limit of " + std::to_string(kLineLimit) + ".");
  } else if (const char* kind = BlankLineKind(line)) {
    // No equation to solve, and nothing wrong: the line keeps its place.
    if (Rows()) {
      RowLine row;
      row.number = number;
      // The two kinds differ in their first letter, 'e' or 'c'.
      row.status = kind[0] == 'e' ? "empty" : "comment";
      rows_.Row(out, row);
    } else {
      out += "{\"no_equation\":\"";
      out += kind;
      out += "\"}";
    }
    // Counts as solved, so blank lines alone leave the exit status at 0.
    solved = true;
  } else {
    solved = Line(out, number, line);
  }
  out += '\n';
  return solved;
}

void Batch::Untouched(std::string& out, std::size_t number, const char* status,
                      const std::string& error) {
  if (Rows()) {
    RowLine row;
    row.number = number;
    row.status = status;
    row.message = error;
    rows_.Row(out, row);
    return;
  }
  // A default Solution stands in, so the object has the same keys as a solved line's.
  writer_.Append(out, command::Solution(), &error, options_.exact);
}


bool Batch::Line(std::string& out, std::size_t number, std::string_view line) {
  // Left on, the '\r' of a CRLF file would become part of the fifth coefficient.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string_view fields[5];
  std::size_t count = 0;
  std::size_t start = 0;
  for (;;) {
    const void* tab = std::memchr(line.data() + start, '\t', line.size() - start);
    const std::size_t stop =
        tab == nullptr ? line.size() : static_cast<const char*>(tab) - line.data();
    // Fields past the fifth are counted but not stored, so the message gives the true number. A
    // tab at the end opens one more, empty field: "1\t2\t3\t4\t" has five.
    if (count < 5) fields[count] = line.substr(start, stop - start);
    ++count;
    if (tab == nullptr) break;
    start = stop + 1;
  }
  if (count != 5) {
    Untouched(out, number, "bad-line",
              "Expected 5 tab-separated coefficients, found " + std::to_string(count) + ".");
    return false;
  }
  // Each line solved in the one Solution, in the strings' room of the last.
  for (int i = 0; i < 5; ++i) {
    solution_.texts[i].clear();
    solution_.texts[i].append(fields[i].data(), fields[i].size());
  }
  // The writers lay the numbers out themselves: no texts in the Solution.
  // Rows show no residuals: only those that might fault are computed.
  command::SolveAgain(solution_, false, !Rows());
  const command::Solution& solution = solution_;
  const std::optional<std::string> error = ErrorText(solution, true);
  const std::optional<exact::Result> exact = ExactRoots(options_, solution);
  if (Rows()) {
    RowLine row;
    row.number = number;
    row.status = RowWriter::Status(solution);
    // The row only points at the solution and the exact result, so both must live until Row
    // returns.
    row.solution = &solution;
    row.exact = exact ? &*exact : nullptr;
    if (error) row.message = *error;
    // Set last: a missing coefficient's message replaces the error text.
    if (solution.missing) row.message = command::MissingMessage(solution.missing);
    rows_.Row(out, row);
  } else {
    writer_.Append(out, solution, error ? &*error : nullptr, options_.exact,
                   exact ? &*exact : nullptr);
  }
  return solution.Succeeded();
}

namespace {

int RunBatchOnOneThread(const Options& options, Output& out) {
  Inputs inputs(options);
  Batch batch(options);
  bool all_solved = true;
  std::string_view line;
  bool too_long = false;
  std::size_t length = 0, number = 0;
  while (inputs.Next(line, too_long, length, number, [&] { out.Flush(); })) {
    // With &= Object runs for every line; a short-circuiting && would skip the lines after the
    // first failure.
    all_solved &= batch.Object(out.Text(), number, line, too_long, length);
    out.MaybeFlush();
  }
  out.Flush();
  return all_solved ? 0 : 1;
}

}  // namespace

int RunBatch(const Options& options, Output& out, unsigned jobs) {
  // Written before either path starts, so the header precedes all rows.
  if (options.header) Batch(options).Header(out.Text());
  if (jobs <= 1) return RunBatchOnOneThread(options, out);
  ParallelBatch batch(options, jobs);
  return batch.Run(out);
}

}  // namespace cli
