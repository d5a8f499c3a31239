#include "decimal_separator.h"

#include <QLocale>

#include "locale_separator.h"
#include "number_text.h"

void ReadDecimalSeparator() {
  // The console front end reads it with the same LocaleDecimalSeparator(),
  // so both give the same separator whether or not the locale is installed
  // for the C library.
  // A default locale the program set itself still wins.
  if (QLocale() != QLocale::system()) {
    command::SetDecimalSeparator(QLocale().decimalPoint().toStdString());
    return;
  }
  command::SetDecimalSeparator(command::LocaleDecimalSeparator());
}

QString DecimalSeparatorText() { return QString::fromStdString(command::DecimalSeparator()); }
