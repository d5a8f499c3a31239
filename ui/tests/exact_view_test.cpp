// The exact-roots view, the marked root boxes, the help and the report's
// accessible text, driven as a user drives the window.

#include <cmath>
#include <memory>

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolTip>

#include "application.h"
#include "box_mark.h"
#include "exact_view.h"
#include "help_dialog.h"
#include "number_text.h"
#include "plane_widget.h"
#include "version.h"
#include "window_test_support.h"

namespace {

// The equations of the tests. Typed as decimals the cluster is exactly
// (x - 2)^3 (x - 2,006); the doubles of its coefficients have four simple
// roots near 2, which both methods show.
const QStringList kCluster{"1", "-8.006", "24.036", "-32.072", "16.048"};
const QStringList kWide{"1", "-100000000.00000001", "0", "100000000.00000001", "-1"};
const QStringList kSimple{"1", "-10", "35", "-50", "24"};
const QStringList kFourFold{"1", "-4", "6", "-4", "1"};

// Pastes each coefficient with Shift+Insert (the key filter refuses the "e"
// of an exponent) and clicks Вычислить.
void PasteAndSolve(TForm1& form, const QStringList& coefficients) {
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  for (int n = 1; n <= 5; ++n) {
    QApplication::clipboard()->setText(coefficients[n - 1]);
    QTest::mouseClick(form.Edit(n), Qt::LeftButton);
    Press(Qt::Key_Insert, Qt::ShiftModifier);
  }
  QTest::mouseClick(form.Button1, Qt::LeftButton);
}

QStringList Column(const QTableWidget* table, int column) {
  QStringList cells;
  for (int r = 0; r < table->rowCount(); ++r) cells << table->item(r, column)->text();
  return cells;
}

QPushButton* ViewButton(const ExactView& view, const char* name) {
  return view.findChild<QPushButton*>(QString::fromLatin1(name));
}

// The texts the tooltip of the picture shows at the centre of mark i.
QString HoverText(PlaneWidget& plane, std::size_t i) {
  const plane::Drawing drawing = plane.CurrentDrawing();
  const QPoint at(qRound(drawing.marks.at(i).x), qRound(drawing.marks.at(i).y));
  QHelpEvent help(QEvent::ToolTip, at, plane.mapToGlobal(at));
  QCoreApplication::sendEvent(&plane, &help);
  if (!QToolTip::isVisible()) return QString();
  const QString text = QToolTip::text();
  QToolTip::hideText();
  return text;
}

}  // namespace

class ExactViewTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void opensFromEverywhere_data();
  void opensFromEverywhere();
  void tableOfExactRoots_data();
  void tableOfExactRoots();
  void comparisonJudgesEachRoot();
  void followsTheMainWindow();
  void tooLongSaysWhy();
  void markedBoxes_data();
  void markedBoxes();
  void scaleChosenAndSwitched();
  void hoverShowsValues();
  void hostilePicturesStayFinite_data();
  void hostilePicturesStayFinite();
  void copiesAndSaves();
  void copiesChosenDigits();
  void helpWithAbout();
  void reportTextInterface();

 private:
  std::unique_ptr<TForm1> form_;
};

void ExactViewTest::init() {
  command::SetDecimalSeparator(".");
  form_ = std::make_unique<TForm1>();
  QVERIFY(OpenForm(*form_));
}

void ExactViewTest::cleanup() { form_.reset(); }

void ExactViewTest::opensFromEverywhere_data() {
  QTest::addColumn<QString>("via");
  QTest::newRow("F2 in a coefficient box") << "F2 in Edit2";
  QTest::newRow("F2 in a root box") << "F2 in Edit8";
  QTest::newRow("F2 on a button") << "F2 in Button4";
  QTest::newRow("F2 in the report") << "F2 in Label17";
  QTest::newRow("root box menu") << "menu of Edit12";
  QTest::newRow("report menu") << "menu of Label17";
}

