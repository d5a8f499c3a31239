#include "caption_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

CaptionLabel::CaptionLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setFocusPolicy(Qt::NoFocus);
  caption_ = caption;
  Apply();
}

void CaptionLabel::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Apply();
}

void CaptionLabel::Apply() {
  // QLabel's own text serves accessibility and anyone who asks text(); the
  // label draws its lines itself so that their spacing matches its size.
  setText(Lines().join(QLatin1Char('\n')));
  setAccessibleName(caption_);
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
  update();
}

void CaptionLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(foregroundRole()));
  const QFontMetrics metrics(font());
  int baseline = metrics.ascent();
  for (const QString& line : Lines()) {
    painter.drawText(0, baseline, line);
    baseline += metrics.lineSpacing();
  }
}

void CaptionLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) Fit();
}
