#pragma once

#include <string>

namespace command {

// The decimal separator of the user's locale, decided the same way by both
// front ends, whether or not the locale is installed as a C library locale:
//
// - the locale's name is the one the C library would use for numbers: the
//   first of LC_ALL, LC_NUMERIC and LANG that is set and not empty;
// - no name, "C", "POSIX" or a "C.<codeset>" name give ".";
// - a locale the C library has installed gives its own decimal point;
// - any other name is looked up in a small table: its language (the part
//   before "_", "." or "@") writes numbers with a decimal comma, unless its
//   territory is one of the few that use a point (de_CH, it_CH, es_MX ...).
//
// The result is "," or "."; a decimal point that is neither gives ".".
std::string LocaleDecimalSeparator();

// The same rule for one locale name.
std::string DecimalSeparatorForLocale(const std::string& name);

}  // namespace command
