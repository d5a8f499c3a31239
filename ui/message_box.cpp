#include "message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

int ExecMessageBox(QMessageBox& box) {
  QWidget* owner = box.parentWidget() != nullptr ? box.parentWidget()->window()
                                                 : QApplication::activeWindow();
  // The owner may go away while the box waits (an event it runs closes it).
  const QPointer<QWidget> back(owner);
  const int result = box.exec();
  if (back != nullptr && back->isVisible()) back->activateWindow();
  return result;
}
