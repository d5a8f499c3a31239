#include "application.h"

#include "error_handler.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  RunHandler(activeWindow(), [&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