void ExactViewTest::opensFromEverywhere() {
  QFETCH(QString, via);
  TForm1& form = *form_;
  TypeEquation(form, kSimple);
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  const QString typed = form.Edit2->text();
  QWidget* target = form.findChild<QWidget*>(via.section(' ', -1));
  QVERIFY(target != nullptr);
  if (via.startsWith("F2")) {
    target->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), target);
    Press(Qt::Key_F2);
  } else {
    QMenu* menu = RightClick(target, QPoint(5, 5));
    QVERIFY(menu != nullptr);
    QAction* entry = MenuEntry(*menu, "Показать точные корни…");
    QVERIFY(entry != nullptr);
    QCOMPARE(entry->shortcut(), QKeySequence(Qt::Key_F2));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
  }
  ExactView* view = form.ExactViewWindow();
  QVERIFY(view != nullptr);
  QTRY_VERIFY(view->isVisible());
  QVERIFY(!view->isModal());
  QCOMPARE(view->windowTitle(), QString("Точные корни"));
  QCOMPARE(Column(view->ExactTable(), 1), QStringList({"1", "2", "3", "4"}));
  // Nothing went into a box on the way.
  QCOMPARE(form.Edit2->text(), typed);

  // Esc closes it; the main window goes on as before.
  view->activateWindow();
  QTRY_VERIFY(QApplication::activeWindow() == view);
  QTest::keyClick(view, Qt::Key_Escape);
  QTRY_VERIFY(!view->isVisible());
  QCOMPARE(form.Edit2->text(), typed);
}

void ExactViewTest::tableOfExactRoots_data() {
  QTest::addColumn<QString>("separator");
  QTest::addColumn<QStringList>("coefficients");
  QTest::addColumn<QStringList>("values");
  QTest::addColumn<QStringList>("multiplicities");
  QTest::addColumn<QStringList>("forms");
  QTest::newRow("the cluster, comma")
      << "," << QStringList{"1", "-8,006", "24,036", "-32,072", "16,048"}
      << QStringList{"2", "2,006"} << QStringList{"3", "1"} << QStringList{"2", "2,006"};
  QTest::newRow("sixteen decades")
      << "." << kWide << QStringList{"-1", "1E-8", "1", "100000000"}
      << QStringList{"1", "1", "1", "1"} << QStringList{"-1", "1E-8", "1", "100000000"};
  // The factoring overflows and shows the error box; the exact roots are
  // there all the same.
  QTest::newRow("after the error box")
      << "." << QStringList{"1", "-1.1e27", "4.1e53", "-6.1e79", "3e105"}
      << QStringList{"1E26", "2E26", "3E26", "5E26"} << QStringList{"1", "1", "1", "1"}
      << QStringList{"1E26", "2E26", "3E26", "5E26"};
  QTest::newRow("17 digits of a complex pair")
      << "." << QStringList{"0", "0", "3", "0", "1"}
      << QStringList{"0 +i*  0.57735026918962576", "0 +i*  -0.57735026918962576"}
      << QStringList{"1", "1"} << QStringList{"i√3/3", "-i√3/3"};
  // Denested: each root's form in the order of the roots, with the comma.
  QTest::newRow("x^4 - 10x^2 + 1, comma")
      << "," << QStringList{"1", "0", "-10", "0", "1"}
      << QStringList{"-3,1462643699419723", "-0,31783724519578224", "0,31783724519578224",
                     "3,1462643699419723"}
      << QStringList{"1", "1", "1", "1"}
      << QStringList{"-√3 - √2", "-√3 + √2", "√3 - √2", "√3 + √2"};
  // No short form: each root named by its number in the equation.
  QTest::newRow("described, comma")
      << "," << QStringList{"1", "-5", "-5", "-4", "3"}
      << QStringList{"0,42926990645865663", "5,9406855779327807",
                     "-0,68497774219571864 +i*  0,84095386409025101",
                     "-0,68497774219571864 +i*  -0,84095386409025101"}
      << QStringList{"1", "1", "1", "1"}
      << QStringList{"корень 1 многочлена x⁴ - 5x³ - 5x² - 4x + 3", "корень 2 многочлена x⁴ - 5x³ - 5x² - 4x + 3",
                     "корень 3 многочлена x⁴ - 5x³ - 5x² - 4x + 3", "корень 4 многочлена x⁴ - 5x³ - 5x² - 4x + 3"};
}

