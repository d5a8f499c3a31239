#pragma once

#include <string>

#include "window.h"

// The results as the window shows them, as plain text, one line each: for
// each result block its heading (when not empty), then "<label caption><box
// text>" for every root box that holds a text; then, after a blank line,
// the lines of the residual report when there is one. Every line ends in
// "\n".
std::string ResultText(const Window& window);
