// quartic_startup: the window program's start, timed. It starts as the
// program does (the application object, the main window, show, activate),
// waits for the window's first paint and for the event loop to fall idle
// after it, and prints how long that took from the start of the process,
// and the peak resident memory so far. scripts/startup.sh runs it.
//
// The start of the process is STARTUP_T0_NS (CLOCK_REALTIME nanoseconds,
// taken by the caller just before exec) when set, else the start time the
// kernel keeps in /proc/self/stat (in clock ticks, so only to 10 ms).

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>

#include "application.h"
#include "tform1.h"

namespace {

double Seconds(clockid_t clock) {
  timespec now;
  clock_gettime(clock, &now);
  return now.tv_sec + now.tv_nsec * 1e-9;
}

// Seconds since the process started.
double SinceStart() {
  if (const char* t0 = std::getenv("STARTUP_T0_NS")) {
    return Seconds(CLOCK_REALTIME) - std::strtod(t0, nullptr) * 1e-9;
  }
  // Field 22 of /proc/self/stat, after the command name in parentheses.
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 22; ++i) fields >> field;
  return Seconds(CLOCK_BOOTTIME) - std::stod(field) / sysconf(_SC_CLK_TCK);
}

// VmHWM from /proc/self/status, in kB.
long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// Notes the first paint event of the window, then the moment the event
// loop is idle again (the paint of every control done), and ends the loop.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && first_paint < 0) {
      first_paint = SinceStart();
      QTimer::singleShot(0, [this] {
        painted = SinceStart();
        QCoreApplication::quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

  double first_paint = -1;
  double painted = -1;
};

}  // namespace

int main(int argc, char** argv) {
  const double entered = SinceStart();
  Application application(argc, argv);
  // Qt takes its own options (-platform ...); nothing else is meant.
  if (QCoreApplication::arguments().size() > 1) {
    std::fprintf(stderr, "usage: quartic_startup [Qt options]; unknown argument \"%s\"\n",
                 QCoreApplication::arguments().at(1).toLocal8Bit().constData());
    return 2;
  }
  TForm1 form;
  FirstPaint probe;
  form.installEventFilter(&probe);
  form.show();
  form.activateWindow();
  // A platform that never paints must not hang the measurement.
  QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
  const int code = application.exec();
  if (code != 0 || probe.painted < 0) {
    std::fprintf(stderr, "quartic_startup: no paint within 10 s\n");
    return 1;
  }
  std::printf("platform %s: main %.1f ms, first paint %.1f ms, painted %.1f ms, peak RSS %ld kB\n",
              QGuiApplication::platformName().toUtf8().constData(), entered * 1e3,
              probe.first_paint * 1e3, probe.painted * 1e3, PeakResidentKb());
  return 0;
}
