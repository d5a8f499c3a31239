#pragma once

#include <string>

namespace command {

// Captions the window's labels carry at start-up (Label1 to Label17), and
// the window's caption. Label7 and Label12 differ from every heading the
// solve command writes.
std::string InitialLabelCaption(int label);
extern const char* const kWindowCaption;

}  // namespace command
