#pragma once

#include <QApplication>
#include <QTranslator>

// The program's application object. Its notify() is the last resort of the
// error handler: an error that escapes every handler's own guard is shown in
// the error box instead of ending the program.
class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  QTranslator qt_translator_;
};
