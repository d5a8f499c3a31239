#pragma once

#include <exception>

namespace solvers {

// A floating-point fault: invalid operation, division by zero or overflow.
// It ends the running command; the text the user sees for each kind is the
// command layer's (ErrorMessage).
class FloatError : public std::exception {
 public:
  enum class Kind { Invalid, ZeroDivide, Overflow };
  explicit FloatError(Kind kind) noexcept : kind_(kind) {}
  Kind What() const noexcept { return kind_; }
  const char* what() const noexcept override { return "floating-point fault"; }

 private:
  Kind kind_;
};

}  // namespace solvers
