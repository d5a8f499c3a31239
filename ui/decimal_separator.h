#pragma once

#include <QString>

// Takes the decimal separator from the user's locale: at start-up and again
// whenever the system announces a change of its regional settings. A
// separator of other than one character gives ".".
void ReadDecimalSeparator();

// The separator in use, for the key filter.
QString DecimalSeparatorText();