void ExactViewTest::tableOfExactRoots() {
  QFETCH(QString, separator);
  QFETCH(QStringList, coefficients);
  QFETCH(QStringList, values);
  QFETCH(QStringList, multiplicities);
  QFETCH(QStringList, forms);
  command::SetDecimalSeparator(separator.toStdString());
  TForm1& form = *form_;
  {
    BoxCloser closer;
    PasteAndSolve(form, coefficients);
  }
  QVERIFY(ReactivateForm(form));
  Press(Qt::Key_F2);
  ExactView* view = form.ExactViewWindow();
  QVERIFY(view != nullptr);
  QVERIFY(view->Reason()->isHidden());
  QCOMPARE(Column(view->ExactTable(), 1), values);
  QCOMPARE(Column(view->ExactTable(), 2), multiplicities);
  QCOMPARE(Column(view->ExactTable(), 3), QStringList(values.size(), "да"));
  QCOMPARE(view->ExactTable()->horizontalHeaderItem(4)->text(), QString("Точная форма"));
  QCOMPARE(Column(view->ExactTable(), 4), forms);
}

void ExactViewTest::comparisonJudgesEachRoot() {
  TForm1& form = *form_;
  TypeEquation(form, kCluster);
  Press(Qt::Key_F2);
  const QTableWidget* table = form.ExactViewWindow()->ComparisonTable();
  // Both blocks, four boxes each, each beside its nearest exact root.
  QCOMPARE(table->rowCount(), 8);
  QCOMPARE(Column(table, 2).mid(0, 4),
           QStringList({form.Edit6->text(), form.Edit7->text(), form.Edit8->text(),
                        form.Edit9->text()}));
  QCOMPARE(Column(table, 3), QStringList({"2.006", "2", "2", "2", "2.006", "2", "2", "2"}));
  QCOMPARE(Column(table, 4).mid(0, 2), QStringList({"8.2E-9", "4.2E-5"}));
  QCOMPARE(Column(table, 5).at(0), QString("неверно"));
  QCOMPARE(Column(table, 5).at(1), QString("неверно; кратный корень показан простыми"));

  // Biquadratic: one block.
  TypeEquation(form, kSimple);
  QCOMPARE(Column(table, 5), QStringList(4, "верно"));
}

void ExactViewTest::followsTheMainWindow() {
  TForm1& form = *form_;
  // Opened before anything is solved, it says so.
  Press(Qt::Key_F2);
  ExactView* view = form.ExactViewWindow();
  QVERIFY(view != nullptr);
  QVERIFY(view->Reason()->isVisibleTo(view));
  QVERIFY(view->Reason()->text().startsWith("Нет результата"));
  QCOMPARE(view->ExactTable()->rowCount(), 0);
  QVERIFY(!ViewButton(*view, "copyText")->isEnabled());

  // Every solve refreshes it, the window having the focus all along.
  QVERIFY(ReactivateForm(form));
  TypeEquation(form, kSimple);
  QVERIFY(view->Reason()->isHidden());
  QCOMPARE(view->ExactTable()->rowCount(), 4);
  QCOMPARE(view->Plane()->Marks().size(), std::size_t(4 + 4));
  QVERIFY(ViewButton(*view, "copyText")->isEnabled());

  // One more digit in E: the results are thrown away, so is the view's.
  QTest::mouseClick(form.Edit5, Qt::LeftButton);
  Press(Qt::Key_End);
  Type("1");
  QVERIFY(view->Reason()->isVisibleTo(view));
  QCOMPARE(view->ExactTable()->rowCount(), 0);
  QCOMPARE(view->ComparisonTable()->rowCount(), 0);
  QVERIFY(view->Plane()->Marks().empty());

  // A refused coefficient leaves nothing to show either.
  {
    BoxCloser closer;
    PasteAndSolve(form, {"1", "2", "3", "4", "1 000"});
    QCOMPARE(closer.Seen().size(), 1);
  }
  QVERIFY(view->Reason()->text().startsWith("Нет результата"));

  // Every number a root, no root: said in words.
  QVERIFY(ReactivateForm(form));
  TypeEquation(form, {"0", "0", "0", "0", "0"});
  QCOMPARE(view->Reason()->text(), QString("Любое число является решением уравнения."));
  TypeEquation(form, {"0", "0", "0", "0", "5"});
  QCOMPARE(view->Reason()->text(), QString("Данное уравнение не имеет решений."));
}

