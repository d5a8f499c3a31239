#pragma once

#include <exception>
#include <string>

#include "error.h"

namespace command {

// An error of the command with its own message text, shown by the window's
// error handler.
class Error : public std::exception {
 public:
  explicit Error(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// The conversion error of ParseReal; its message quotes the whole text.
// The text itself is kept as well, so a caller that words the error its own
// way (a shortened quote) works from the text, not from the message.
class ConvertError : public Error {
 public:
  explicit ConvertError(const std::string& text)
      : Error(ConversionMessage(text)), text_(text) {}
  const std::string& Text() const noexcept { return text_; }

  // "'<text>' is not a valid floating point value"; any bytes, NUL included.
  static std::string ConversionMessage(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
  }

 private:
  std::string text_;
};

// The text a user is shown for an error that ended a command: the whole
// message of an Error (bytes after a NUL included), the name of a floating-point fault ("Floating point
// overflow"), what() of anything else.
std::string ErrorMessage(const std::exception& error);

// The text of the error box: the message with "." appended when its last
// character has a code above that of "." (so "Floating point overflow."),
// unchanged when it already ends in ".", a blank or the like.
std::string ErrorBoxText(const std::string& message);

// The application's title from the executable's path: the file name
// without its directory and without everything from its first "." on,
// every letter after the first in lower case.
std::string ApplicationTitle(const std::string& executable_path);

}  // namespace command
