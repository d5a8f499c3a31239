#include "decimal_separator.h"

#include <QLocale>

#include "number_text.h"

void ReadDecimalSeparator() {
  SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());
}

QString DecimalSeparatorText() { return QString::fromStdString(DecimalSeparator()); }
