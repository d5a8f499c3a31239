// Saves a picture of the window after the quartic
// x^4 - 11x^3 + 41x^2 - 61x + 30 = 0 has been typed in, solved and its
// residual report opened:  window_screenshot docs/window.png
#include <cstdio>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "application.h"
#include "tform1.h"

int main(int argc, char** argv) {
  Application application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 2) {
    std::fprintf(stderr, "usage: window_screenshot OUTPUT.png\n");
    return 2;
  }

  TForm1 form;
  form.show();
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) {
    std::fprintf(stderr, "window_screenshot: the window did not become active\n");
  }

  // Empty the boxes, then type the five coefficients as a user would, with
  // Enter after each: the last Enter computes.
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  for (const char* coefficient : {"1", "-11", "41", "-61", "30"}) {
    QWidget* box = form.focusWidget();
    QTest::keyClicks(box, QString::fromLatin1(coefficient));
    QTest::keyClick(box, Qt::Key_Return);
  }
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  QTest::qWait(50);

  const QImage image = form.grab().toImage();
  if (!image.save(arguments.at(1))) {
    std::fprintf(stderr, "window_screenshot: cannot write %s\n", qPrintable(arguments.at(1)));
    return 1;
  }
  return 0;
}
