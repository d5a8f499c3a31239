#pragma once

#include <exception>
#include <string>

// The program's error: one message text. It ends the running command and is
// shown by the window's error handler.
class Error : public std::exception {
 public:
  explicit Error(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A floating-point fault: invalid operation, division by zero or overflow.
class FloatError : public Error {
 public:
  enum class Kind { Invalid, ZeroDivide, Overflow };
  explicit FloatError(Kind kind);
  Kind What() const noexcept { return kind_; }

 private:
  Kind kind_;
};
