#pragma once

#include <string>

#include "solution.h"

namespace command {

// The results of a solve as plain text, one line each, as the window shows
// them: for each result block the command filled, its heading (when not
// empty), then "<label caption><box text>" for each of its roots (the
// constant case's answer alone); then, after a blank line, the lines of the
// residual report when there is one. Every line ends in "\n". Only what
// this solve wrote: nothing of an earlier equation's headings.
std::string ResultText(const command::Solution& solution);

}  // namespace command
