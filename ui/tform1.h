#pragma once

#include <array>
#include <optional>
#include <string>

#include <QClipboard>
#include <QKeyCombination>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "caption_label.h"
#include "exact_roots.h"
#include "exact_view_input.h"
#include "root.h"
#include "solution.h"
#include "window.h"

class QAction;
class ExactView;
class HelpDialog;
class QDropEvent;
class QKeyEvent;
class QMenu;

// The main window: five coefficient boxes, eight read-only root boxes, the
// headings, the residual report and five buttons, each at its fixed place
// (no layouts: resizing the window moves nothing). It implements the
// command's Window on its widgets.
class TForm1 : public QWidget, public command::Window {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // The controls, in the order they are created, which is also the order
  // in which they are stacked.
  CaptionLabel* Label1;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QLineEdit* Edit7;
  QLineEdit* Edit8;
  QLineEdit* Edit9;
  QLineEdit* Edit10;
  QLineEdit* Edit11;
  QLineEdit* Edit12;
  QLineEdit* Edit13;
  CaptionLabel* Label2;
  CaptionLabel* Label3;
  CaptionLabel* Label4;
  CaptionLabel* Label5;
  CaptionLabel* Label6;
  CaptionLabel* Label7;
  CaptionLabel* Label8;
  CaptionLabel* Label9;
  CaptionLabel* Label10;
  CaptionLabel* Label11;
  CaptionLabel* Label12;
  CaptionLabel* Label13;
  CaptionLabel* Label14;
  CaptionLabel* Label15;
  CaptionLabel* Label16;
  QPushButton* Button1;
  CaptionLabel* Label17;
  QPushButton* Button2;
  QPushButton* Button3;
  QPushButton* Button4;
  QPushButton* Button5;

  // The controls by number: Edit(1) to Edit(13), Label(1) to Label(17),
  // Button(1) to Button(5).
  QLineEdit* Edit(int number) const { return edits_.at(number - 1); }
  CaptionLabel* Label(int number) const { return labels_.at(number - 1); }
  QPushButton* Button(int number) const { return buttons_.at(number - 1); }

  // Window.
  std::string EditText(int edit) const override;
  void SetEditText(int edit, const std::string& text) override;
  std::string LabelCaption(int label) const override;
  void SetLabelCaption(int label, const std::string& caption) override;
  void ShowMessage(const std::string& text) override;
  void FocusEdit(int edit) override;
  void SetLabelVisible(int label, bool visible) override;

  // The event handlers. A key handler gets the typed character in `key` and
  // may replace it or empty it (discard it) before the box sees it.
  void Button1Click();
  void Edit1KeyPress(QString& key);
  void Edit2KeyPress(QString& key);
  void Edit3KeyPress(QString& key);
  void Edit4KeyPress(QString& key);
  void Edit5KeyPress(QString& key);
  void Edit1Change();
  void Edit2Change();
  void Edit3Change();
  void Edit4Change();
  void Edit5Change();
  void FormActivate();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();

  // The context menus of the boxes, made afresh for each right click (the
  // caller shows and deletes them). The one of a coefficient box is
  // QLineEdit's own with Qt's translated texts; it shows only shortcuts
  // the key filter lets through, and its paste keeps the first line. The
  // one of a root box is made in this one place.
  QMenu* CreateCoefficientMenu(int edit);
  QMenu* CreateRootMenu(int edit);
  // The report's menu: the label's own, and the copy of the whole result.
  QMenu* CreateReportMenu();

  // What the last solve computed, kept until a coefficient changes; null
  // before the first solve and after a change.
  const command::Solution* LastSolution() const { return solution_ ? &*solution_ : nullptr; }
  // The exact roots of the equation of the last solve that got as far as
  // its case, kept with it; null otherwise and if they could not be
  // computed.
  const exact::Result* ExactResult() const { return exact_ ? &*exact_ : nullptr; }
  // "Копировать весь результат", in the root boxes' and the report's menus
  // and on Ctrl+Shift+C anywhere in the window: the coefficients and the
  // kept result. Enabled while a result is kept, even one whose method
  // ended in the error box, and after a coefficient change (the
  // coefficients alone); not after a solve that refused the texts.
  QAction* CopyResultAction() const { return copy_result_; }

  // The window "Точные корни" (F2, and "Показать точные корни…" in the root
  // boxes' and the report's menus) and the help (F1); each made when first
  // opened, null before.
  ExactView* ExactViewWindow() const { return exact_view_; }
  HelpDialog* Help() const { return help_; }
  QAction* ShowExactRootsAction() const { return show_exact_; }
  QAction* ShowHelpAction() const { return show_help_; }
  // What the exact-roots view shows of the present result: the one place
  // that gathers it.
  ExactViewInput ExactViewData() const;

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void ConnectHandlers();
  void CoefficientKeyPress(int edit, QString& key);
  void Solve();
  void ClearResults();
  void ForgetResult();
  void ShowExactTooltips();
  const solvers::Root* ShownRoot(int edit) const;
  // With digits > 0, that many certified digits (digits on demand).
  std::string ExactRootText(int edit, int digits = 0) const;
  void CopyExactRoot(int edit);
  void CopyWholeResult();
  void ShowExactView();
  void RefreshExactView();
  void ShowHelp();
  void PlaceOnScreen();
  void RenameRootBoxes();
  void FitToScreen();
  void Paste(int edit, QClipboard::Mode mode);
  bool DropFirstLine(int edit, QDropEvent& event);
  bool ReachesEditing(int edit, const QKeyCombination& combination) const;
  bool FilterKeyPress(int edit, const QKeyEvent& event);
  template <typename Handler>
  void Run(Handler handler);

  std::array<QLineEdit*, 13> edits_{};
  std::array<CaptionLabel*, 17> labels_{};
  std::array<QPushButton*, 5> buttons_{};
  // The last solve, behind the root boxes' texts (which carry 15 digits of
  // each root) and the report.
  std::optional<command::Solution> solution_;
  std::optional<exact::Result> exact_;
  QAction* copy_result_ = nullptr;
  QAction* show_exact_ = nullptr;
  QAction* show_help_ = nullptr;
  ExactView* exact_view_ = nullptr;
  HelpDialog* help_ = nullptr;
  bool activated_ = false;
  bool dropping_ = false;
};
