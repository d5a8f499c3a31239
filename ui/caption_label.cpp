/*
 * Shows a caption whose lines are separated by carriage returns, and lets the user select and copy
 * parts of it by mouse, keyboard or menu. The selection is a pair of positions in caption_,
 * anchor_ and cursor_, in either order; a carriage return counts as one position. Input handlers
 * turn a point or key into a position and pass it mostly through MoveCursor, which clamps,
 * repaints and tells accessibility. Painting, sizing and hit testing share the same line list and
 * font metrics, so they have to change together.
 */
#include "caption_label.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "caption_label_accessible.h"

CaptionLabel::CaptionLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
  // The static initialiser installs the accessibility factory once, when the first label is made.
  static const bool accessible_installed = [] {
    QAccessible::installFactory(CaptionLabelAccessible);
    return true;
  }();
  (void)accessible_installed;
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setFocusPolicy(Qt::NoFocus);
  // Set directly, because SetCaption would return early for an empty caption and leave the label
  // without its size.
  caption_ = caption;
  Apply();
}

void CaptionLabel::SetCaption(const QString& caption) {
  // Setting the same caption again keeps the selection and emits nothing.
  if (caption == caption_) return;
  caption_ = caption;
  // Old positions might lie beyond the end of the new caption.
  anchor_ = cursor_ = 0;
  Apply();
  emit CaptionChanged();
}

void CaptionLabel::Apply() {
  // QLabel's own text serves accessibility and anyone who asks text(), with
  // a line break a screen reader reads as one for each carriage return; an
  // empty caption has an empty text, not the blank it is measured as. The
  // label draws its lines itself so that their spacing matches its size.
  const QString text = caption_.isEmpty() ? QString() : Lines().join(QLatin1Char('\n'));
  setText(text);
  setAccessibleName(text);
  Fit();
}

QStringList CaptionLabel::Lines() const {
  if (caption_.isEmpty()) return {QStringLiteral(" ")};
  return caption_.split(QLatin1Char('\r'));
}

QSize CaptionLabel::sizeHint() const {
  const QFontMetrics metrics(font());
  const QStringList lines = Lines();
  int width = 0;
  for (const QString& line : lines) {
    // horizontalAdvance counts trailing blanks, as in "A = ".
    width = qMax(width, metrics.horizontalAdvance(line));
  }
  return QSize(width, static_cast<int>(lines.size()) * metrics.lineSpacing());
}

QSize CaptionLabel::minimumSizeHint() const { return sizeHint(); }

void CaptionLabel::Fit() {
  // Only the size changes: the top left corner stays, so a longer report
  // grows to the right and downwards.
  resize(sizeHint());
  updateGeometry();
  // Needed when the new caption measures the same as the old: resize then changes nothing and
  // would cause no repaint.
  update();
}

void CaptionLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  const QColor text = palette().color(foregroundRole());
  painter.setPen(text);
  const QFontMetrics metrics(font());
  const int from = qMin(anchor_, cursor_);
  const int to = qMax(anchor_, cursor_);
  int baseline = metrics.ascent();
  // Position in caption_ of the current line's first character. In "ab\rcde" the lines start at 0
  // and 3; a selection from 1 to 5 is cut to columns 1..2 of the first line and 0..2 of the
  // second, which highlights "b" and "cd".
  int start = 0;
  for (const QString& line : Lines()) {
    const int top = baseline - metrics.ascent();
    painter.drawText(0, baseline, line);
    // The selected part of the line, drawn again over the highlight.
    const int left = qBound(0, from - start, int(line.size()));
    const int right = qBound(0, to - start, int(line.size()));
    if (right > left) {
      const QRect band(metrics.horizontalAdvance(line.left(left)), top,
                       metrics.horizontalAdvance(line.left(right)) -
                           metrics.horizontalAdvance(line.left(left)),
                       metrics.lineSpacing());
      painter.save();
      painter.fillRect(band, palette().color(QPalette::Highlight));
      // The whole line is drawn again under a clip instead of the selected piece alone, so its
      // letters stay exactly where the first drawing put them.
      painter.setClipRect(band);
      painter.setPen(palette().color(QPalette::HighlightedText));
      painter.drawText(0, baseline, line);
      painter.restore();
    }
    // The end of a line counts as on it, and the next line starts one position later, so the caret
    // appears on one line only.
    if (hasFocus() && cursor_ >= start && cursor_ <= start + line.size()) {
      const int x = metrics.horizontalAdvance(line.left(cursor_ - start));
      painter.drawLine(x, top, x, top + metrics.lineSpacing() - 1);
    }
    baseline += metrics.lineSpacing();
    // One more for the carriage return that split() removed.
    start += int(line.size()) + 1;
  }
}

void CaptionLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // The size is derived from the font, so it has to be measured again.
  if (event->type() == QEvent::FontChange) Fit();
}

