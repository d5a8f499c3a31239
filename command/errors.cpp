#include "errors.h"

#include <cctype>

namespace command {

std::string ErrorMessage(const std::exception& error) {
  // The message as data: what() would stop at a NUL the text brought in.
  if (const auto* own = dynamic_cast<const Error*>(&error)) return own->Message();
  const auto* fault = dynamic_cast<const solvers::FloatError*>(&error);
  if (fault == nullptr) return error.what();
  switch (fault->What()) {
    case solvers::FloatError::Kind::Invalid: return "Invalid floating point operation";
    case solvers::FloatError::Kind::ZeroDivide: return "Floating point division by zero";
    case solvers::FloatError::Kind::Overflow: break;
  }
  return "Floating point overflow";
}

std::string ErrorBoxText(const std::string& message) {
  // Only a final character above '.' (letters, digits, most symbols) takes
  // a period, so a message that already ends in punctuation or a blank is
  // left as it is. A UTF-8 text ending in a non-ASCII letter ends in a byte
  // above 0x7F, so it takes one too.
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

}  // namespace command