void ExactViewTest::tooLongSaysWhy() {
  TForm1& form = *form_;
  // 10^-4500 is a double zero for the methods, but the exact solve would
  // have to clear a denominator of 4501 digits.
  PasteAndSolve(form, {"1", "2", "3", "4", "1e-4500"});
  QVERIFY(!form.Edit6->text().isEmpty());
  QCOMPARE(form.Edit6->toolTip(),
           QString("Точное решение невозможно: коэффициенты слишком длинные."));
  QVERIFY(!BoxMark::IsMarked(form.Edit6));
  Press(Qt::Key_F2);
  ExactView* view = form.ExactViewWindow();
  QVERIFY(view->Reason()->text().contains("слишком длинные"));
  QCOMPARE(view->ExactTable()->rowCount(), 0);
  QCOMPARE(view->ComparisonTable()->rowCount(), 0);
}

void ExactViewTest::markedBoxes_data() {
  QTest::addColumn<QStringList>("coefficients");
  QTest::addColumn<QList<int>>("marked");  // the root boxes with a mark
  QTest::addColumn<QString>("opening");    // how the first marked box's tooltip begins
  QTest::newRow("the cluster: every box")
      << kCluster << QList<int>{6, 7, 8, 9, 10, 11, 12, 13}
      << "Значение неверно: оно отличается от ближайшего точного корня 2.006 на 8.2E-9";
  QTest::newRow("four simple roots: none") << kSimple << QList<int>{} << "";
  // Four equal boxes for a four-fold root are right.
  QTest::newRow("a four-fold root shown four times: none") << kFourFold << QList<int>{} << "";
  // 1E-8 is near no box; the boxes near -46.6 +- 80.7i are roots the
  // equation lacks.
  QTest::newRow("sixteen decades") << kWide << QList<int>{7, 8, 9, 11, 12, 13}
                                   << "Значение неверно: оно отличается от ближайшего точного корня";
}

void ExactViewTest::markedBoxes() {
  QFETCH(QStringList, coefficients);
  QFETCH(QList<int>, marked);
  QFETCH(QString, opening);
  TForm1& form = *form_;
  PasteAndSolve(form, coefficients);
  QList<int> seen;
  for (int n = 6; n <= 13; ++n) {
    if (BoxMark::IsMarked(form.Edit(n))) seen << n;
  }
  QCOMPARE(seen, marked);
  for (int n = 6; n <= 13; ++n) {
    QLineEdit* box = form.Edit(n);
    const bool is_marked = marked.contains(n);
    // The mark keeps the box's text, place and mouse; the tooltip and the
    // accessible description open with the warning.
    QCOMPARE(box->geometry().topLeft(), QPoint(56, n <= 9 ? 256 + 32 * (n - 6) : 408 + 32 * (n - 10)));
    QCOMPARE(box->size(), QSize(417, 27));
    QVERIFY(!box->accessibleDescription().isEmpty() == is_marked);
    if (is_marked) {
      auto* mark = box->findChild<BoxMark*>();
      QVERIFY(mark->testAttribute(Qt::WA_TransparentForMouseEvents));
      QVERIFY(box->rect().contains(mark->geometry()));
      QVERIFY(box->toolTip().contains("\nТочный корень: "));
    } else if (!box->text().isEmpty()) {
      QVERIFY2(box->toolTip().startsWith("Точный корень: "), qPrintable(box->toolTip()));
    }
  }
  if (!marked.isEmpty()) {
    QVERIFY2(form.Edit(marked[0])->toolTip().startsWith(opening),
             qPrintable(form.Edit(marked[0])->toolTip()));
  }
  if (coefficients == kWide) {
    QVERIFY(form.Edit9->toolTip().contains("У уравнения нет такого корня"));
  }
  // A change throws the marks away with the results.
  QTest::mouseClick(form.Edit5, Qt::LeftButton);
  Press(Qt::Key_End);
  Type("1");
  for (int n = 6; n <= 13; ++n) QVERIFY(!BoxMark::IsMarked(form.Edit(n)));
}

