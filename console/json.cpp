#include "json.h"

#include <charconv>
#include <cstring>

#include "fp.h"
#include "number_text.h"
#include "residual.h"

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// What a byte needs: 0 nothing (plain printable ASCII), 1 an escape, 2 a
// check of the UTF-8 sequence it starts.
struct ByteKinds {
  unsigned char kind[256];
  constexpr ByteKinds() : kind() {
    for (int ch = 0; ch < 256; ++ch) {
      kind[ch] = ch >= 0x80 ? 2 : (ch < 0x20 || ch == 0x7F || ch == '"' || ch == '\\') ? 1 : 0;
    }
  }
};
constexpr ByteKinds kKinds;

// Length of the well-formed UTF-8 sequence at i, or 0 when there is none.
// The ranges of the second byte rule out overlong forms, surrogates and
// code points above U+10FFFF.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) {
    return k < text.size() ? static_cast<unsigned char>(text[k]) : 0;
  };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  const unsigned char second = byte(i + 1);
  if (second < low || second > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    const unsigned char next = byte(i + k);
    if (next < 0x80 || next > 0xBF) return 0;
  }
  return length;
}

void AppendEscape(std::string& out, unsigned char ch) {
  switch (ch) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\b': out += "\\b"; break;
    case '\f': out += "\\f"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default: {
      static const char kHex[] = "0123456789abcdef";
      const char escape[6] = {'\\', 'u', '0', '0', kHex[ch >> 4], kHex[ch & 15]};
      out.append(escape, sizeof escape);
    }
  }
}

// "%.17g": to_chars in general format with a precision is specified to
// write what printf writes, and is several times faster.
void AppendExactString(std::string& out, double value) {
  char buffer[34];
  buffer[0] = '"';
  char* end = std::to_chars(buffer + 1, buffer + sizeof buffer - 1, value,
                            std::chars_format::general, 17)
                  .ptr;
  *end++ = '"';
  out.append(buffer, end);
}

// A JSON number: the shortest text that reads back as the same double
// (JSON has no infinity or NaN; those would be null).
void AppendNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[32];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

const char* CaseName(EquationCase kind) {
  switch (kind) {
    case EquationCase::kConstant: return "constant";
    case EquationCase::kLinear: return "linear";
    case EquationCase::kQuadratic: return "quadratic";
    case EquationCase::kCubic: return "cubic";
    case EquationCase::kBiquadratic: return "biquadratic";
    case EquationCase::kQuartic: return "quartic";
  }
  return "";
}

const char* MethodName(Method method) {
  switch (method) {
    case Method::kLinear: return "linear";
    case Method::kQuadratic: return "quadratic";
    case Method::kCubic: return "cubic";
    case Method::kBiquadratic: return "biquadratic";
    case Method::kFactoring: return "factoring";
    case Method::kDescartesEuler: return "descartes-euler";
  }
  return "";
}

// The residuals of one block exactly as the command's report computed them:
// the same polynomial of the same stored coefficients at the same roots.
// False when one of them ends in a fault, as it ended the command there.
bool BlockResiduals(const TextWindow::ShownBlock& block, const double (&k)[5],
                    Root (&residuals)[kRootsPerBlock]) {
  try {
    for (std::size_t i = 0; i < block.roots.size() && i < kRootsPerBlock; ++i) {
      const Root& x = block.roots[i];
      switch (block.method) {
        case Method::kLinear: return true;
        case Method::kQuadratic: residuals[i] = Residual(x, k[2], k[3], k[4]); break;
        case Method::kCubic: residuals[i] = Residual(x, k[1], k[2], k[3], k[4]); break;
        default: residuals[i] = Residual(x, k[0], k[1], k[2], k[3], k[4]); break;
      }
    }
  } catch (const FloatError&) {
    ResetFloatState();
    return false;
  }
  return true;
}

