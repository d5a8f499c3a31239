#pragma once

namespace exact {
namespace forms {

// The three renderings of a form: Unicode text with the user's separator,
// ASCII for pasting into a program, LaTeX.
enum class Style { kText, kAscii, kLatex };

}  // namespace forms
}  // namespace exact
