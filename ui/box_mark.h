#pragma once

#include <QWidget>

class QLineEdit;

// The warning mark of a root box whose value the exact roots show to be
// wrong: a small red triangle with "!" at the box's right end, drawn over
// the box as a child of it, so that the box keeps its text, its geometry
// and its mouse (the mark lets every event through to it).
class BoxMark : public QWidget {
  Q_OBJECT

 public:
  explicit BoxMark(QLineEdit* box);

  // Shows or hides the mark of `box`, making it the first time.
  static void Set(QLineEdit* box, bool marked);
  // Whether `box` shows a mark.
  static bool IsMarked(const QLineEdit* box);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();
};
