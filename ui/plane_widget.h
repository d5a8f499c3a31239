#pragma once

#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include "plane_drawing.h"

// The picture of the complex plane in the exact-roots view: the exact
// roots and the roots of both blocks as marks, labelled axes, on the
// linear or the logarithmic-modulus scale. Resting the pointer on a mark
// shows the values of every mark under it.
class PlaneWidget : public QWidget {
  Q_OBJECT

 public:
  explicit PlaneWidget(QWidget* parent = nullptr);

  // The marks, the text of each (what hovering shows) and the legend's
  // names of the three kinds. Chooses the logarithmic scale when the
  // moduli span more than three decades, the linear one otherwise.
  void SetMarks(std::vector<plane::Mark> marks, std::vector<QString> texts,
                std::vector<std::string> names);
  void SetScale(plane::Scale scale);
  plane::Scale Scale() const { return scale_; }
  const std::vector<plane::Mark>& Marks() const { return marks_; }

  // The layout as it is drawn at the widget's present size.
  plane::Drawing CurrentDrawing() const;
  // The texts of the marks within reach of `point`, one a line.
  QString TextAt(const QPointF& point) const;

  QImage ToImage() const;
  QByteArray ToSvg() const;

  QSize sizeHint() const override { return QSize(520, 520); }
  QSize minimumSizeHint() const override { return QSize(240, 240); }

 signals:
  void ScaleChanged(plane::Scale scale);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void Paint(QPainter& painter, const plane::Drawing& drawing) const;

  std::vector<plane::Mark> marks_;
  std::vector<QString> texts_;
  std::vector<std::string> names_;
  plane::Scale scale_ = plane::Scale::kLinear;
};
