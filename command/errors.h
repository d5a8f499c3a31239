#pragma once

#include <string>

#include "error.h"

// The conversion error of ParseReal; its message quotes the whole text.
class ConvertError : public Error {
 public:
  explicit ConvertError(const std::string& text)
      : Error("'" + text + "' is not a valid floating point value") {}
};

// The text of the error box: the message with "." appended when its last
// character has a code above that of "." (so "Floating point overflow."),
// unchanged when it already ends in ".", a blank or the like.
std::string ErrorBoxText(const std::string& message);

// The application's title from the executable's path: the file name
// without its directory and without everything from its first "." on,
// every letter after the first in lower case.
std::string ApplicationTitle(const std::string& executable_path);
