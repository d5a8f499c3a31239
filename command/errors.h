#pragma once

#include <exception>
#include <string>

#include "error.h"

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
class ConvertError : public Error {
 public:
  explicit ConvertError(const std::string& text)
      : Error("'" + text + "' is not a valid floating point value") {}
};

// The text a user is shown for an error that ended a command: the message
// of a conversion error, the name of a floating-point fault ("Floating point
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
