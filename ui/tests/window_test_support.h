#pragma once

// What the window tests share: a closer for message boxes, a snapshot of
// everything the window shows, and typing helpers.

#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <QSpinBox>

#include "digits_dialog.h"
#include "error_handler.h"
#include "tform1.h"

// One message box as the user saw it.
struct SeenBox {
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  bool modal = false;
};

// While it lives, closes every modal message box that opens (with its OK
// button) and records what it showed.
class BoxCloser {
 public:
  BoxCloser() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }
  const QList<SeenBox>& Seen() const { return seen_; }

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    SeenBox seen;
    seen.text = box->text();
    seen.title = box->windowTitle();
    seen.icon = box->icon();
    seen.modal = box->isModal();
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    seen_ << seen;
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
      ok->click();
    } else {
      box->reject();
    }
  }

  QTimer timer_;
  QList<SeenBox> seen_;
};

// While it lives, answers the digits dialog once it opens, as the user
// would: notes the count and the range it opened with, then types `keys`
// into the box that has the focus and presses `finish` (Enter or Esc).
class DigitsAnswer {
 public:
  DigitsAnswer(QString keys, Qt::Key finish) : keys_(std::move(keys)), finish_(finish) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }
  bool Seen() const { return seen_; }
  int OpenedWith() const { return opened_with_; }
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }

 private:
  void Poll() {
    auto* dialog = qobject_cast<DigitsDialog*>(QApplication::activeModalWidget());
    if (seen_ || dialog == nullptr || !dialog->isVisible()) return;
    // Keys go where the user's would: only once the dialog is active.
    QWidget* focus = QApplication::focusWidget();
    if (QApplication::activeWindow() != dialog || focus == nullptr || !dialog->isAncestorOf(focus)) return;
    seen_ = true;
    opened_with_ = dialog->Spin()->value();
    minimum_ = dialog->Spin()->minimum();
    maximum_ = dialog->Spin()->maximum();
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus, keys_);
    QTest::keyClick(QApplication::focusWidget(), finish_);
  }

  QString keys_;
  Qt::Key finish_;
  QTimer timer_;
  bool seen_ = false;
  int opened_with_ = 0, minimum_ = 0, maximum_ = 0;
};

// The error handler's box: the message with its final ".", the
// application's title, the stop icon, one OK button, modal. Check
// QTest::currentTestFailed() after it.
inline void VerifyErrorBox(const SeenBox& box, const QString& text) {
  QCOMPARE(box.text, text);
  QCOMPARE(box.title, ApplicationTitleText());
  QCOMPARE(box.icon, QMessageBox::Critical);
  QCOMPARE(box.buttons, QStringList{"OK"});
  QVERIFY(box.modal);
}

// Everything the window shows: the thirteen box texts, the seventeen
// captions and whether the report is visible.
inline QStringList Snapshot(const TForm1& form) {
  QStringList texts;
  for (int n = 1; n <= 13; ++n) texts << form.Edit(n)->text();
  for (int n = 1; n <= 17; ++n) texts << form.Label(n)->Caption();
  texts << (form.Label17->isVisibleTo(&form) ? "report shown" : "report hidden");
  return texts;
}

// Types into the widget that has the keyboard focus, as the user would.
inline void Type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// A shown, active window whose first activation has run.
inline bool OpenForm(TForm1& form) {
  form.show();
  form.activateWindow();
  return QTest::qWaitForWindowActive(&form);
}

// Makes the window active again after a message box has closed.
inline bool ReactivateForm(TForm1& form) {
  form.activateWindow();
  return QTest::qWaitForWindowActive(&form);
}

// Types the five coefficients with Enter after each, starting in A (the
// boxes are emptied first); the last Enter computes.
inline void TypeEquation(TForm1& form, const QStringList& coefficients) {
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  for (const QString& coefficient : coefficients) {
    Type(coefficient);
    Press(Qt::Key_Return);
  }
}

// Right-clicks `widget` at `at` and gives the context menu that opens.
inline QMenu* RightClick(QWidget* widget, QPoint at) {
  // Through the window, as the system sends it, so that Qt makes the
  // context menu event of it.
  QWidget* window = widget->window();
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                    widget->mapTo(window, at));
  QMenu* menu = nullptr;
  for (int i = 0; i < 100 && menu == nullptr; ++i) {
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) QTest::qWait(5);
  }
  return menu;
}

// The entry of `menu` whose text, before any tab and shortcut, is `text`.
inline QAction* MenuEntry(const QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text().section('\t', 0, 0) == text) return action;
  }
  return nullptr;
}