void ExactViewTest::scaleChosenAndSwitched() {
  TForm1& form = *form_;
  TypeEquation(form, kCluster);
  Press(Qt::Key_F2);
  ExactView* view = form.ExactViewWindow();
  PlaneWidget* plane = view->Plane();
  QComboBox* scale = view->ScaleChoice();
  // Moduli within three decades: linear.
  QCOMPARE(plane->Scale(), plane::Scale::kLinear);
  QCOMPARE(scale->currentIndex(), 0);

  QVERIFY(ReactivateForm(form));
  PasteAndSolve(form, kWide);
  QCOMPARE(plane->Scale(), plane::Scale::kLogModulus);
  QCOMPARE(scale->currentIndex(), 1);
  // On the logarithmic scale the four real roots lie on the real axis, in
  // order of their modulus from the centre: -1 left, 1E-8, 1 and 1E8 right.
  plane::Drawing log = plane->CurrentDrawing();
  const double centre = log.left + log.side / 2;
  QCOMPARE(log.marks[0].y, log.marks[3].y);
  QVERIFY(log.marks[0].x < centre);
  QVERIFY(centre < log.marks[1].x && log.marks[1].x < log.marks[2].x && log.marks[2].x < log.marks[3].x);
  QCOMPARE(log.marks[0].x - centre, centre - log.marks[2].x);  // |-1| = |1|

  // The user picks the linear scale with the keyboard: 1E-8, -1 and 1
  // crowd the centre next to 1E8.
  view->activateWindow();
  scale->setFocus(Qt::TabFocusReason);
  QTest::keyClick(scale, Qt::Key_Up);
  QCOMPARE(plane->Scale(), plane::Scale::kLinear);
  const plane::Drawing linear = plane->CurrentDrawing();
  QVERIFY(qAbs(linear.marks[0].x - linear.marks[2].x) < linear.side / 50);
  QVERIFY(linear.marks[3].x - linear.marks[2].x > linear.side / 2);
  QTest::keyClick(scale, Qt::Key_Down);
  QCOMPARE(plane->Scale(), plane::Scale::kLogModulus);
}

void ExactViewTest::hoverShowsValues() {
  TForm1& form = *form_;
  TypeEquation(form, kCluster);
  Press(Qt::Key_F2);
  PlaneWidget& plane = *form.ExactViewWindow()->Plane();
  QVERIFY(QTest::qWaitForWindowExposed(form.ExactViewWindow()));
  // Mark 1 is the exact root 2,006; the first box of each block sits on it.
  const QString text = HoverText(plane, 1);
  QVERIFY2(text.startsWith("Точный корень x2 = 2.006\n"), qPrintable(text));
  QVERIFY(text.contains("x1 = " + form.Edit6->text()));
  QVERIFY(text.contains("x1 = " + form.Edit10->text()));
  QVERIFY(HoverText(plane, 0).contains("Точный корень x1 = 2, кратность 3"));
  // Away from every mark: no tooltip.
  QTRY_VERIFY(!QToolTip::isVisible());
  QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), plane.mapToGlobal(QPoint(2, 2)));
  QCoreApplication::sendEvent(&plane, &help);
  QVERIFY(!QToolTip::isVisible());
}

void ExactViewTest::hostilePicturesStayFinite_data() {
  QTest::addColumn<QStringList>("coefficients");
  QTest::addColumn<int>("exact");  // distinct exact roots
  QTest::newRow("four-fold root") << kFourFold << 1;
  QTest::newRow("a root near 1E300 beside a triple zero")
      << QStringList{"1", "-1e300", "0", "0", "0"} << 2;
  QTest::newRow("a root near -1E300 beside a triple zero")
      << QStringList{"1e-300", "1", "0", "0", "0"} << 2;
  QTest::newRow("four roots of modulus 1E-75") << QStringList{"1", "0", "0", "0", "-1e-300"} << 4;
  QTest::newRow("1E-300 and 1E300 in one equation")
      << QStringList{"0", "0", "1", "-1e300", "1"} << 2;
}

