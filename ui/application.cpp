#include "application.h"

#include <QLibraryInfo>

#include "error_handler.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // The window's texts are Russian, so are Qt's own: the boxes' context
  // menus and the standard buttons, whatever the user's language. Without
  // the translation file Qt's English stays.
  if (qt_translator_.load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    installTranslator(&qt_translator_);
  }
}

bool Application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  RunHandler(activeWindow(), [&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
