/*
 * Asks for a digit count in a modal dialog and writes an exact root out in the long format. The
 * accepted count is kept in a file-wide variable, which the next dialog opens with and
 * SessionDigits reads; it lasts as long as the process.
 */
#include "digits_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include "exact_text.h"
#include "format_root.h"
#include "forms/forms.h"

namespace {

// What the dialog opens with before any choice: the longer copy the menu
// offered before.
int remembered = 1000;

}  // namespace

DigitsDialog::DigitsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("Число цифр"));
  spin_ = new QSpinBox(this);
  spin_->setObjectName(QStringLiteral("digits"));
  spin_->setRange(1, exact::kMaxDigitsOnDemand);
  spin_->setValue(remembered);
  spin_->setAccelerated(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QFormLayout(this);
  layout->addRow(QString::fromUtf8("Значащих цифр (1–10 000):"), spin_);
  layout->addRow(buttons);
  spin_->selectAll();
  spin_->setFocus();
}

int AskDigits(QWidget* parent) {
  DigitsDialog dialog(parent);
  // Cancelling leaves the remembered count alone. Zero can't be mistaken for a choice, since the
  // spin box starts at 1.
  if (dialog.exec() != QDialog::Accepted) return 0;
  // A number typed but not yet confirmed by Enter counts too.
  dialog.Spin()->interpretText();
  remembered = dialog.Spin()->value();
  return remembered;
}

int SessionDigits() { return remembered; }

std::string RoundedRootText(const exact::RoundedRoot& root) {
  std::string text = command::FormatLongDecimal(root.re);
  // The rounded digits decide, not the sign or the exponent: an imaginary part whose digits are
  // just "0" is left out.
  if (root.im.digits != "0") text += command::kImaginaryJoin + command::FormatLongDecimal(root.im);
  return text;
}
