#include "json.h"

#include <charconv>
#include <cstdio>

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

unsigned char Byte(const std::string& text, std::size_t i) {
  return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

// Length of the well-formed UTF-8 sequence at i, or 0 when there is none.
// The ranges of the second byte rule out overlong forms, surrogates and
// code points above U+10FFFF.
std::size_t SequenceLength(const std::string& text, std::size_t i) {
  const unsigned char lead = Byte(text, i);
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
  const unsigned char second = Byte(text, i + 1);
  if (second < low || second > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    const unsigned char next = Byte(text, i + k);
    if (next < 0x80 || next > 0xBF) return 0;
  }
  return length;
}

// "%.17g": to_chars in general format with a precision is specified to
// write what printf writes, and is several times faster.
std::string Number(double value) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value,
                                           std::chars_format::general, 17)
                                 .ptr);
}

// Plain printable ASCII needs no escape.
bool Plain(unsigned char ch) { return ch >= 0x20 && ch < 0x7F && ch != '"' && ch != '\\'; }

void AddField(std::string& out, const std::string& name, const std::string& json) {
  out += out.size() > 1 ? "," : "";
  out += JsonString(name);
  out += ':';
  out += json;
}

}  // namespace

std::string JsonString(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    // Runs of plain characters go in at once.
    std::size_t run = i;
    while (run < text.size() && Plain(static_cast<unsigned char>(text[run]))) ++run;
    out.append(text, i, run - i);
    i = run;
    if (i == text.size()) break;
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch >= 0x80) {
      const std::size_t length = SequenceLength(text, i);
      if (length == 0) {
        out += kReplacement;
        ++i;
      } else {
        out.append(text, i, length);
        i += length;
      }
      continue;
    }
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (ch < 0x20 || ch == 0x7F) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", ch);
          out += buffer;
        } else {
          out += static_cast<char>(ch);
        }
    }
    ++i;
  }
  out += '"';
  return out;
}

std::string WindowJson(const TextWindow& window, const std::optional<std::string>& error) {
  std::string out = "{";
  for (int edit = 6; edit <= 13; ++edit) {
    AddField(out, "Edit" + std::to_string(edit), JsonString(window.EditText(edit)));
  }
  for (int label = 7; label <= 17; ++label) {
    AddField(out, "Label" + std::to_string(label), JsonString(window.LabelCaption(label)));
  }
  const auto& message = window.message;
  AddField(out, "message", message ? JsonString(*message) : "null");
  AddField(out, "focus",
           window.focus ? JsonString("Edit" + std::to_string(window.focus)) : "null");
  AddField(out, "error", error ? JsonString(*error) : "null");

  std::string roots = "[";
  for (const auto& block : window.blocks) {
    if (roots.size() > 1) roots += ',';
    roots += '[';
    for (std::size_t k = 0; k < block.roots.size(); ++k) {
      const Root& x = block.roots[k];
      if (k) roots += ',';
      roots += "[" + JsonString(Number(x.Re)) + "," + JsonString(Number(x.Im)) + "]";
    }
    roots += ']';
  }
  roots += ']';
  AddField(out, "roots", roots);
  out += '}';
  return out;
}
