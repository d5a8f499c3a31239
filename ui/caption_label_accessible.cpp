/*
 * Gives assistive technology the text, cursor and selection of a caption label. The object keeps
 * no state of its own: each query is answered from the widget, and selection changes go back to it
 * through SetSelection, so both always see the same anchor and cursor. Offsets are indexes into
 * the caption and screen points are mapped to the label's coordinates and back. Objects are made
 * by the factory function at the end, which turns down other classes.
 */
#include "caption_label_accessible.h"

#include <QAccessibleWidget>

#include "caption_label.h"

namespace {

class Accessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit Accessible(CaptionLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  // The text interface is a second base class, so the pointer must be cast to it before it becomes
  // void*; a plain this would point at the wrong base.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.selectableText = Label()->Selectable();
    return state;
  }

  // As a label with a buddy does: it labels that box.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto list = QAccessibleWidget::relations(match);
    // A buddy may have no accessible interface, so the relation is added only once the query has
    // returned one.
    if ((match & QAccessible::Labelled) && Label()->buddy() != nullptr) {
      if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(Label()->buddy())) {
        list.append({buddy, QAccessible::Labelled});
      }
    }
    return list;
  }

  // Selection: at most one, and only in a selectable label.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || selectionCount() == 0) return;
    *start = qMin(Label()->Anchor(), Label()->CursorPosition());
    *end = qMax(Label()->Anchor(), Label()->CursorPosition());
  }
  int selectionCount() const override {
    return Label()->Anchor() != Label()->CursorPosition() ? 1 : 0;
  }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  // Collapses the selection onto the cursor, which therefore stays where it is.
  void removeSelection(int index) override {
    if (index == 0) Label()->SetSelection(Label()->CursorPosition(), Label()->CursorPosition());
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0 && Label()->Selectable()) Label()->SetSelection(start, end);
  }

  int cursorPosition() const override { return Label()->CursorPosition(); }
  void setCursorPosition(int position) override {
    if (Label()->Selectable()) Label()->SetSelection(position, position);
  }

  QString text(int start, int end) const override {
    const QString all = Label()->AccessibleText();
    // A negative end means the end of the text, and an end before start gives an empty string.
    // With 5 characters, text(3, -1) returns the last two and text(4, 2) nothing.
    start = qBound(0, start, int(all.size()));
    end = end < 0 ? int(all.size()) : qBound(start, end, int(all.size()));
    return all.mid(start, end - start);
  }
  // QAccessible::Name and friends come from QAccessibleWidget.
  using QAccessibleWidget::text;
  int characterCount() const override { return int(Label()->AccessibleText().size()); }

  QRect characterRect(int offset) const override {
    const QRect rect = Label()->CharacterRect(offset);
    if (rect.isNull()) return rect;
    return QRect(Label()->mapToGlobal(rect.topLeft()), rect.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = Label()->mapFromGlobal(point);
    if (!Label()->rect().contains(local)) return -1;
    return Label()->PositionAt(local);
  }
  void scrollToSubstring(int, int) override {}  // the label shows all of itself
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return QString();
  }

 private:
  CaptionLabel* Label() const { return static_cast<CaptionLabel*>(widget()); }
};

}  // namespace

// Null for any other class lets Qt go on to its other factories. The static_cast relies on the
// class name tested just before it.
QAccessibleInterface* CaptionLabelAccessible(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("CaptionLabel") && object != nullptr && object->isWidgetType()) {
    return new Accessible(static_cast<CaptionLabel*>(object));
  }
  return nullptr;
}
