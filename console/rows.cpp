/*
 * Formats solved equations as TSV or CSV rows. format_ picks the separator and exact_roots_ picks
 * one of two column plans, which Header and Row both follow. Row writes the leading cells, hands
 * the middle ones to ExactColumns or MethodColumns and ends with the message. Absent values still
 * get their separators, so the columns line up in every row. Status works out the status word from
 * a Solution, while Row prints the one its RowLine carries.
 */
#include "rows.h"

#include <charconv>
#include <cstring>

#include "digits17_cache.h"
#include "names.h"
#include "result_layout.h"

namespace cli {

namespace {

// The most distinct exact roots a row has room for: the degree.
constexpr int kExactRoots = 4;

// Compared with the solution's answer byte for byte, so it has to stay identical to the text
// stored there; otherwise Status would say "none" for "all".
const char kEveryNumber[] = "Любое число является решением уравнения";

}  // namespace

// The order matters: a missing coefficient or a fault is reported before the kind of equation is
// looked at.
const char* RowWriter::Status(const command::Solution& s) {
  if (s.missing) return "missing";
  if (s.fault) return "error";
  if (s.kind == command::EquationCase::kConstant) {
    // E stored as 0: every number is a root; otherwise none is. The
    // Solution keeps the answer, not E.
    return s.answer == kEveryNumber ? "all" : "none";
  }
  return "ok";
}

// The names must keep the order in which Row, ExactColumns and MethodColumns write their cells.
void RowWriter::Header(std::string& out) const {
  const char separator = format_ == RowFormat::kTsv ? '\t' : ',';
  out += "line";
  out += separator;
  out += "case";
  out += separator;
  out += "status";
  if (exact_roots_) {
    out += separator;
    out += "exact";
    out += separator;
    out += "count";
    for (int i = 1; i <= kExactRoots; ++i) {
      const std::string n = std::to_string(i);
      // The parentheses make each name a std::string first; a char added directly to a literal
      // would be pointer arithmetic.
      out += separator + ("re" + n) + separator + ("im" + n) + separator + ("mult" + n);
    }
  } else {
    for (int b = 0; b < command::kBlockCount; ++b) {
      out += separator;
      out += "method" + std::to_string(b + 1);
      for (int i = 1; i <= command::kRootsPerBlock; ++i) {
        // Numbering runs on across the blocks: with four roots in each, the second block starts at
        // re5.
        const std::string n = std::to_string(b * command::kRootsPerBlock + i);
        out += separator + ("re" + n) + separator + ("im" + n);
      }
    }
  }
  out += separator;
  out += "message\n";
}

// Writes the text as it is, without quoting, so it suits only texts that cannot contain the
// separator. The message goes through AppendCell instead.
void RowWriter::Cell(std::string& out, std::string_view text) const {
  out += format_ == RowFormat::kTsv ? '\t' : ',';
  out += text;
}

void RowWriter::Row(std::string& out, const RowLine& line) const {
  char number[24];
  out.append(number, std::to_chars(number, number + sizeof number, line.number).ptr);
  const command::Solution* s = line.solution;
  Cell(out, s && s->kind ? CaseName(*s->kind) : "");
  Cell(out, line.status);
  if (exact_roots_) {
    ExactColumns(out, line);
  } else {
    MethodColumns(out, s);
  }
  out += format_ == RowFormat::kTsv ? '\t' : ',';
  AppendCell(out, line.message, format_);
}

// Writes 14 cells whatever the input: status, count and three for each of four roots. Without a
// result all are empty, whereas a result with no roots shows a count of 0.
void RowWriter::ExactColumns(std::string& out, const RowLine& line) const {
  const exact::Result* exact = line.exact;
  Cell(out, exact ? StatusName(exact->status) : "");
  const int count = exact ? static_cast<int>(exact->roots.size()) : 0;
  Cell(out, exact ? std::to_string(count) : std::string());
  for (int i = 0; i < kExactRoots; ++i) {
    if (i < count) {
      const exact::ExactRoot& root = exact->roots[i];
      Cell(out, exact::ToText(root.re17));
      Cell(out, exact::ToText(root.im17));
      Cell(out, std::to_string(root.multiplicity));
    } else {
      Cell(out, "");
      Cell(out, "");
      Cell(out, "");
    }
  }
}

void RowWriter::MethodColumns(std::string& out, const command::Solution* s) const {
  // Per block a method name and eight numbers of at most 24 characters,
  // each after its separator (and room for the last one's 40 bytes, and its
  // sign):
  // laid out on the stack, appended once.
  char buffer[command::kBlockCount * (32 + 2 * command::kRootsPerBlock * 32) + 41];
  const char separator = format_ == RowFormat::kTsv ? '\t' : ',';
  char* p = buffer;
  Digits17Cache digits;
  for (int b = 0; b < command::kBlockCount; ++b) {
    // Null when there is no solution or it has fewer blocks. The loops below then write separators
    // alone, keeping the later columns in place.
    const command::Block* block = s && b < s->block_count ? &s->blocks[b] : nullptr;
    *p++ = separator;
    if (block) {
      const char* name = MethodName(block->method);
      const std::size_t size = std::strlen(name);
      std::memcpy(p, name, size);
      p += size;
    }
    for (int i = 0; i < command::kRootsPerBlock; ++i) {
      *p++ = separator;
      if (block && i < block->count) p = digits.Put(p, block->roots[i].Re);
      *p++ = separator;
      if (block && i < block->count) p = digits.Put(p, block->roots[i].Im);
    }
  }
  out.append(buffer, p);
}

}  // namespace cli