void ExactViewTest::hostilePicturesStayFinite() {
  QFETCH(QStringList, coefficients);
  QFETCH(int, exact);
  TForm1& form = *form_;
  {
    BoxCloser closer;  // a method may overflow; the picture must not
    PasteAndSolve(form, coefficients);
  }
  QVERIFY(ReactivateForm(form));
  Press(Qt::Key_F2);
  ExactView* view = form.ExactViewWindow();
  QCOMPARE(view->ExactTable()->rowCount(), exact);
  PlaneWidget* plane = view->Plane();
  for (int index : {0, 1}) {
    view->ScaleChoice()->setCurrentIndex(index);
    plane->SetScale(index == 1 ? plane::Scale::kLogModulus : plane::Scale::kLinear);
    const plane::Drawing drawing = plane->CurrentDrawing();
    QCOMPARE(drawing.marks.size(), plane->Marks().size());
    for (const plane::Point& p : drawing.marks) {
      QVERIFY(std::isfinite(p.x) && std::isfinite(p.y));
      QVERIFY(p.x >= drawing.left - 0.5 && p.x <= drawing.left + drawing.side + 0.5);
      QVERIFY(p.y >= drawing.top - 0.5 && p.y <= drawing.top + drawing.side + 0.5);
    }
    for (const plane::Drawing::Text& text : drawing.texts) {
      QVERIFY(std::isfinite(text.at.x) && std::isfinite(text.at.y));
      QVERIFY(text.text.find("NAN") == std::string::npos);
    }
    QVERIFY(!view->Plane()->ToSvg().contains("nan"));
  }
}

void ExactViewTest::copiesAndSaves() {
  command::SetDecimalSeparator(",");
  TForm1& form = *form_;
  TypeEquation(form, {"1", "-8,006", "24,036", "-32,072", "16,048"});
  Press(Qt::Key_F2);
  ExactView* view = form.ExactViewWindow();

  QApplication::clipboard()->clear();
  QTest::mouseClick(ViewButton(*view, "copyText"), Qt::LeftButton);
  const QString text = QApplication::clipboard()->text();
  QVERIFY2(text.startsWith("Точные корни\nКорень\tЗначение\tКратность\tДоказан\tТочная форма\n"
                           "x1\t2\t3\tда\t2\nx2\t2,006\t1\tда\t2,006\n\n"),
           qPrintable(text));
  QCOMPARE(text.count('\n'), 4 + 1 + 10);

  QTest::mouseClick(ViewButton(*view, "copyLatex"), Qt::LeftButton);
  const QString latex = QApplication::clipboard()->text();
  QVERIFY(latex.contains("\\begin{tabular}{lllll}"));
  // A decimal comma in braces, not taken for punctuation.
  // The form in math mode, in its own LaTeX.
  QVERIFY2(latex.contains("x2 & $2{,}006$ & $1$ & да & $2{,}006$ \\\\"), qPrintable(latex));
  QCOMPARE(latex.count("\\end{tabular}"), 2);

  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  QVERIFY(view->SaveCsv(dir.filePath("roots.csv")));
  QFile csv(dir.filePath("roots.csv"));
  QVERIFY(csv.open(QIODevice::ReadOnly));
  const QByteArray raw = csv.readAll();
  QVERIFY(raw.startsWith("\xEF\xBB\xBF"));  // a spreadsheet then reads UTF-8
  const QString content = QString::fromUtf8(raw.mid(3));
  // The comma of a number is quoted, the fields are not split by it.
  QVERIFY(content.startsWith(QString("Точные корни\r\nКорень,Значение,")));
  QVERIFY(content.contains("\r\nx2,\"2,006\",1,да,\"2,006\"\r\n"));

  QVERIFY(view->SavePng(dir.filePath("plane.png")));
  QImage png(dir.filePath("plane.png"));
  QCOMPARE(png.size(), view->Plane()->size());
  QVERIFY(view->SaveSvg(dir.filePath("plane.svg")));
  QFile svg(dir.filePath("plane.svg"));
  QVERIFY(svg.open(QIODevice::ReadOnly));
  const QByteArray bytes = svg.readAll();
  // Two exact roots, four roots a block, one sample of each in the legend.
  QCOMPARE(bytes.count("<circle"), 2 + 1);
  QCOMPARE(bytes.count("<path"), 4 + 1);
  QCOMPARE(bytes.count("<rect x="), 4 + 1);
  QVERIFY(bytes.contains(">(3)</text>"));

  // A file that cannot be written: the user is told, nothing is lost.
  BoxCloser closer;
  QVERIFY(!view->SaveCsv(dir.filePath("no/such/folder/roots.csv")));
  QCOMPARE(closer.Seen().size(), 1);
  QVERIFY(closer.Seen()[0].text.startsWith("Не удалось записать файл"));
}

