/*
 * Writes a text as one CSV or TSV cell. CSV puts quotes around a cell with a comma, quote or line
 * break, while TSV uses backslash escapes; both copy valid UTF-8 sequences unchanged.
 */
#include "rows.h"
#include "utf8.h"

namespace cli {

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD
const char kNullSymbol[] = "\xE2\x90\x80";   // U+2400

bool NeedsQuotes(std::string_view text) {
  return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

}  // namespace

void AppendCell(std::string& out, std::string_view text, RowFormat format) {
  const bool quoted = format == RowFormat::kCsv && NeedsQuotes(text);
  if (quoted) out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text, i);
      // One bad byte gives one U+FFFD and the scan resumes at the next byte, so a valid sequence
      // after it survives.
      if (length == 0) {
        out += kReplacement;
        ++i;
      } else {
        out.append(text.data() + i, length);
        i += length;
      }
      continue;
    }
    ++i;
    if (format == RowFormat::kCsv) {
      if (ch == '"') {
        out += "\"\"";
      } else if (ch == '\0') {
        out += kNullSymbol;
      } else {
        out += static_cast<char>(ch);
      }
      continue;
    }
    switch (ch) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      // Escaped too, so that a backslash and a 't' in the text stay distinct from a tab.
      case '\\': out += "\\\\"; break;
      case '\0': out += "\\0"; break;
      default: out += static_cast<char>(ch);
    }
  }
  if (quoted) out += '"';
}

}  // namespace cli
