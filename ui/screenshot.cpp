// Saves a picture of the window after the quartic
// x^4 - 11x^3 + 41x^2 - 61x + 30 = 0 has been typed in, solved and its
// residual report opened:  window_screenshot docs/window.png
// With --report-menu, the report is then selected whole and its context
// menu open; with --edit-menu, the context menu of the box for B is open.
// With --root-tooltip or --root-menu the equation is
// x^4 - 8.006x^3 + 24.036x^2 - 32.072x + 16.048 = 0, that is
// (x - 2)^3 (x - 2.006), and the second root box shows its tooltip with the
// exact root (after the warning of its marked box) or its context menu.
// --exact-view is the window "Точные корни" for that
// equation, --exact-view-wide the same for
// x^4 - 100000000.00000001x^3 + 100000000.00000001x - 1 = 0, whose roots
// spread over sixteen decades; --help is the help window; --digits-dialog
// is the dialog that asks how many digits a copied exact root gets.
#include <cstdio>

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include "application.h"
#include "digits_dialog.h"
#include "exact_view.h"
#include "help_dialog.h"
#include "tform1.h"

int main(int argc, char** argv) {
  Application application(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  QString menu;
  if (arguments.size() == 3 &&
      (arguments.at(1) == "--report-menu" || arguments.at(1) == "--edit-menu" ||
       arguments.at(1) == "--root-tooltip" || arguments.at(1) == "--root-menu" ||
       arguments.at(1) == "--exact-view" || arguments.at(1) == "--exact-view-wide" ||
       arguments.at(1) == "--help" || arguments.at(1) == "--digits-dialog")) {
    menu = arguments.takeAt(1);
  }
  if (arguments.size() != 2) {
    std::fprintf(stderr,
                 "usage: window_screenshot [--report-menu | --edit-menu | --root-tooltip | "
                 "--root-menu | --exact-view | --exact-view-wide | --help | --digits-dialog] "
                 "OUTPUT.png\n");
    return 2;
  }
  const bool exact =
      menu == "--root-tooltip" || menu == "--root-menu" || menu == "--exact-view";
  const bool wide = menu == "--exact-view-wide";

  TForm1 form;
  form.show();
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) {
    std::fprintf(stderr, "window_screenshot: the window did not become active\n");
  }

  // Empty the boxes, then type the five coefficients as a user would, with
  // Enter after each: the last Enter computes.
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  const QStringList coefficients =
      exact  ? QStringList{"1", "-8.006", "24.036", "-32.072", "16.048"}
      : wide ? QStringList{"1", "-100000000.00000001", "0", "100000000.00000001", "-1"}
             : QStringList{"1", "-11", "41", "-61", "30"};
  for (const QString& coefficient : coefficients) {
    QWidget* box = form.focusWidget();
    QTest::keyClicks(box, coefficient);
    QTest::keyClick(box, Qt::Key_Return);
  }
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  QTest::qWait(50);

  QImage image = form.grab().toImage();
  if (menu == "--exact-view" || menu == "--exact-view-wide" || menu == "--help") {
    // The window as F2 (F1) opens it.
    QTest::keyClick(QApplication::focusWidget(), menu == "--help" ? Qt::Key_F1 : Qt::Key_F2);
    QWidget* shown = menu == "--help" ? static_cast<QWidget*>(form.Help())
                                      : static_cast<QWidget*>(form.ExactViewWindow());
    if (shown == nullptr || !QTest::qWaitForWindowExposed(shown)) {
      std::fprintf(stderr, "window_screenshot: the window did not open\n");
      return 1;
    }
    QTest::qWait(50);
    image = shown->grab().toImage();
  } else if (menu == "--digits-dialog") {
    DigitsDialog dialog(&form);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
      std::fprintf(stderr, "window_screenshot: the dialog was not shown\n");
      return 1;
    }
    image = dialog.grab().toImage();
  } else if (menu == "--root-tooltip") {
    // The tooltip as a resting pointer calls it up; a window of its own,
    // drawn into the picture where it opened.
    const QPoint at(form.Edit7->width() / 4, form.Edit7->height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, form.Edit7->mapToGlobal(at));
    QCoreApplication::sendEvent(form.Edit7, &help);
    image = form.grab().toImage();
    QTest::qWait(300);
    QWidget* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->inherits("QTipLabel") && widget->isVisible()) tip = widget;
    }
    if (tip == nullptr) {
      std::fprintf(stderr, "window_screenshot: no tooltip shown\n");
      return 1;
    }
    QPainter painter(&image);
    painter.drawImage(tip->mapToGlobal(QPoint(0, 0)) - form.mapToGlobal(QPoint(0, 0)),
                      tip->grab().toImage());
  } else if (!menu.isEmpty()) {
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
    } else if (menu == "--root-menu") {
      target = form.Edit7;
      at = QPoint(form.Edit7->width() / 4, form.Edit7->height() / 2);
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
