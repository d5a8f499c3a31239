#pragma once

#include <QDialog>

class QTabWidget;
class QTextBrowser;

// The program's help, opened with F1: what the two methods and the exact
// roots are, every shortcut, what the marks mean; and "О программе" with
// the version, the licences and the libraries in use. Not modal; Esc
// closes it.
class HelpDialog : public QDialog {
  Q_OBJECT

 public:
  explicit HelpDialog(QWidget* parent = nullptr);

  QTabWidget* Tabs() const { return tabs_; }
  QTextBrowser* HelpText() const { return help_; }
  QTextBrowser* AboutText() const { return about_; }

 private:
  QTabWidget* tabs_ = nullptr;
  QTextBrowser* help_ = nullptr;
  QTextBrowser* about_ = nullptr;
};

// The texts of both parts, as HTML.
QString HelpHtml();
QString AboutHtml();
