#include "error_handler.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "errors.h"
#include "fp.h"

QString ApplicationTitleText() {
  return QString::fromStdString(
      ApplicationTitle(QCoreApplication::applicationFilePath().toStdString()));
}

void ShowErrorBox(QWidget* parent, const std::string& message) {
  ResetFloatState();
  QMessageBox box(QMessageBox::Critical, ApplicationTitleText(),
                  QString::fromStdString(ErrorBoxText(message)), QMessageBox::Ok, parent);
  box.exec();
}
