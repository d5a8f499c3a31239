/*
 * Checks the wording of the error messages and the rule by which the message box ends them with a
 * period.
 */
#include <gtest/gtest.h>

#include "errors.h"

using namespace command;
using namespace solvers;

namespace {

TEST(ErrorsTest, ErrorBoxTextAddsAPeriodOnlyAfterACharacterAboveIt) {
  struct Row {
    const char* message;
    const char* box;
  };
  // The expected texts depend on the last byte compared with '.' (0x2E): a blank (0x20) and ','
  // (0x2C) lie below it and get nothing, '/' (0x2F) lies above it and gets a period, and an empty
  // message stays empty.
  const Row rows[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"ends in a period.", "ends in a period."},
      {"ends in a blank ", "ends in a blank "},
      {"ends in a comma,", "ends in a comma,"},      // ',' is below '.'
      {"ends in a slash/", "ends in a slash/."},     // '/' is just above '.'
      {"ends in a digit 0", "ends in a digit 0."},
      {"", ""},
      {"кириллица", "кириллица."},  // a UTF-8 letter ends in a byte above 0x7F
  };
  for (const Row& row : rows) EXPECT_EQ(ErrorBoxText(row.message), row.box) << row.message;
}

TEST(ErrorsTest, EachFloatingPointFaultHasItsText) {
  EXPECT_EQ(ErrorMessage(FloatError(FloatError::Kind::Invalid)),
            "Invalid floating point operation");
  EXPECT_EQ(ErrorMessage(FloatError(FloatError::Kind::ZeroDivide)),
            "Floating point division by zero");
  EXPECT_EQ(ErrorMessage(FloatError(FloatError::Kind::Overflow)), "Floating point overflow");
  // The conversion message quotes the rejected text.
  EXPECT_EQ(ErrorMessage(ConvertError("x")), "'x' is not a valid floating point value");
}

}  // namespace
