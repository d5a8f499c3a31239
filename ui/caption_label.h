#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>

class QMenu;

// A label that is always exactly as large as its caption: one line for each
// part of the caption between carriage returns, as wide as the widest part,
// never wrapped. An empty caption is measured as one blank. The caption
// itself, carriage returns included, is kept as it was set, since the solve
// command reads the report back and appends to it.
//
// A selectable label (the residual report) lets the user select its text
// with the mouse or the keyboard and copy it, from its context menu too;
// it draws its lines exactly as an unselectable one, the selection over
// them.
class CaptionLabel : public QLabel {
  Q_OBJECT

 public:
  explicit CaptionLabel(const QString& caption = QString(), QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);

  // Off by default; on, the label takes the focus by Tab and by click.
  void SetSelectable(bool selectable);
  bool Selectable() const { return selectable_; }
  // The selected part of the caption, lines joined by "\n" as a copy gives
  // them.
  QString SelectedText() const;
  void SelectAll();
  void Copy() const;
  // The label's context menu, made afresh for each right click.
  QMenu* CreateContextMenu();

  // For the accessible text interface. Positions are indexes into the
  // caption, a carriage return counting as the one character between two
  // lines; the text has a line break for each of them.
  QString AccessibleText() const;
  int Anchor() const { return anchor_; }
  int CursorPosition() const { return cursor_; }
  // Selects from anchor to cursor (equal: no selection, the cursor there).
  void SetSelection(int anchor, int cursor);
  // The box of the character at `position` in the label; null out of range.
  QRect CharacterRect(int position) const;
  int PositionAt(const QPoint& point) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void CaptionChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QStringList Lines() const;
  void Apply();
  void Fit();
  void LineAndColumn(int position, int& line, int& column) const;
  int LineStart(int line) const;
  void MoveCursor(int position, bool extend);
  void CopyToSelectionClipboard() const;
  // Tells assistive technology where the cursor and the selection are now.
  void NotifySelection();

  QString caption_;
  bool selectable_ = false;
  int anchor_ = 0;
  int cursor_ = 0;
};