void CaptionLabel::SetSelectable(bool selectable) {
  selectable_ = selectable;
  setFocusPolicy(selectable ? Qt::StrongFocus : Qt::NoFocus);
  setCursor(selectable ? Qt::IBeamCursor : Qt::ArrowCursor);
  // Any change of mode drops the selection, so a label that is no longer selectable shows no
  // highlight.
  anchor_ = cursor_ = 0;
  update();
}

QString CaptionLabel::SelectedText() const {
  const int from = qMin(anchor_, cursor_);
  // The replacement is one character for one, so the copied text has the same length as the
  // selection.
  return caption_.mid(from, qMax(anchor_, cursor_) - from).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void CaptionLabel::SelectAll() {
  anchor_ = 0;
  cursor_ = int(caption_.size());
  update();
  NotifySelection();
  CopyToSelectionClipboard();
}

void CaptionLabel::Copy() const {
  const QString text = SelectedText();
  // With nothing selected the clipboard keeps what it had.
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void CaptionLabel::CopyToSelectionClipboard() const {
  // Where the system has a selection clipboard, what is selected is in it.
  QClipboard* clipboard = QApplication::clipboard();
  if (clipboard->supportsSelection() && anchor_ != cursor_) {
    clipboard->setText(SelectedText(), QClipboard::Selection);
  }
}

QMenu* CaptionLabel::CreateContextMenu() {
  auto* menu = new QMenu(this);
  QAction* copy = menu->addAction(QStringLiteral("Копировать"), this, &CaptionLabel::Copy);
  copy->setShortcut(QKeySequence::Copy);
  copy->setEnabled(anchor_ != cursor_);
  menu->addSeparator();
  QAction* all = menu->addAction(QStringLiteral("Выделить всё"), this, &CaptionLabel::SelectAll);
  all->setShortcut(QKeySequence::SelectAll);
  all->setEnabled(!caption_.isEmpty());
  return menu;
}

void CaptionLabel::contextMenuEvent(QContextMenuEvent* event) {
  if (!selectable_) {
    QLabel::contextMenuEvent(event);
    return;
  }
  QMenu* menu = CreateContextMenu();
  // popup() returns at once, so the menu has to delete itself; otherwise each right click would
  // leave another menu as a child of the label.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
  event->accept();
}

// Position in caption_ where the line starts: each earlier line counts its length plus one for its
// carriage return.
int CaptionLabel::LineStart(int line) const {
  int start = 0;
  const QStringList lines = Lines();
  for (int i = 0; i < line && i < lines.size(); ++i) start += int(lines[i].size()) + 1;
  return start;
}

void CaptionLabel::LineAndColumn(int position, int& line, int& column) const {
  const QStringList lines = Lines();
  int start = 0;
  for (line = 0; line + 1 < lines.size(); ++line) {
    if (position <= start + lines[line].size()) break;
    start += int(lines[line].size()) + 1;
  }
  column = qBound(0, position - start, int(lines[line].size()));
}

int CaptionLabel::PositionAt(const QPoint& point) const {
  if (caption_.isEmpty()) return 0;
  const QFontMetrics metrics(font());
  const QStringList lines = Lines();
  // Points above or below the text go to the first or last line, so a drag may leave the label.
  const int line = qBound(0, point.y() / metrics.lineSpacing(), int(lines.size()) - 1);
  const QString& text = lines[line];
  // The character boundary nearest to the point.
  int column = 0;
  int previous = 0;
  for (int i = 1; i <= text.size(); ++i) {
    const int x = metrics.horizontalAdvance(text.left(i));
    // Each character is split at its middle. With characters 10 wide, x = 14 passes the first
    // middle at 5 but not the second at 15, so it gives column 1; x = 16 gives column 2.
    if (point.x() < (previous + x) / 2) break;
    column = i;
    previous = x;
  }
  return LineStart(line) + column;
}

// Clamps, so callers may pass cursor_ - 1 at the start or cursor_ + 1 at the end. With `extend`
// the anchor stays and the selection grows or shrinks; without it the selection collapses. The
// selection clipboard is left to the callers, so that a drag does not write to it at each step.
void CaptionLabel::MoveCursor(int position, bool extend) {
  cursor_ = qBound(0, position, int(caption_.size()));
  if (!extend) anchor_ = cursor_;
  update();
  NotifySelection();
}

QString CaptionLabel::AccessibleText() const {
  return QString(caption_).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void CaptionLabel::SetSelection(int anchor, int cursor) {
  // The anchor is set first, because MoveCursor reports the pair to accessibility.
  anchor_ = qBound(0, anchor, int(caption_.size()));
  MoveCursor(cursor, true);
  CopyToSelectionClipboard();
}

QRect CaptionLabel::CharacterRect(int position) const {
  // The position after the last character has no rectangle either.
  if (position < 0 || position >= caption_.size()) return QRect();
  int line = 0, column = 0;
  LineAndColumn(position, line, column);
  const QFontMetrics metrics(font());
  const QString text = Lines().at(line);
  const int left = metrics.horizontalAdvance(text.left(column));
  // A carriage return is as wide as a blank at the line's end.
  const int width = column < text.size() ? metrics.horizontalAdvance(text.mid(column, 1))
                                         : metrics.horizontalAdvance(QLatin1Char(' '));
  return QRect(left, line * metrics.lineSpacing(), width, metrics.lineSpacing());
}

void CaptionLabel::NotifySelection() {
  if (!QAccessible::isActive()) return;
  QAccessibleTextSelectionEvent selection(this, qMin(anchor_, cursor_), qMax(anchor_, cursor_));
  // The event takes the two ends in ascending order, so the caret is given separately: in a
  // selection made backwards it is at the lower end.
  selection.setCursorPosition(cursor_);
  QAccessible::updateAccessibility(&selection);
}

void CaptionLabel::mousePressEvent(QMouseEvent* event) {
  if (!selectable_ || event->button() != Qt::LeftButton) {
    QLabel::mousePressEvent(event);
    return;
  }
  // A plain press sets the anchor for a drag that may follow; with Shift the old anchor stays and
  // the selection reaches to the pointer.
  MoveCursor(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
  event->accept();
}

void CaptionLabel::mouseMoveEvent(QMouseEvent* event) {
  // buttons() and not button(): a move event has no button of its own, only those held down.
  if (!selectable_ || !(event->buttons() & Qt::LeftButton)) {
    QLabel::mouseMoveEvent(event);
    return;
  }
  MoveCursor(PositionAt(event->position().toPoint()), true);
  event->accept();
}

void CaptionLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (!selectable_) {
    QLabel::mouseReleaseEvent(event);
    return;
  }
  // The end of a drag is where the finished selection is copied.
  if (event->button() == Qt::LeftButton) CopyToSelectionClipboard();
  event->accept();
}

void CaptionLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!selectable_ || event->button() != Qt::LeftButton) {
    QLabel::mouseDoubleClickEvent(event);
    return;
  }
  // A double click selects the line under the pointer.
  int line = 0, column = 0;
  LineAndColumn(PositionAt(event->position().toPoint()), line, column);
  // The carriage return at the line's end stays out of the selection.
  anchor_ = LineStart(line);
  cursor_ = anchor_ + int(Lines().at(line).size());
  // The blank that stands for an empty caption has length 1, which is no position in caption_.
  if (caption_.isEmpty()) cursor_ = 0;
  update();
  NotifySelection();
  CopyToSelectionClipboard();
  event->accept();
}

void CaptionLabel::keyPressEvent(QKeyEvent* event) {
  if (!selectable_) {
    QLabel::keyPressEvent(event);
    return;
  }
  int line = 0, column = 0;
  LineAndColumn(cursor_, line, column);
  const int lines = int(Lines().size());
  const int end = int(caption_.size());
  auto lineEnd = [&](int n) { return caption_.isEmpty() ? 0 : LineStart(n) + int(Lines().at(n).size()); };
  // Keeps the column when moving between lines, cut to the length of the target: from column 5
  // onto a line of 3 characters the cursor lands at 3. The old column is not remembered, so the
  // next move starts from 3.
  auto sameColumn = [&](int n) { return qMin(LineStart(n) + column, lineEnd(n)); };

  struct Move {
    QKeySequence::StandardKey move, select;
    int target;
  };
  // Each row pairs a plain move with its selecting form and the position both lead to. Previous
  // line on the first line goes to the start of the caption, next line on the last goes to its
  // end. Targets may lie one outside the caption, since MoveCursor clamps them.
  const Move moves[] = {
      {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, cursor_ - 1},
      {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, cursor_ + 1},
      {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, LineStart(line)},
      {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, lineEnd(line)},
      {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine,
       line > 0 ? sameColumn(line - 1) : 0},
      {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine,
       line + 1 < lines ? sameColumn(line + 1) : end},
      {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, 0},
      {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, end},
  };
  if (event->matches(QKeySequence::Copy)) {
    Copy();
  } else if (event->matches(QKeySequence::SelectAll)) {
    SelectAll();
  } else {
    for (const Move& m : moves) {
      // QKeySequence's standard keys follow the bindings of the platform, so no key codes appear
      // here.
      if (event->matches(m.select)) {
        MoveCursor(m.target, true);
        CopyToSelectionClipboard();
        event->accept();
        return;
      }
      if (event->matches(m.move)) {
        MoveCursor(m.target, false);
        event->accept();
        return;
      }
    }
    // Tab, Enter and the rest go on to the window.
    QLabel::keyPressEvent(event);
    // Leaves before the accept() below, which would keep the key from the window.
    return;
  }
  event->accept();
}

void CaptionLabel::focusInEvent(QFocusEvent* event) {
  QLabel::focusInEvent(event);
  // The caret is drawn only with focus, so gaining or losing focus needs a repaint.
  update();
}

void CaptionLabel::focusOutEvent(QFocusEvent* event) {
  QLabel::focusOutEvent(event);
  update();
}
