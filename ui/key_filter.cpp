#include "key_filter.h"

#include <QKeyEvent>

namespace {
constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;
}  // namespace

QString TypedText(const QKeyEvent& event) {
  const int key = event.key();
  switch (key) {
    case Qt::Key_Backspace: return QString(QChar(kBackspace));
    case Qt::Key_Return:
    case Qt::Key_Enter: return QString(QChar(kEnter));
    case Qt::Key_Escape: return QString(QChar(kEscape));
    default: break;
  }
  // Qt numbers the keys that have no character of their own from Escape on;
  // Delete, for one, comes with the text "\x7f" on X11 but types nothing.
  if (key >= Qt::Key_Escape && key != Qt::Key_unknown) return QString();

  const Qt::KeyboardModifiers modifiers = event.modifiers();
  // Ctrl+Alt is AltGr on many layouts and types the key's text.
  if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
      return QString(QChar(char16_t(key - Qt::Key_A + 1)));
    }
    return QString();
  }
  return event.text();
}

QString FilterKey(QChar typed, const QString& text, const QString& separator) {
  const char16_t ch = typed.unicode();
  if (ch == kBackspace) return QString(typed);
  if (ch >= u'0' && ch <= u'9') return QString(typed);
  if (ch == kEnter) return QString(typed);
  if (ch == u',' || ch == u'.') {
    return text.contains(separator) ? QString() : separator;
  }
  if (ch == u'-') return text.isEmpty() ? QString(typed) : QString();
  return QString();
}

QString PastedText(const QString& clipboard) {
  // Every character that ends a line, in Unicode's sense too, and the tab
  // between cells.
  static const QString kEnds = QStringLiteral("\r\n\t\v\f\u0085\u2028\u2029");
  for (qsizetype i = 0; i < clipboard.size(); ++i) {
    if (kEnds.contains(clipboard.at(i))) return clipboard.left(i);
  }
  return clipboard;
}
