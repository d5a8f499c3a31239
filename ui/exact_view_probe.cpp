// How long the exact-roots view takes to open and to redraw after a solve,
// in milliseconds, median of 21 runs each:  exact_view_probe
// Open: F2 pressed in the main window until the view has painted once
// (tables filled, picture drawn; the whole view is rendered with grab(),
// which paints every part of it whether or not the screen has shown it). Redraw: after a solve, the view's new
// input gathered, its tables filled and the whole view painted again. The
// solve itself (closed forms and exact roots) is timed beside it.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QElapsedTimer>
#include <QTest>

#include "application.h"
#include "exact_view.h"
#include "solve_equation.h"
#include "tform1.h"

namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Type(TForm1& form, const QStringList& coefficients) {
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  for (const QString& coefficient : coefficients) {
    QTest::keyClicks(QApplication::focusWidget(), coefficient);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Application application(argc, argv);
  const QStringList equations[] = {
      {"1", "-8.006", "24.036", "-32.072", "16.048"},
      {"1", "-100000000.00000001", "0", "100000000.00000001", "-1"},
  };
  for (const QStringList& coefficients : equations) {
    std::vector<double> open, redraw, solve;
    for (int run = 0; run < 21; ++run) {
      TForm1 form;
      form.show();
      form.activateWindow();
      if (!QTest::qWaitForWindowActive(&form)) return 1;
      Type(form, coefficients);
      QElapsedTimer timer;
      timer.start();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
      ExactView* view = form.ExactViewWindow();
      view->grab();
      open.push_back(timer.nsecsElapsed() / 1e6);

      form.activateWindow();
      timer.restart();
      command::SolveEquation(form);
      solve.push_back(timer.nsecsElapsed() / 1e6);
      timer.restart();
      view->SetInput(form.ExactViewData());
      view->grab();
      redraw.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("%s: open %.2f ms, redraw after a solve %.2f ms (the solve itself %.2f ms)\n",
                qPrintable(coefficients.join(' ')), Median(open), Median(redraw), Median(solve));
  }
  return 0;
}