// Every distinct root to the count chosen in the dialog, in the solve's
// number format, with its multiplicity; Esc copies nothing.
void ExactViewTest::copiesChosenDigits() {
  command::SetDecimalSeparator(",");
  TForm1& form = *form_;
  TypeEquation(form, {"1", "-2", "-1", "4", "-2"});  // (x² - 2)(x - 1)²
  Press(Qt::Key_F2);
  ExactView* view = form.ExactViewWindow();
  QPushButton* button = ViewButton(*view, "copyDigits");
  QVERIFY(button != nullptr && button->isEnabled());
  QApplication::clipboard()->setText("");
  {
    DigitsAnswer answer("30", Qt::Key_Return);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(answer.Seen());
  }
  const QString want = "x1 = -1,41421356237309504880168872421\nx2 = 1, кратность 2\n"
                       "x3 = 1,41421356237309504880168872421\n";
  QCOMPARE(QApplication::clipboard()->text(), want);
  {
    DigitsAnswer answer("5", Qt::Key_Escape);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(answer.Seen());
    QCOMPARE(answer.OpenedWith(), 30);
  }
  QCOMPARE(QApplication::clipboard()->text(), want);
}

void ExactViewTest::helpWithAbout() {
  TForm1& form = *form_;
  form.Edit3->setFocus();
  Press(Qt::Key_F1);
  HelpDialog* help = form.Help();
  QVERIFY(help != nullptr);
  QTRY_VERIFY(help->isVisible());
  const QString text = help->HelpText()->toPlainText();
  for (const char* word : {"Декарта", "разложением", "Точные корни", "F2", "F1", "Ctrl+Shift+C",
                           "треугольник", "кратный"}) {
    QVERIFY2(text.contains(QString::fromUtf8(word)), word);
  }
  QCOMPARE(help->Tabs()->tabText(1), QString("О программе"));
  const QString about = help->AboutText()->toPlainText();
  QVERIFY(about.contains(QString("Quartic ") + kVersion));
  for (const char* word : {"Qt ", "FLINT ", "Arb ", "GMP ", "MIT", "LGPL"}) {
    QVERIFY2(about.contains(QString::fromUtf8(word)), word);
  }
  QVERIFY(about.contains(QString("Qt ") + qVersion()));
  help->activateWindow();
  QTRY_VERIFY(QApplication::activeWindow() == help);
  QTest::keyClick(help, Qt::Key_Escape);
  QTRY_VERIFY(!help->isVisible());
}

void ExactViewTest::reportTextInterface() {
  TForm1& form = *form_;
  TypeEquation(form, kSimple);
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  CaptionLabel* report = form.Label17;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(report);
  QVERIFY(accessible != nullptr);
  QAccessibleTextInterface* text = accessible->textInterface();
  QVERIFY(text != nullptr);
  const QStringList lines = report->Caption().split('\r');
  QCOMPARE(text->characterCount(), int(report->Caption().size()));
  QCOMPARE(text->text(0, text->characterCount()), lines.join('\n'));
  // The name is read as before.
  QCOMPARE(accessible->text(QAccessible::Name), lines.join('\n'));

  // Line by line: the third line, from an offset inside it.
  const int third = int(lines[0].size() + lines[1].size()) + 2;
  int start = -1, end = -1;
  const QString line = text->textAtOffset(third + 2, QAccessible::LineBoundary, &start, &end);
  QCOMPARE(line.trimmed(), lines[2]);
  QCOMPARE(start, third);

  // The selection the user makes is the one read; one set through the
  // interface is the one copied.
  QCOMPARE(text->selectionCount(), 0);
  report->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(text->selectionCount(), 1);
  text->selection(0, &start, &end);
  QCOMPARE(start, 0);
  QCOMPARE(end, text->characterCount());
  text->setSelection(0, third, third + int(lines[2].size()));
  QCOMPARE(report->SelectedText(), lines[2]);
  QCOMPARE(text->cursorPosition(), third + int(lines[2].size()));
  text->removeSelection(0);
  QCOMPARE(text->selectionCount(), 0);
  QCOMPARE(report->SelectedText(), QString());

  // A character's box is on screen where the label draws it, and the
  // point finds the character again.
  const QRect box = text->characterRect(third);
  QVERIFY(box.isValid());
  QCOMPARE(text->offsetAtPoint(box.topLeft() + QPoint(1, box.height() / 2)), third);
  QVERIFY(accessible->state().selectableText);
}

int main(int argc, char** argv) {
  Application application(argc, argv);
  ExactViewTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "exact_view_test.moc"
