/*
 * Shows a solve's exact roots, the methods' roots beside them and both on a plane, in a modeless
 * dialog with buttons to copy or save them. SetInput stores the input and marks the view stale;
 * Refresh then rebuilds tables, marks and button states, at once if the window is visible and
 * otherwise when it is next shown. Copies and the CSV file are built from the stored input, the
 * pictures from the plane widget. Button clicks run through RunHandler, so a standard exception
 * ends in the error box, and saved files go through WriteFile.
 */
#include "exact_view.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageWriter>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "digits_dialog.h"
#include "error_handler.h"
#include "exact_table.h"
#include "exact_text.h"
#include "format_root.h"
#include "forms/forms.h"
#include "fp.h"
#include "message_box.h"
#include "number_text.h"
#include "plane_widget.h"

namespace {

const char kTitle[] = "Точные корни";
const char kExactName[] = "Точные корни";

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// Rebuilds the whole widget from the table. Columns are first fitted to their contents and then
// capped, so short ones keep their natural width.
void Fill(QTableWidget* widget, const TableData& table) {
  // Deletes the old items and headers, and with them tooltips that belonged to the previous
  // contents.
  widget->clear();
  widget->setColumnCount(static_cast<int>(table.header.size()));
  widget->setRowCount(static_cast<int>(table.rows.size()));
  QStringList header;
  for (const std::string& h : table.header) header << Utf8(h);
  widget->setHorizontalHeaderLabels(header);
  for (int r = 0; r < widget->rowCount(); ++r) {
    const auto& row = table.rows[static_cast<std::size_t>(r)];
    // The second bound keeps a row shorter than the header from being read past its end; its
    // remaining cells stay without an item, which is why the tooltip loops test for null.
    for (int c = 0; c < widget->columnCount() && c < static_cast<int>(row.size()); ++c) {
      auto* item = new QTableWidgetItem(Utf8(row[static_cast<std::size_t>(c)]));
      item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      widget->setItem(r, c, item);
    }
  }
  widget->resizeColumnsToContents();
  // A method's heading is long: its column keeps a modest width, the full
  // text in the cell's tooltip.
  if (widget->columnCount() > 0 && widget->columnWidth(0) > 180) {
    widget->setColumnWidth(0, 180);
    for (int r = 0; r < widget->rowCount(); ++r) {
      if (QTableWidgetItem* item = widget->item(r, 0)) item->setToolTip(item->text());
    }
  }
  // So is a long exact form (a factor's description runs to hundreds of
  // characters): the table stays readable, the whole form in the tooltip.
  for (int c = 1; c < widget->columnCount(); ++c) {
    if (widget->columnWidth(c) <= 480) continue;
    widget->setColumnWidth(c, 480);
    for (int r = 0; r < widget->rowCount(); ++r) {
      if (QTableWidgetItem* item = widget->item(r, c)) item->setToolTip(item->text());
    }
  }
}

// The name must be Latin-1, as it becomes the object name. The last column stretches to fill the
// width left over.
QTableWidget* NewTable(const char* name, QWidget* parent) {
  auto* table = new QTableWidget(parent);
  table->setObjectName(QString::fromLatin1(name));
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->verticalHeader()->hide();
  table->setWordWrap(false);
  table->setTextElideMode(Qt::ElideRight);
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

// A heading without the colon some of them end in.
std::string Trimmed(std::string heading) {
  while (!heading.empty() && (heading.back() == ' ' || heading.back() == ':')) heading.pop_back();
  return heading;
}

}  // namespace

// Builds the widgets first and fills them last: Refresh uses the label, both tables, the plane and
// the export buttons, so each must exist before it is called.
ExactView::ExactView(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ExactView"));
  setWindowTitle(QString::fromUtf8(kTitle));
  setModal(false);
  // A window of its own beside the main window, with the usual frame.
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setSizeGripEnabled(true);

  reason_ = new QLabel(this);
  reason_->setObjectName(QStringLiteral("reason"));
  reason_->setWordWrap(true);
  reason_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  exact_table_ = NewTable("exactTable", this);
  exact_table_->setAccessibleName(QString::fromUtf8("Точные корни"));
  comparison_table_ = NewTable("comparisonTable", this);
  comparison_table_->setAccessibleName(QString::fromUtf8("Корни способов и ближайшие точные корни"));
  plane_ = new PlaneWidget(this);
  plane_->setObjectName(QStringLiteral("plane"));
  scale_ = new QComboBox(this);
  scale_->setObjectName(QStringLiteral("scale"));
  scale_->addItem(QString::fromUtf8("Линейная шкала"));
  scale_->addItem(QString::fromUtf8("Логарифмическая шкала модуля"));
  scale_->setAccessibleName(QString::fromUtf8("Шкала"));
  // The combo box emits activated only for a choice by the user. Setting the index when the plane
  // reports a new scale therefore does not call SetScale again. Index 1 is the logarithmic scale
  // in both directions, which ties these connections to the order of the two addItem calls.
  connect(scale_, &QComboBox::activated, this, [this](int index) {
    plane_->SetScale(index == 1 ? plane::Scale::kLogModulus : plane::Scale::kLinear);
  });
  connect(plane_, &PlaneWidget::ScaleChanged, this, [this](plane::Scale scale) {
    scale_->setCurrentIndex(scale == plane::Scale::kLogModulus ? 1 : 0);
  });

  auto* tables = new QWidget(this);
  auto* left = new QVBoxLayout(tables);
  left->setContentsMargins(0, 0, 0, 0);
  auto* exact_heading = new QLabel(QString::fromUtf8("Точные корни (17 значащих цифр)"), tables);
  exact_heading->setBuddy(exact_table_);
  auto* comparison_heading =
      new QLabel(QString::fromUtf8("Корни способов и ближайшие точные корни"), tables);
  comparison_heading->setBuddy(comparison_table_);
  left->addWidget(reason_);
  left->addWidget(exact_heading);
  left->addWidget(exact_table_, 1);
  left->addWidget(comparison_heading);
  left->addWidget(comparison_table_, 2);

  auto* picture = new QWidget(this);
  auto* right = new QVBoxLayout(picture);
  right->setContentsMargins(0, 0, 0, 0);
  right->addWidget(plane_, 1);
  right->addWidget(scale_);

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(tables);
  splitter->addWidget(picture);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);

