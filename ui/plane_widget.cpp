/*
 * Shows the marks on screen, answers hovering and exports the picture. No layout is stored:
 * CurrentDrawing works it out afresh from the marks, the legend names, the scale and the widget's
 * size, and painting, hit testing, the image and the SVG start from it, so they agree. SetMarks
 * replaces the data and picks a scale through SetScale, which reports a change by signal. Paint
 * serves both screen and image.
 */
#include "plane_widget.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "fp.h"
#include "plane_style.h"

namespace {

QColor Colour(const char* name) { return QColor(QString::fromLatin1(name)); }

QPointF At(const plane::Point& p) { return QPointF(p.x, p.y); }

void PaintMark(QPainter& painter, plane::MarkKind kind, const plane::Point& point) {
  const double r = plane::kMarkRadius;
  const QPointF at = At(point);
  const QColor colour = Colour(plane::MarkColour(kind));
  // The matching restore undoes the pen and brush set here, so the disc's fill does not spill into
  // what the caller paints next.
  painter.save();
  switch (kind) {
    case plane::MarkKind::kExact:
      painter.setPen(Qt::NoPen);
      painter.setBrush(colour);
      painter.drawEllipse(at, r, r);
      break;
    case plane::MarkKind::kFirstBlock:
      painter.setPen(QPen(colour, 2));
      painter.drawLine(at + QPointF(-r, -r), at + QPointF(r, r));
      painter.drawLine(at + QPointF(-r, r), at + QPointF(r, -r));
      break;
    case plane::MarkKind::kSecondBlock:
      painter.setPen(QPen(colour, 1.5));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
      break;
  }
  painter.restore();
}

}  // namespace

PlaneWidget::PlaneWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  // Qt then does not erase the background first, so a paint has to cover it; Paint begins with a
  // white fill.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(QStringLiteral("Корни на комплексной плоскости"));
}

void PlaneWidget::SetMarks(std::vector<plane::Mark> marks, std::vector<QString> texts,
                           std::vector<std::string> names) {
  marks_ = std::move(marks);
  texts_ = std::move(texts);
  names_ = std::move(names);
  std::vector<plane::Value> values;
  for (const plane::Mark& mark : marks_) values.push_back(mark.value);
  const solvers::FloatHold hold;
  SetScale(plane::WideSpread(values) ? plane::Scale::kLogModulus : plane::Scale::kLinear);
  // SetScale returns early when the scale stays the same, so new marks need this update of their
  // own.
  update();
}

void PlaneWidget::SetScale(plane::Scale scale) {
  // Also ends the round trip when a listener of ScaleChanged sets the same scale back.
  if (scale == scale_) return;
  scale_ = scale;
  update();
  emit ScaleChanged(scale_);
}

plane::Drawing PlaneWidget::CurrentDrawing() const {
  const solvers::FloatHold hold;
  return plane::Draw(marks_, scale_, width(), height(), names_);
}

QString PlaneWidget::TextAt(const QPointF& point) const {
  const plane::Drawing drawing = CurrentDrawing();
  QStringList lines;
  for (std::size_t i = 0; i < drawing.marks.size() && i < texts_.size(); ++i) {
    // The reach is twice the mark's radius: the limit is 4 * 5 * 5 = 100, so a pointer 6 across
    // and 8 down (36 + 64) still counts.
    const QPointF d = At(drawing.marks[i]) - point;
    // A little more than the mark itself: a mark is small.
    if (d.x() * d.x() + d.y() * d.y() <= 4 * plane::kMarkRadius * plane::kMarkRadius) {
      lines << texts_[i];
    }
  }
  return lines.join(QLatin1Char('\n'));
}

bool PlaneWidget::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = TextAt(help->pos());
    if (text.isEmpty()) {
      // Takes down a tip left from a mark the pointer has moved off.
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
  }
  return QWidget::event(event);
}

void PlaneWidget::Paint(QPainter& painter, const plane::Drawing& drawing) const {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRectF(0, 0, drawing.width, drawing.height), Qt::white);
  // The family constant is a CSS list; QFont gets its first name, and the style hint steers the
  // fallback when that font is absent.
  QFont font(QString::fromLatin1(plane::kFontFamily).section(QLatin1Char(','), 0, 0));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(static_cast<int>(plane::kFontPixels));
  painter.setFont(font);
  for (const plane::Drawing::Line& line : drawing.lines) {
    painter.setPen(QPen(Colour(line.axis ? plane::kAxisColour : plane::kGridColour),
                        line.axis ? 1.5 : 1));
    painter.drawLine(At(line.from), At(line.to));
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Colour(plane::kGridColour), 1));
  for (const plane::Drawing::Circle& circle : drawing.circles) {
    painter.drawEllipse(At(circle.centre), circle.radius, circle.radius);
  }
  painter.setPen(Qt::black);
  const QFontMetricsF metrics(font);
  for (const plane::Drawing::Text& text : drawing.texts) {
    const QString s = QString::fromStdString(text.text);
    double x = text.at.x;
    // drawText wants the left end of the baseline: a text 40 wide anchored at 100 starts at 80 for
    // the middle and at 60 for the end.
    if (text.anchor == plane::Drawing::Anchor::kMiddle) x -= metrics.horizontalAdvance(s) / 2;
    if (text.anchor == plane::Drawing::Anchor::kEnd) x -= metrics.horizontalAdvance(s);
    painter.drawText(QPointF(x, text.at.y), s);
  }
  for (std::size_t i = 0; i < marks_.size() && i < drawing.marks.size(); ++i) {
    PaintMark(painter, marks_[i].kind, drawing.marks[i]);
  }
  for (const plane::Drawing::LegendEntry& entry : drawing.legend) {
    PaintMark(painter, entry.kind, entry.at);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(entry.at.x + 2 * plane::kMarkRadius + 4, entry.at.y + 4),
                     QString::fromStdString(entry.text));
  }
}

void PlaneWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint(painter, CurrentDrawing());
}

QImage PlaneWidget::ToImage() const {
  // A new QImage holds undefined pixels until Paint's white fill.
  QImage image(size(), QImage::Format_RGB32);
  QPainter painter(&image);
  Paint(painter, CurrentDrawing());
  return image;
}

QByteArray PlaneWidget::ToSvg() const {
  // CurrentDrawing takes a second hold while this one lives, so holds must be able to nest.
  const solvers::FloatHold hold;
  return QByteArray::fromStdString(plane::ToSvg(CurrentDrawing(), marks_));
}