void AppendMachineKeys(std::string& out, const TextWindow& window) {
  out += ",\"case\":";
  if (window.equation_case) {
    out += '"';
    out += CaseName(*window.equation_case);
    out += '"';
  } else {
    out += "null";
  }
  out += ",\"methods\":[";
  for (std::size_t b = 0; b < window.blocks.size(); ++b) {
    if (b) out += ',';
    out += '"';
    out += MethodName(window.blocks[b].method);
    out += '"';
  }
  out += "],\"residuals\":[";
  if (window.equation_case && !window.blocks.empty()) {
    // The command accepted all five texts, so they read again as the same
    // stored values.
    double k[5];
    for (int i = 0; i < 5; ++i) k[i] = Store(ParseReal(window.edits[i + 1]));
    for (std::size_t b = 0; b < window.blocks.size(); ++b) {
      const TextWindow::ShownBlock& block = window.blocks[b];
      if (b) out += ',';
      Root residuals[kRootsPerBlock];
      if (!BlockResiduals(block, k, residuals)) {
        out += "null";
        continue;
      }
      out += '[';
      if (block.method != Method::kLinear) {
        for (std::size_t i = 0; i < block.roots.size() && i < kRootsPerBlock; ++i) {
          if (i) out += ',';
          out += '[';
          AppendNumber(out, residuals[i].Re);
          out += ',';
          AppendNumber(out, residuals[i].Im);
          out += ']';
        }
      }
      out += ']';
    }
  }
  out += ']';
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    // Runs of plain characters go in at once.
    std::size_t run = i;
    while (run < text.size() && kKinds.kind[static_cast<unsigned char>(text[run])] == 0) ++run;
    out.append(text.data() + i, run - i);
    i = run;
    if (i == text.size()) break;
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch >= 0x80) {
      const std::size_t length = SequenceLength(text, i);
      if (length == 0) {
        out += kReplacement;
        ++i;
      } else {
        out.append(text.data() + i, length);
        i += length;
      }
      continue;
    }
    AppendEscape(out, ch);
    ++i;
  }
  out += '"';
}

std::string JsonString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  AppendJsonString(out, text);
  return out;
}

void WindowJsonWriter::AppendCaption(std::string& out, int label, const std::string& caption) {
  Escaped& cached = captions_[label];
  if (cached.raw != caption || cached.json.empty()) {
    cached.raw = caption;
    cached.json.clear();
    AppendJsonString(cached.json, caption);
  }
  out += cached.json;
}

void WindowJsonWriter::Append(std::string& out, const TextWindow& window,
                              const std::string* error) {
  static const char* const kEditKeys[] = {
      "{\"Edit6\":",  ",\"Edit7\":",  ",\"Edit8\":",  ",\"Edit9\":",
      ",\"Edit10\":", ",\"Edit11\":", ",\"Edit12\":", ",\"Edit13\":",
  };
  static const char* const kLabelKeys[] = {
      ",\"Label7\":",  ",\"Label8\":",  ",\"Label9\":",  ",\"Label10\":",
      ",\"Label11\":", ",\"Label12\":", ",\"Label13\":", ",\"Label14\":",
      ",\"Label15\":", ",\"Label16\":", ",\"Label17\":",
  };
  for (int edit = 6; edit <= 13; ++edit) {
    out += kEditKeys[edit - 6];
    AppendJsonString(out, window.edits[edit]);
  }
  for (int label = 7; label <= 16; ++label) {
    out += kLabelKeys[label - 7];
    AppendCaption(out, label, window.labels[label]);
  }
  // The report differs from run to run.
  out += kLabelKeys[control::kReport - 7];
  AppendJsonString(out, window.labels[control::kReport]);

  out += ",\"message\":";
  if (window.message) {
    AppendJsonString(out, *window.message);
  } else {
    out += "null";
  }
  out += ",\"focus\":";
  if (window.focus) {
    out += "\"Edit";
    out += std::to_string(window.focus);
    out += '"';
  } else {
    out += "null";
  }
  out += ",\"error\":";
  if (error) {
    AppendJsonString(out, *error);
  } else {
    out += "null";
  }

  out += ",\"roots\":[";
  for (std::size_t b = 0; b < window.blocks.size(); ++b) {
    if (b) out += ',';
    out += '[';
    const std::vector<Root>& roots = window.blocks[b].roots;
    for (std::size_t k = 0; k < roots.size(); ++k) {
      if (k) out += ',';
      out += '[';
      AppendExactString(out, roots[k].Re);
      out += ',';
      AppendExactString(out, roots[k].Im);
      out += ']';
    }
    out += ']';
  }
  out += ']';
  AppendMachineKeys(out, window);
  out += '}';
}

std::string WindowJson(const TextWindow& window, const std::optional<std::string>& error) {
  std::string out;
  WindowJsonWriter writer;
  writer.Append(out, window, error ? &*error : nullptr);
  return out;
}