  auto* buttons = new QDialogButtonBox(this);
  // Adds one export button. The slot is captured by value because the parameter is gone by the
  // time of a click. The button also joins exports_, through which Refresh disables it when there
  // are no roots.
  auto button = [this, buttons](const char* name, const char* text, auto slot) {
    QPushButton* b = buttons->addButton(QString::fromUtf8(text), QDialogButtonBox::ActionRole);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default; left so, Enter could start a copy or a save.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, slot] { RunHandler(this, [&] { slot(); }); });
    exports_ << b;
  };
  button("copyText", "Копировать текст", [this] { CopyText(); });
  button("saveCsv", "Сохранить CSV…", [this] {
    SaveWithDialog(QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"), &ExactView::SaveCsv);
  });
  button("copyLatex", "Копировать LaTeX", [this] { CopyLatex(); });
  button("copyDigits", "Копировать с N цифрами…", [this] {
    // Zero means that the digits dialog was cancelled, and the clipboard then keeps its contents.
    const int digits = AskDigits(this);
    if (digits > 0) CopyDigits(digits);
  });
  button("savePng", "Сохранить PNG…", [this] {
    SaveWithDialog(QStringLiteral("PNG (*.png)"), QStringLiteral("png"), &ExactView::SavePng);
  });
  button("saveSvg", "Сохранить SVG…", [this] {
    SaveWithDialog(QStringLiteral("SVG (*.svg)"), QStringLiteral("svg"), &ExactView::SaveSvg);
  });
  // Close has the reject role, so it reaches the dialog through rejected. It is not in exports_
  // and stays enabled when there is nothing to export.
  QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
  close->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter, 1);
  layout->addWidget(buttons);
  resize(1440, 640);
  // The two widths add up to the 1440 of the resize; the stretch factors of 3 and 2 take over when
  // the user changes the window's size.
  splitter->setSizes({930, 510});
  // Puts the initial input_ on show, so that the headers and the buttons' state are right before
  // the first SetInput.
  Refresh();
}

void ExactView::SetInput(ExactViewInput input) {
  input_ = std::move(input);
  // Every keystroke in a coefficient box empties the view; hidden, it need
  // not be drawn each time.
  stale_ = true;
  if (isVisible()) Refresh();
}

void ExactView::showEvent(QShowEvent* event) {
  // Done before the base class handles the event, so that the window does not come up with the
  // previous solve's roots.
  if (stale_) Refresh();
  QDialog::showEvent(event);
}

