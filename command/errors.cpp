#include "errors.h"

#include <cctype>

std::string ErrorBoxText(const std::string& message) {
  // A UTF-8 text ending in a non-ASCII letter ends in a byte above 0x7F,
  // which the rule treats like any letter.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
    return message + ".";
  }
  return message;
}

std::string ApplicationTitle(const std::string& executable_path) {
  const std::size_t slash = executable_path.find_last_of('/');
  std::string name =
      slash == std::string::npos ? executable_path : executable_path.substr(slash + 1);
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos) name.erase(dot);
  for (std::size_t i = 1; i < name.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(name[i]);
    if (ch < 0x80) name[i] = static_cast<char>(std::tolower(ch));
  }
  return name;
}
