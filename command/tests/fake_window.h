#pragma once

#include <string>
#include <vector>

#include "text_window.h"

// The plain text window that also records every operation done through
// Window, in order, as one line:
//   "read Edit1"  "set Edit6 = 2"  "read Label17"  "set Label7 = ..."
//   "message Введите коэффициент A"  "focus Edit1"  "show Label17"  "hide Label17"
// A message box is closed at once. The tests fill the public texts directly;
// that is not recorded.
class FakeWindow : public command::TextWindow {
 public:
  std::string EditText(int edit) const override {
    log.push_back("read " + EditName(edit));
    return command::TextWindow::EditText(edit);
  }
  void SetEditText(int edit, const std::string& text) override {
    log.push_back(SetLine(EditName(edit), text));
    command::TextWindow::SetEditText(edit, text);
  }
  std::string LabelCaption(int label) const override {
    log.push_back("read " + LabelName(label));
    return command::TextWindow::LabelCaption(label);
  }
  void SetLabelCaption(int label, const std::string& caption) override {
    log.push_back(SetLine(LabelName(label), caption));
    command::TextWindow::SetLabelCaption(label, caption);
  }
  void ShowMessage(const std::string& text) override {
    log.push_back("message " + text);
    command::TextWindow::ShowMessage(text);
  }
  void FocusEdit(int edit) override {
    log.push_back("focus " + EditName(edit));
    command::TextWindow::FocusEdit(edit);
  }
  void SetLabelVisible(int label, bool shown) override {
    log.push_back((shown ? "show " : "hide ") + LabelName(label));
    command::TextWindow::SetLabelVisible(label, shown);
  }

  // The log without the reads of the coefficient boxes Edit1 to Edit5:
  // every write, message and focus, and the read-backs of the labels.
  std::vector<std::string> Effects() const {
    std::vector<std::string> effects;
    for (const std::string& line : log) {
      if (line.rfind("read Edit", 0) == 0 && line.size() == 10 && line[9] >= '1' &&
          line[9] <= '5') {
        continue;
      }
      effects.push_back(line);
    }
    return effects;
  }

  static std::string EditName(int edit) { return "Edit" + std::to_string(edit); }
  static std::string LabelName(int label) { return "Label" + std::to_string(label); }
  static std::string SetLine(const std::string& control, const std::string& text) {
    return "set " + control + " = " + text;
  }

  mutable std::vector<std::string> log;
};
