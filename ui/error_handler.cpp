#include "error_handler.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "errors.h"
#include "fp.h"
#include "message_box.h"

namespace {
// The program as its boxes name it.
constexpr char kProgramName[] = "Quartic";
}  // namespace

QString ApplicationTitleText() {
  // From the program's name, not from the file it runs from: the installed
  // file is the lower-case "quartic", a test program has a name of its own,
  // and the boxes say "Quartic" in every case.
  return QString::fromStdString(command::ApplicationTitle(kProgramName));
}

void ShowErrorBox(QWidget* parent, const std::string& message) {
  solvers::ResetFloatState();
  QMessageBox box(QMessageBox::Critical, ApplicationTitleText(),
                  QString::fromStdString(command::ErrorBoxText(message)), QMessageBox::Ok, parent);
  ExecMessageBox(box);
}