// Rebuilds all that depends on input_. The decimal separator is shared by the whole program, so it
// is switched to the input's own for the formatting and put back afterwards; code that formats a
// number here must stay between the two calls.
void ExactView::Refresh() {
  stale_ = false;
  // The numbers are written with the separator of the solve they come from.
  const std::string separator = command::DecimalSeparator();
  command::SetDecimalSeparator(input_.separator);
  const solvers::FloatHold hold;
  const QString reason = Utf8(NothingToShow(input_));
  reason_->setText(reason);
  reason_->setVisible(!reason.isEmpty());
  Fill(exact_table_, ::ExactRootsTable(input_));
  Fill(comparison_table_, ::ComparisonTable(input_));

  std::vector<plane::Mark> marks;
  // Runs parallel to marks: each push to one must have its push to the other, or a root gets
  // another root's text.
  std::vector<QString> texts;
  // The exact roots' name comes first and the blocks' headings follow in input order. With no
  // roots to show, it is the only entry.
  std::vector<std::string> names{kExactName};
  // An empty reason is what makes it valid to dereference input_.exact.
  if (reason.isEmpty()) {
    const exact::Result& result = *input_.exact;
    for (std::size_t i = 0; i < result.roots.size(); ++i) {
      const exact::ExactRoot& root = result.roots[i];
      bool certified = false;
      std::string text = "Точный корень x" + std::to_string(i + 1) + " = " +
                         command::FormatExactRoot(result, i, 17, certified);
      if (root.multiplicity > 1) text += ", кратность " + std::to_string(root.multiplicity);
      if (!certified) text += " (не доказано)";
      // The mark is placed by the root's 17-digit parts, and its text is formatted with 17 digits
      // as well. A root of multiplicity 2 is one mark carrying that 2, not two marks.
      marks.push_back({plane::MarkKind::kExact, {plane::ToLongDouble(root.re17), plane::ToLongDouble(root.im17)},
                       root.multiplicity});
      texts.push_back(Utf8(text));
    }
    // There are mark kinds for two blocks only. A further block would still have its rows in the
    // comparison table but no marks on the plane.
    for (std::size_t b = 0; b < input_.blocks.size() && b < 2; ++b) {
      const ExactViewBlock& block = input_.blocks[b];
      const auto kind = b == 0 ? plane::MarkKind::kFirstBlock : plane::MarkKind::kSecondBlock;
      names.push_back(Trimmed(block.heading));
      for (std::size_t i = 0; i < block.roots.size(); ++i) {
        marks.push_back({kind, {block.roots[i].Re, block.roots[i].Im}, 1});
        texts.push_back(Utf8(Trimmed(block.heading) + ", x" + std::to_string(i + 1) + " = " +
                             command::FormatRoot(block.roots[i])));
      }
    }
  }
  plane_->SetMarks(std::move(marks), std::move(texts), std::move(names));
  command::SetDecimalSeparator(separator);
  // Enabled again by the next refresh that has roots.
  for (QPushButton* b : exports_) b->setEnabled(reason.isEmpty());
}

void ExactView::CopyText() const {
  QApplication::clipboard()->setText(Utf8(TablesText(input_)));
}

void ExactView::CopyLatex() const {
  QApplication::clipboard()->setText(Utf8(TablesLatex(input_)));
}

// Writes one line per distinct root, for example "x2 = …, кратность 2 (не доказано)": the
// multiplicity only above 1, the remark only when the rounded digits are not certified. The
// separator is switched and put back as in Refresh.
void ExactView::CopyDigits(int digits) const {
  // Without roots the clipboard is left untouched; the test also guards the dereference of
  // input_.exact below.
  if (!NothingToShow(input_).empty()) return;
  const std::string separator = command::DecimalSeparator();
  command::SetDecimalSeparator(input_.separator);
  const exact::Result& result = *input_.exact;
  const std::vector<exact::RoundedRoot> rounded = exact::RoundRoots(result, digits);
  std::string text;
  // Both lists are read by the same index, so the shorter one ends the loop.
  for (std::size_t i = 0; i < rounded.size() && i < result.roots.size(); ++i) {
    text += "x" + std::to_string(i + 1) + " = " + RoundedRootText(rounded[i]);
    if (result.roots[i].multiplicity > 1) {
      text += ", кратность " + std::to_string(result.roots[i].multiplicity);
    }
    if (!rounded[i].certified) text += " (не доказано)";
    text += "\n";
  }
  command::SetDecimalSeparator(separator);
  QApplication::clipboard()->setText(Utf8(text));
}

// QSaveFile writes to a temporary file and replaces the target only in commit. If opening, writing
// in full or committing fails, the existing file keeps its old contents, and the user sees the
// path and the system's reason. The result tells the caller whether the file is in place.
bool ExactView::WriteFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
    return true;
  }
  QMessageBox box(QMessageBox::Warning, ApplicationTitleText(),
                  QString::fromUtf8("Не удалось записать файл %1: %2")
                      .arg(QDir::toNativeSeparators(path), file.errorString()),
                  QMessageBox::Ok, this);
  ExecMessageBox(box);
  return false;
}

bool ExactView::SaveCsv(const QString& path) {
  // With the byte order mark a spreadsheet reads the Cyrillic as UTF-8.
  return WriteFile(path, QByteArray("\xEF\xBB\xBF") + QByteArray::fromStdString(TablesCsv(input_)));
}

bool ExactView::SavePng(const QString& path) {
  QByteArray bytes;
  // The picture is encoded in memory first, so that the bytes reach the disk through WriteFile
  // like those of the other formats.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  plane_->ToImage().save(&buffer, "PNG");
  return WriteFile(path, bytes);
}

bool ExactView::SaveSvg(const QString& path) { return WriteFile(path, plane_->ToSvg()); }

// Shared by the save buttons, which differ in filter, suffix and the member function passed in.
void ExactView::SaveWithDialog(const QString& filter, const QString& suffix,
                               bool (ExactView::*save)(const QString&)) {
  QFileDialog dialog(this, QString::fromUtf8("Сохранить"), QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Added to a name typed without an extension, so "roots" is saved as "roots.csv" when the suffix
  // is csv.
  dialog.setDefaultSuffix(suffix);
  dialog.selectFile(QString::fromUtf8("точные-корни.") + suffix);
  // Cancelling writes nothing. The result of the save below is not needed here, as WriteFile has
  // already reported a failure to the user.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  (this->*save)(dialog.selectedFiles().first());
}
