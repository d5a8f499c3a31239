#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>

// A label that is always exactly as large as its caption: one line for each
// part of the caption between carriage returns, as wide as the widest part,
// never wrapped. An empty caption is measured as one blank. The caption
// itself, carriage returns included, is kept as it was set, since the solve
// command reads the report back and appends to it.
class CaptionLabel : public QLabel {
  Q_OBJECT

 public:
  explicit CaptionLabel(const QString& caption = QString(), QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QStringList Lines() const;
  void Apply();
  void Fit();

  QString caption_;
};
