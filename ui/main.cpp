#include <cstdio>
#include <cstring>

#include "application.h"
#include "tform1.h"
#include "version.h"

namespace {
// The installed name of the window program.
constexpr char kProgram[] = "quartic";
}  // namespace

// The window program: one window, the event loop, and the end when the
// window is closed. Qt takes its own options from the command line (-style,
// -platform, -display and the like); of the rest the program knows only
// --version and ignores anything else, as it always has.
int main(int argc, char** argv) {
  // Looked for before Qt starts, so that it answers on a machine with no
  // display too and opens no window.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", kProgram, kVersion);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
  }
  Application application(argc, argv);
  // Lets the desktop match the window to the installed entry and its icon
  // (org.example.quartic.desktop, named after the program's AppStream ID).
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.quartic"));
  TForm1 form;
  form.show();
  form.activateWindow();
  return application.exec();
}
