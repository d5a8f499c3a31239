#include "application.h"
#include "tform1.h"

// The window program: one window, the event loop, and the end when the
// window is closed. Qt takes its own options from the command line; the
// program has none.
int main(int argc, char** argv) {
  Application application(argc, argv);
  // Lets the desktop match the window to the installed entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("quartic"));
  TForm1 form;
  form.show();
  form.activateWindow();
  return application.exec();
}
