// Saves a picture of the window after the quartic
// x^4 - 11x^3 + 41x^2 - 61x + 30 = 0 has been typed in, solved and its
// residual report opened:  window_screenshot docs/window.png
// With --report-menu, the report is then selected whole and its context
// menu open; with --edit-menu, the context menu of the box for B is open.
#include <cstdio>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include "application.h"
#include "tform1.h"

int main(int argc, char** argv) {
  Application application(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  QString menu;
  if (arguments.size() == 3 &&
      (arguments.at(1) == "--report-menu" || arguments.at(1) == "--edit-menu")) {
    menu = arguments.takeAt(1);
  }
  if (arguments.size() != 2) {
    std::fprintf(stderr, "usage: window_screenshot [--report-menu | --edit-menu] OUTPUT.png\n");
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

  QImage image = form.grab().toImage();
  if (!menu.isEmpty()) {
    // A right click as the system sends it, on the whole report selected
    // or in B; the menu, a window of its own, is drawn into the picture
    // where it opened.
    QWidget* target = form.Edit2;
    QPoint at = form.Edit2->rect().center();
    if (menu == "--report-menu") {
      form.Label17->setFocus(Qt::MouseFocusReason);
      QTest::keyClick(form.Label17, Qt::Key_A, Qt::ControlModifier);
      target = form.Label17;
      at = QPoint(form.Label17->width() / 3, form.Label17->height() / 3);
    } else {
      QApplication::clipboard()->setText(QStringLiteral("-11"));
      QTest::mouseClick(form.Edit2, Qt::LeftButton);
    }
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, Qt::NoModifier,
                      target->mapTo(&form, at));
    QTest::qWait(50);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (popup == nullptr) {
      std::fprintf(stderr, "window_screenshot: no context menu opened\n");
      return 1;
    }
    image = form.grab().toImage();
    QPainter painter(&image);
    painter.drawImage(popup->mapToGlobal(QPoint(0, 0)) - form.mapToGlobal(QPoint(0, 0)),
                      popup->grab().toImage());
  }
  if (!image.save(arguments.at(1))) {
    std::fprintf(stderr, "window_screenshot: cannot write %s\n", qPrintable(arguments.at(1)));
    return 1;
  }
  return 0;
}
