#pragma once

#include <string>

#include <QDialog>

class QSpinBox;
namespace exact {
struct RoundedRoot;
}

// The small dialog behind "… с N цифрами…": how many significant digits a
// copied exact root gets, 1 to 10 000 (what the console's --digits takes).
// The count last accepted is the one it opens with, for the session.
class DigitsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit DigitsDialog(QWidget* parent = nullptr);
  QSpinBox* Spin() const { return spin_; }

 private:
  QSpinBox* spin_ = nullptr;
};

// Opens the dialog modally; the accepted count, remembered, or 0 when it
// was cancelled.
int AskDigits(QWidget* parent);

// The count the dialog opens with: 1000 until one is accepted.
int SessionDigits();

// Both parts of an exact root rounded to `digits` significant digits in the
// window's number format, "re +i*  im" with a nonzero imaginary part.
std::string RoundedRootText(const exact::RoundedRoot& root);
