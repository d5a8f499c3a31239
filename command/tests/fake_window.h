#pragma once

#include <map>
#include <string>
#include <vector>

#include "window.h"

// A window of plain texts for the command's tests. It holds the texts of
// Edit1 to Edit13, the captions of Label1 to Label17 and whether each label
// is visible, and records every operation done through Window, in order, as
// one line:
//   "read Edit1"  "set Edit6 = 2"  "read Label17"  "set Label7 = ..."
//   "message Введите коэффициент A"  "focus Edit1"  "show Label17"  "hide Label17"
// A message box is closed at once. The tests fill the public maps directly;
// that is not recorded.
class FakeWindow : public Window {
 public:
  std::string EditText(int edit) const override {
    log.push_back("read " + EditName(edit));
    return Find(edits, edit);
  }
  void SetEditText(int edit, const std::string& text) override {
    log.push_back(SetLine(EditName(edit), text));
    edits[edit] = text;
  }
  std::string LabelCaption(int label) const override {
    log.push_back("read " + LabelName(label));
    return Find(labels, label);
  }
  void SetLabelCaption(int label, const std::string& caption) override {
    log.push_back(SetLine(LabelName(label), caption));
    labels[label] = caption;
  }
  void ShowMessage(const std::string& text) override { log.push_back("message " + text); }
  void FocusEdit(int edit) override {
    log.push_back("focus " + EditName(edit));
    focus = edit;
  }
  void SetLabelVisible(int label, bool shown) override {
    log.push_back((shown ? "show " : "hide ") + LabelName(label));
    visible[label] = shown;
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

  std::map<int, std::string> edits;
  std::map<int, std::string> labels;
  std::map<int, bool> visible;
  int focus = 0;
  mutable std::vector<std::string> log;

 private:
  static std::string Find(const std::map<int, std::string>& texts, int id) {
    const auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
  }
};
