#pragma once

#include <QDialog>

#include "exact_view_input.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class PlaneWidget;

// The window "Точные корни": the distinct exact roots, each method's roots
// beside their nearest exact root, and the picture of the complex plane.
// Not modal; Esc closes it. The main window gives it a new input after each
// solve and each change of a coefficient.
class ExactView : public QDialog {
  Q_OBJECT

 public:
  explicit ExactView(QWidget* parent = nullptr);

  // Redrawn at once while the view is shown, else when it is next shown.
  void SetInput(ExactViewInput input);
  const ExactViewInput& Input() const { return input_; }

  // What the buttons do, without their file dialogs. A save reports its
  // failure in a message box and returns false.
  void CopyText() const;
  void CopyLatex() const;
  // Every distinct exact root to `digits` significant digits, one a line.
  void CopyDigits(int digits) const;
  bool SaveCsv(const QString& path);
  bool SavePng(const QString& path);
  bool SaveSvg(const QString& path);

  QLabel* Reason() const { return reason_; }
  QTableWidget* ExactTable() const { return exact_table_; }
  QTableWidget* ComparisonTable() const { return comparison_table_; }
  PlaneWidget* Plane() const { return plane_; }
  QComboBox* ScaleChoice() const { return scale_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Refresh();
  void SaveWithDialog(const QString& filter, const QString& suffix,
                      bool (ExactView::*save)(const QString&));
  bool WriteFile(const QString& path, const QByteArray& bytes);

  ExactViewInput input_;
  bool stale_ = false;
  QLabel* reason_ = nullptr;
  QTableWidget* exact_table_ = nullptr;
  QTableWidget* comparison_table_ = nullptr;
  PlaneWidget* plane_ = nullptr;
  QComboBox* scale_ = nullptr;
  QList<QPushButton*> exports_;
};
