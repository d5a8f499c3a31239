/*
 * Draws a warning triangle as a child widget of a line edit. No table of marks is kept: the mark
 * is looked up among the box's direct children, made when first needed, then only shown or hidden.
 * As a child it is destroyed with its box.
 */
#include "box_mark.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSize = 17;
constexpr int kInset = 5;

BoxMark* MarkOf(const QLineEdit* box) {
  return box->findChild<BoxMark*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

BoxMark::BoxMark(QLineEdit* box) : QWidget(box) {
  setObjectName(QStringLiteral("BoxMark"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  resize(kSize, kSize);
  box->installEventFilter(this);
  Place();
}

void BoxMark::Set(QLineEdit* box, bool marked) {
  BoxMark* mark = MarkOf(box);
  if (mark == nullptr) {
    if (!marked) return;
    mark = new BoxMark(box);
  }
  mark->setVisible(marked);
}

bool BoxMark::IsMarked(const QLineEdit* box) {
  const BoxMark* mark = MarkOf(box);
  // isVisibleTo rather than isVisible: the answer holds even while the window itself is not shown.
  return mark != nullptr && mark->isVisibleTo(box);
}

void BoxMark::Place() {
  const QWidget* box = parentWidget();
  // A box of 200 by 25 puts the mark at x = 200 - 17 - 5 = 178, y = 4.
  move(box->width() - kSize - kInset, (box->height() - kSize) / 2);
}

bool BoxMark::eventFilter(QObject* watched, QEvent* event) {
  // A child gets no event when its parent is resized, hence the filter on the box. The box has its
  // new size by the time the event arrives.
  if (watched == parentWidget() && event->type() == QEvent::Resize) Place();
  return QWidget::eventFilter(watched, event);
}

void BoxMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath triangle;
  triangle.moveTo(kSize / 2.0, 1);
  triangle.lineTo(kSize - 1, kSize - 1.5);
  triangle.lineTo(1, kSize - 1.5);
  triangle.closeSubpath();
  painter.fillPath(triangle, QColor(0xd0, 0x10, 0x10));
  painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
  const double x = kSize / 2.0;
  painter.drawLine(QPointF(x, 6), QPointF(x, kSize - 7.5));
  // The round cap of the pen makes this single point a round dot.
  painter.drawPoint(QPointF(x, kSize - 4.5));
}
