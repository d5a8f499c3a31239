#pragma once

#include <exception>
#include <string>

#include <QString>

#include "errors.h"

class QWidget;

// The caption of every message box: the program's name as ApplicationTitle
// makes it ("Quartic"), whatever the executable's file is called.
QString ApplicationTitleText();

// The default error handler's box: modal, the error's text with its final
// period (ErrorBoxText), the application's title, the critical icon and one
// OK button. Clears the floating-point flags, which still hold the fault.
void ShowErrorBox(QWidget* parent, const std::string& message);

// Runs one event handler, or, in the application's notify(), the delivery
// of one event. An error that leaves it ends it there and is shown in the
// error box; the program then goes on with the next event.
template <typename Handler>
void RunHandler(QWidget* parent, Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    // The program's own errors (conversion, floating point) and anything
    // else of the standard kind alike.
    ShowErrorBox(parent, command::ErrorMessage(error));
  }
}
