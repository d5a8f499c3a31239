#include "locale_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace command {

namespace {

// Languages whose numbers take a decimal comma (the usage of their main
// territory). A language missing here takes a point.
const char* const kCommaLanguages[] = {
    "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu",
    "fi", "fo", "fr", "gl", "hr", "hu", "hy", "id", "is", "it", "ka", "kk", "ky",
    "lb", "lt", "lv", "mk", "mn", "nb", "nl", "nn", "no", "pl", "pt", "ro", "ru",
    "sk", "sl", "sq", "sr", "sv", "tr", "uk", "uz", "vi",
};

// Territories whose language is in the table above but which write a point.
const char* const kPointLocales[] = {
    "de_CH", "de_LI", "it_CH", "es_MX", "es_US", "es_PR", "es_DO", "es_GT",
    "es_HN", "es_NI", "es_PA", "es_SV",
};

bool InList(const std::string& word, const char* const* list, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (word == list[i]) return true;
  }
  return false;
}

bool IsPosixName(const std::string& name) {
  return name == "C" || name == "POSIX" || name.compare(0, 2, "C.") == 0;
}

// The C library's decimal point of an installed locale, or nothing.
bool InstalledDecimalPoint(const std::string& name, std::string& point) {
  const locale_t locale = newlocale(LC_NUMERIC_MASK, name.c_str(), locale_t(0));
  if (locale == locale_t(0)) return false;
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  point = radix != nullptr ? radix : ".";
  freelocale(locale);
  return true;
}

}  // namespace

std::string DecimalSeparatorForLocale(const std::string& name) {
  if (name.empty() || IsPosixName(name)) return ".";
  std::string point;
  if (!InstalledDecimalPoint(name, point)) {
    const std::size_t end = name.find_first_of(".@");
    const std::string base = name.substr(0, end);  // language_TERRITORY
    const std::string language = base.substr(0, base.find('_'));
    const bool comma =
        InList(language, kCommaLanguages, std::size(kCommaLanguages)) &&
        !InList(base, kPointLocales, std::size(kPointLocales));
    point = comma ? "," : ".";
  }
  return point == "," ? "," : ".";
}

std::string LocaleDecimalSeparator() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return DecimalSeparatorForLocale(value);
  }
  return ".";
}

}  // namespace command
