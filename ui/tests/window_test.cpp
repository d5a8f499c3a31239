// The main window driven as a user drives it: typed keys, clicks, and the
// message boxes closed as they come up.

#include <memory>
#include <stdexcept>

#include <QAccessible>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include "application.h"
#include "captions.h"
#include "error_handler.h"
#include "errors.h"
#include "format_root.h"
#include "number_text.h"
#include "residual.h"
#include "solvers.h"
#include "window_test_support.h"

using namespace command;
using namespace solvers;

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Texts the window shows, as the user reads them.
const char* const kTitle = "Решение уравнения A*x^4+B*x^3+C*x^2+D*x+E = 0";
const char* const kFactoringHeading = "Cпособом разложения на 2 квадратных уравнения";
const char* const kDescartesEulerHeading = "Решение способом Декарта-Эйлера";
const char* const kFactoringReport = "Погрешность способа разложения";
const char* const kDescartesEulerReport = "Погрешность способа Декарта-Эйлера";
const char* const kMissing[5] = {"Введите коэффициент A", "Введите коэффициент B", "Введите коэффициент С", "Введите коэффициент D", "Введите коэффициент E"};

struct Place {
  int left, top, width, height;
};

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startState();
  void layout();
  void resizingMovesNothing();
  void tabOrder();
  void labelSizesToCaption();
  void changeSignalOnlyForNewText();
  void enterWalksAndComputes_data();
  void enterWalksAndComputes();
  void presets_data();
  void presets();
  void quarticPresetOnEmptyBoxesChangesNothing();
  void changeHidesReportKeepsHeadings();
  void checkButtonBeforeComputingShowsNothing();
  void quarticTypedAndComputed();
  void missingCoefficient_data();
  void missingCoefficient();
  void pastedTextReachesConversion();
  void overflowShownAndProgramGoesOn();
  void veryLongPasteRejectedByConversion();
  void otherErrorsShownAlike();

  void boxTitleIsProgramName();
  void enterClicksFocusedButton_data();
  void enterClicksFocusedButton();
  void pasteKeepsFirstLine_data();
  void pasteKeepsFirstLine();
  void pastedTerminalLineComputes();
  void reportSelectedWithMouse();
  void reportSelectedWithKeys();
  void reportMenuCopiesAndSelectsAll();
  void reportDrawnAsBefore();
  void coefficientMenuInRussian_data();
  void coefficientMenuInRussian();
  void focusBackAfterMessageBox_data();
  void focusBackAfterMessageBox();
  void rootBoxNamesFollowHeadings_data();
  void rootBoxNamesFollowHeadings();
  void reportReadAsLinesAndReachedByTab();
  void emptyLabelHasEmptyName();
  void labelsAreBuddiesOfTheirBoxes();
  void smallestSizeShowsEveryControl();
  void openedWithinTheScreen();
  void titleBarOnScreen();
  void megabytePasteKeptWhole();

  void typingReplacesMissingCoefficient_data();
  void typingReplacesMissingCoefficient();
  void rootBoxTooltips_data();
  void rootBoxTooltips();
  void rootMenuCopiesManyDigits();
  void rootMenuCopiesChosenDigits();
  void rootMenuCopiesExactRoot_data();
  void rootMenuCopiesExactRoot();
  void wholeResultCopied_data();
  void wholeResultCopied();
  void exactRootsAfterErrorBox_data();
  void exactRootsAfterErrorBox();
  void coefficientChangeForgetsExactRoots();
  void copyAfterErrorHasNoStaleHeading();
  void rootBoxCtrlCCopiesAsTheMenuDoes();

 private:
  std::unique_ptr<TForm1> form_;
};

void WindowTest::init() {
  form_ = std::make_unique<TForm1>();
  QVERIFY(OpenForm(*form_));
  SetDecimalSeparator(".");
}

void WindowTest::cleanup() { form_.reset(); }

void WindowTest::startState() {
  TForm1& form = *form_;
  QCOMPARE(form.windowTitle(), Utf8(kTitle));
  QCOMPARE(form.Edit1->text(), QString("1"));
  for (int n = 2; n <= 13; ++n) QVERIFY2(form.Edit(n)->text().isEmpty(), qPrintable(QString::number(n)));
  QCOMPARE(QApplication::focusWidget(), form.Edit2);
  QVERIFY(!form.Label17->isVisible());
  QCOMPARE(form.Label17->Caption(), QString());
  for (int n = 1; n <= 16; ++n) {
    QCOMPARE(form.Label(n)->Caption(), QString::fromStdString(InitialLabelCaption(n)));
    QVERIFY(form.Label(n)->isVisible());
  }
}

void WindowTest::layout() {
  const TForm1& form = *form_;
  QCOMPARE(form.size(), QSize(800, 544));

  const Place edits[13] = {
      {56, 32, 273, 27},  {56, 64, 273, 27},  {56, 96, 273, 27},  {56, 128, 273, 27},
      {56, 160, 273, 27}, {56, 256, 417, 27}, {56, 288, 417, 27}, {56, 320, 417, 27},
      {56, 352, 417, 27}, {56, 408, 417, 27}, {56, 440, 417, 27}, {56, 472, 417, 27},
      {56, 504, 417, 27},
  };
  // A root box is named by its block's heading and its root.
  const char* const editNames[13] = {"A", "B", "C", "D", "E",
                                     "Способом разложения на два квадратных уравнения, x1",
                                     "Способом разложения на два квадратных уравнения, x2",
                                     "Способом разложения на два квадратных уравнения, x3",
                                     "Способом разложения на два квадратных уравнения, x4",
                                     "Способом Декарта-Эйлера, x1", "Способом Декарта-Эйлера, x2",
                                     "Способом Декарта-Эйлера, x3", "Способом Декарта-Эйлера, x4"};
  for (int n = 1; n <= 13; ++n) {
    const QLineEdit* edit = form.Edit(n);
    const Place& p = edits[n - 1];
    QCOMPARE(edit->objectName(), QString("Edit%1").arg(n));
    QCOMPARE(edit->geometry(), QRect(p.left, p.top, p.width, p.height));
    QCOMPARE(edit->accessibleName(), Utf8(editNames[n - 1]));
    QCOMPARE(edit->font().pixelSize(), 16);
    QCOMPARE(edit->isReadOnly(), n > 5);
    // Typed text arrives as key events, where the key filter sees it.
    if (n <= 5) QVERIFY(!edit->testAttribute(Qt::WA_InputMethodEnabled));
  }

  const Place buttons[5] = {{496, 256, 145, 49}, {680, 264, 113, 41}, {496, 328, 289, 57},
                            {496, 408, 289, 49}, {496, 480, 289, 49}};
  const char* const captions[5] = {"Вычислить", "Проверка ", "Уравнение четвёртой степени", "Кубическое уравнение", "Квадратное уравнение"};
  for (int n = 1; n <= 5; ++n) {
    const QPushButton* button = form.Button(n);
    const Place& p = buttons[n - 1];
    QCOMPARE(button->objectName(), QString("Button%1").arg(n));
    QCOMPARE(button->geometry(), QRect(p.left, p.top, p.width, p.height));
    QCOMPARE(button->text(), Utf8(captions[n - 1]));
    QCOMPARE(button->accessibleName(), Utf8(captions[n - 1]));
    QCOMPARE(button->font().pixelSize(), n == 1 ? 24 : 16);
    QCOMPARE(button->font().family(), QString("Times New Roman"));
  }

  const QPoint labels[17] = {{64, 0},   {8, 32},   {8, 64},   {8, 96},   {8, 128}, {8, 160},
                             {56, 232}, {8, 256},  {8, 288},  {8, 320},  {8, 352}, {56, 384},
                             {8, 408},  {8, 440},  {8, 472},  {8, 504},  {352, 32}};
  for (int n = 1; n <= 17; ++n) {
    const CaptionLabel* label = form.Label(n);
    QCOMPARE(label->objectName(), QString("Label%1").arg(n));
    QCOMPARE(label->pos(), labels[n - 1]);
    const bool large = n <= 6 || (n >= 8 && n <= 11) || (n >= 13 && n <= 16);
    QCOMPARE(label->font().pixelSize(), large ? 24 : 16);
    QCOMPARE(label->font().family(), QString("Times New Roman"));
    QCOMPARE(label->accessibleName(), label->Caption());
    // Only the report takes the focus, so that it can be selected.
    QCOMPARE(label->focusPolicy(), n == 17 ? Qt::StrongFocus : Qt::NoFocus);
  }
  // The initial captions fit their places; the widest, the title, ends
  // well inside the window.
  QVERIFY(form.Label1->geometry().right() < form.width());
  for (int n = 2; n <= 6; ++n) QVERIFY(form.Label(n)->geometry().right() <= 56 + 2);
}

void WindowTest::resizingMovesNothing() {
  TForm1& form = *form_;
  QList<QRect> before;
  const QList<QWidget*> children = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (const QWidget* child : children) before << child->geometry();
  for (const QSize size : {QSize(1000, 700), QSize(300, 200), QSize(800, 544)}) {
    form.resize(size);
    QCoreApplication::processEvents();
    for (int i = 0; i < children.size(); ++i) QCOMPARE(children[i]->geometry(), before[i]);
  }
}

void WindowTest::tabOrder() {
  TForm1& form = *form_;
  QList<QWidget*> expected;
  for (int n = 1; n <= 13; ++n) expected << form.Edit(n);
  for (int n = 1; n <= 5; ++n) expected << form.Button(n);
  form.Edit1->setFocus(Qt::TabFocusReason);
  QTRY_COMPARE(QApplication::focusWidget(), form.Edit1);
  for (int i = 1; i < expected.size(); ++i) {
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), expected[i]);
  }
  Press(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), form.Edit1);  // round again
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), form.Button5);
}

void WindowTest::labelSizesToCaption() {
  CaptionLabel& label = *form_->Label7;
  const QFontMetrics metrics(label.font());
  const QPoint place = label.pos();

  label.SetCaption("abc\rde\rA rather longer third line that is not wrapped at all");
  QCOMPARE(label.Caption(), QString("abc\rde\rA rather longer third line that is not wrapped at all"));
  QCOMPARE(label.size(),
           QSize(metrics.horizontalAdvance("A rather longer third line that is not wrapped at all"),
                 3 * metrics.lineSpacing()));
  QCOMPARE(label.pos(), place);

  label.SetCaption("");
  QCOMPARE(label.size(), QSize(metrics.horizontalAdvance(" "), metrics.lineSpacing()));
  QCOMPARE(label.pos(), place);

  // Trailing blanks count, as in "A = ".
  label.SetCaption("x = ");
  QCOMPARE(label.width(), metrics.horizontalAdvance("x = "));
}

// The change handlers hang on QLineEdit::textChanged, which a programmatic
// setText fires only for a text that differs from the current one.
void WindowTest::changeSignalOnlyForNewText() {
  QLineEdit& edit = *form_->Edit1;
  QSignalSpy spy(&edit, &QLineEdit::textChanged);
  edit.setText(edit.text());
  QCOMPARE(spy.count(), 0);
  edit.setText("2");
  QCOMPARE(spy.count(), 1);
  edit.setText("2");
  QCOMPARE(spy.count(), 1);
}

void WindowTest::enterWalksAndComputes_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void WindowTest::enterWalksAndComputes() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  TForm1& form = *form_;
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  const QStringList coefficients = {"0", "0", "1", "-3", "2"};
  for (int n = 1; n <= 5; ++n) {
    QCOMPARE(QApplication::focusWidget(), form.Edit(n));
    Type(coefficients[n - 1]);
    Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  }
  // Enter in E computed and left the focus there.
  QCOMPARE(QApplication::focusWidget(), form.Edit5);
  for (int n = 1; n <= 5; ++n) QCOMPARE(form.Edit(n)->text(), coefficients[n - 1]);
  QCOMPARE(form.Edit6->text(), QString("2"));
  QCOMPARE(form.Edit7->text(), QString("1"));

  // The compute button writes the very same.
  const QStringList afterEnter = Snapshot(form);
  form.Edit6->setText("");
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  QCOMPARE(Snapshot(form), afterEnter);
}

void WindowTest::presets_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<QStringList>("coefficients");
  QTest::addColumn<int>("focus");
  QTest::newRow("quartic") << 3 << QStringList{"", "", "", "", ""} << 1;
  QTest::newRow("cubic") << 4 << QStringList{"0", "", "", "", ""} << 2;
  QTest::newRow("quadratic") << 5 << QStringList{"0", "0", "", "", ""} << 3;
}

void WindowTest::presets() {
  QFETCH(int, button);
  QFETCH(QStringList, coefficients);
  QFETCH(int, focus);
  TForm1& form = *form_;
  TypeEquation(form, {"1", "-11", "41", "-61", "30"});
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  QVERIFY(form.Label17->isVisible());
  QStringList headings;
  for (int n = 7; n <= 16; ++n) headings << form.Label(n)->Caption();

  QTest::mouseClick(form.Button(button), Qt::LeftButton);
  for (int n = 1; n <= 5; ++n) QCOMPARE(form.Edit(n)->text(), coefficients[n - 1]);
  for (int n = 6; n <= 13; ++n) QCOMPARE(form.Edit(n)->text(), QString());
  QCOMPARE(form.Label17->Caption(), QString());
  QVERIFY(!form.Label17->isVisible());
  for (int n = 7; n <= 16; ++n) QCOMPARE(form.Label(n)->Caption(), headings[n - 7]);
  QCOMPARE(QApplication::focusWidget(), form.Edit(focus));
}

void WindowTest::quarticPresetOnEmptyBoxesChangesNothing() {
  TForm1& form = *form_;
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  // A mark the change handlers would wipe out.
  form.Edit6->setText("mark");
  form.Edit2->setFocus();
  QList<QSignalSpy*> spies;
  for (int n = 1; n <= 5; ++n) spies << new QSignalSpy(form.Edit(n), &QLineEdit::textChanged);

  QTest::mouseClick(form.Button3, Qt::LeftButton);
  for (QSignalSpy* spy : spies) QCOMPARE(spy->count(), 0);
  QCOMPARE(form.Edit6->text(), QString("mark"));
  QCOMPARE(QApplication::focusWidget(), form.Edit1);
  qDeleteAll(spies);
}

void WindowTest::changeHidesReportKeepsHeadings() {
  TForm1& form = *form_;
  TypeEquation(form, {"1", "-11", "41", "-61", "30"});
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  QVERIFY(form.Label17->isVisible());
  QStringList headings;
  for (int n = 7; n <= 16; ++n) headings << form.Label(n)->Caption();

  form.Edit3->setFocus();
  Press(Qt::Key_End);
  Press(Qt::Key_Backspace);
  QCOMPARE(form.Edit3->text(), QString("4"));
  for (int n = 6; n <= 13; ++n) QCOMPARE(form.Edit(n)->text(), QString());
  QCOMPARE(form.Label17->Caption(), QString());
  QVERIFY(!form.Label17->isVisible());
  for (int n = 7; n <= 16; ++n) QCOMPARE(form.Label(n)->Caption(), headings[n - 7]);
}

void WindowTest::checkButtonBeforeComputingShowsNothing() {
  TForm1& form = *form_;
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  QVERIFY(form.Label17->isVisible());
  QCOMPARE(form.Label17->Caption(), QString());
  // One blank wide, one line high, and not a pixel drawn.
  const QImage image = form.Label17->grab().toImage();
  QVERIFY(!image.isNull());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) QCOMPARE(image.pixel(x, y), image.pixel(0, 0));
  }
}

void WindowTest::quarticTypedAndComputed() {
  TForm1& form = *form_;
  // x^4 - 11x^3 + 41x^2 - 61x + 30 = (x-1)(x-2)(x-3)(x-5): its depressed
  // form keeps a linear term, so both methods run.
  TypeEquation(form, {"1", "-11", "41", "-61", "30"});
  const double A = 1, B = -11, C = 41, D = -61, E = 30;

  Root f[4], d[4];
  bool failed = true;
  SolveByFactoring(A, B, C, D, E, f[0], f[1], f[2], f[3], failed);
  QVERIFY(!failed);
  SolveDescartesEuler(A, B, C, D, E, d[0], d[1], d[2], d[3], failed);
  QVERIFY(!failed);
  for (int i = 0; i < 4; ++i) {
    QCOMPARE(form.Edit(6 + i)->text(), QString::fromStdString(FormatRoot(f[i])));
    QCOMPARE(form.Edit(10 + i)->text(), QString::fromStdString(FormatRoot(d[i])));
  }
  QCOMPARE(form.Edit6->text(), QString("5"));

  QCOMPARE(form.Label7->Caption(), Utf8(kFactoringHeading));
  QCOMPARE(form.Label12->Caption(), Utf8(kDescartesEulerHeading));
  for (int i = 0; i < 4; ++i) {
    const QString heading = QString("x%1 = ").arg(i + 1);
    QCOMPARE(form.Label(8 + i)->Caption(), heading);
    QCOMPARE(form.Label(13 + i)->Caption(), heading);
  }

  QStringList report{Utf8(kFactoringReport)};
  for (const Root& x : f) report << QString::fromStdString(FormatResidual(Residual(x, A, B, C, D, E)));
  report << Utf8(kDescartesEulerReport);
  for (const Root& x : d) report << QString::fromStdString(FormatResidual(Residual(x, A, B, C, D, E)));
  QCOMPARE(form.Label17->Caption(), report.join('\r'));
  QVERIFY(!form.Label17->isVisible());

  // The report opens below its place beside the coefficient boxes, ten
  // lines high, and runs into no other control.
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  QVERIFY(form.Label17->isVisible());
  const QFontMetrics metrics(form.Label17->font());
  int widest = 0;
  for (const QString& line : report) widest = qMax(widest, metrics.horizontalAdvance(line));
  QCOMPARE(form.Label17->geometry(), QRect(352, 32, widest, 10 * metrics.lineSpacing()));
  for (QWidget* other : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other == form.Label17) continue;
    QVERIFY2(!other->geometry().intersects(form.Label17->geometry()),
             qPrintable(other->objectName()));
  }
  QVERIFY(form.Label17->geometry().right() < form.width());
}

void WindowTest::missingCoefficient_data() {
  QTest::addColumn<QStringList>("coefficients");
  QTest::addColumn<bool>("enter");
  QTest::addColumn<int>("missing");
  QTest::newRow("A a lone minus, the others empty") << QStringList{"-", "", "", "", ""} << false << 1;
  QTest::newRow("B empty, A typed over") << QStringList{"2", "", "3", "4", "5"} << false << 2;
  QTest::newRow("C empty (Cyrillic Es)") << QStringList{"1", "2", "", "4", "5"} << false << 3;
  QTest::newRow("D a lone minus") << QStringList{"1", "2", "3", "-", "5"} << false << 4;
  QTest::newRow("E empty, Enter in E") << QStringList{"1", "2", "3", "4", ""} << true << 5;
}

void WindowTest::missingCoefficient() {
  QFETCH(QStringList, coefficients);
  QFETCH(bool, enter);
  QFETCH(int, missing);
  TForm1& form = *form_;
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  for (int n = 1; n <= 5; ++n) {
    Type(coefficients[n - 1]);
    if (n < 5) Press(Qt::Key_Return);
  }
  const QStringList before = Snapshot(form);

  BoxCloser closer;
  if (enter) {
    Press(Qt::Key_Return);
  } else {
    QTest::mouseClick(form.Button1, Qt::LeftButton);
  }
  QCOMPARE(closer.Seen().size(), 1);
  const SeenBox& box = closer.Seen().first();
  QCOMPARE(box.text, Utf8(kMissing[missing - 1]));
  QCOMPARE(box.title, ApplicationTitleText());
  QCOMPARE(box.icon, QMessageBox::NoIcon);
  QCOMPARE(box.buttons, QStringList{"OK"});
  QVERIFY(box.modal);

  // The focus is in the box that lacks its coefficient, also once the
  // window is active again (offscreen, no window manager hands the
  // activation back by itself), and every coefficient stays as typed: the
  // new activation does not put A back to 1.
  QCOMPARE(form.focusWidget(), form.Edit(missing));
  QVERIFY(ReactivateForm(form));
  QCOMPARE(QApplication::focusWidget(), form.Edit(missing));
  QCOMPARE(Snapshot(form), before);
}

void WindowTest::pastedTextReachesConversion() {
  TForm1& form = *form_;
  TypeEquation(form, {"1", "-11", "41", "-61", "30"});
  const QString heading = form.Label7->Caption();

  // Pasting is not typing: the key filter never sees the blank.
  QApplication::clipboard()->setText("1 000");
  form.Edit2->setFocus();
  form.Edit2->selectAll();
  form.Edit2->paste();
  QCOMPARE(form.Edit2->text(), QString("1 000"));
  QCOMPARE(form.Edit6->text(), QString());  // the change emptied the results

  form.Edit5->setFocus();
  const QStringList before = Snapshot(form);
  BoxCloser closer;
  Press(Qt::Key_Return);
  QCOMPARE(closer.Seen().size(), 1);
  VerifyErrorBox(closer.Seen().first(), "'1 000' is not a valid floating point value.");
  if (QTest::currentTestFailed()) return;

  QCOMPARE(form.Label7->Caption(), heading);
  QCOMPARE(form.focusWidget(), form.Edit5);
  QVERIFY(ReactivateForm(form));
  QCOMPARE(QApplication::focusWidget(), form.Edit5);
  QCOMPARE(Snapshot(form), before);

  // Letters reach the box the same way.
  form.Edit2->selectAll();
  form.Edit2->insert("abc");
  QCOMPARE(form.Edit2->text(), QString("abc"));
}

void WindowTest::overflowShownAndProgramGoesOn() {
  TForm1& form = *form_;
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  // -E/D is -1e600: the linear root overflows when it is stored.
  const QStringList pasted = {"0", "0", "0", "1e-300", "1e300"};
  for (int n = 1; n <= 5; ++n) form.Edit(n)->insert(pasted[n - 1]);
  const QStringList before = Snapshot(form);

  {
    BoxCloser closer;
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(closer.Seen().size(), 1);
    VerifyErrorBox(closer.Seen().first(), "Floating point overflow.");
    if (QTest::currentTestFailed()) return;
  }
  QCOMPARE(Snapshot(form), before);

  // The next command runs clean.
  BoxCloser closer;
  form.Edit4->selectAll();
  form.Edit4->insert("2");
  form.Edit5->selectAll();
  form.Edit5->insert("-3");
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  QCOMPARE(closer.Seen().size(), 0);
  QCOMPARE(form.Edit6->text(), QString("1.5"));
}

void WindowTest::veryLongPasteRejectedByConversion() {
  TForm1& form = *form_;
  TypeEquation(form, {"1", "2", "3", "4", "5"});
  // A hundred thousand digits: the box keeps what fits its limit, the
  // conversion refuses the rest of the digits' value with the usual box.
  const QString digits(100000, QChar('7'));
  form.Edit2->selectAll();
  form.Edit2->insert(digits);
  QCOMPARE(form.Edit2->text(), digits.left(form.Edit2->maxLength()));
  const QStringList before = Snapshot(form);
  BoxCloser closer;
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  QCOMPARE(closer.Seen().size(), 1);
  QCOMPARE(closer.Seen()[0].text,
           "'" + form.Edit2->text() + "' is not a valid floating point value.");
  QCOMPARE(Snapshot(form), before);
  QCOMPARE(form.Edit1->text(), QString("1"));
}

namespace {
// Throws from inside the delivery of an event: only the application's
// notify() stands between it and the event loop.
class Thrower : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw FloatError(FloatError::Kind::ZeroDivide);
    return QObject::event(event);
  }
};
}  // namespace

void WindowTest::otherErrorsShownAlike() {
  BoxCloser closer;
  RunHandler(form_.get(), [] { throw std::runtime_error("Out of memory"); });
  QCOMPARE(closer.Seen().size(), 1);
  QCOMPARE(closer.Seen()[0].text, QString("Out of memory."));
  QCOMPARE(closer.Seen()[0].icon, QMessageBox::Critical);
  QCOMPARE(closer.Seen()[0].title, ApplicationTitleText());

  Thrower thrower;
  QEvent event(QEvent::User);
  QCoreApplication::sendEvent(&thrower, &event);
  QCOMPARE(closer.Seen().size(), 2);
  QCOMPARE(closer.Seen()[1].text, QString("Floating point division by zero."));
  QCOMPARE(closer.Seen()[1].icon, QMessageBox::Critical);
}

namespace {

QAccessibleInterface* Accessible(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget);
}

// Clicks a menu entry as the user does.
void Choose(QMenu* menu, QAction* action) {
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
}

QPoint StartOfLine(const CaptionLabel& label, int line) {
  return QPoint(0, line * QFontMetrics(label.font()).lineSpacing() + 2);
}
QPoint EndOfLine(const CaptionLabel& label, int line) {
  return QPoint(label.width() - 1, line * QFontMetrics(label.font()).lineSpacing() + 2);
}

QStringList ReportLines(const TForm1& form) { return form.Label17->Caption().split('\r'); }

// Pastes the clipboard into the focused box with Shift+Insert.
void PasteKey() { Press(Qt::Key_Insert, Qt::ShiftModifier); }

}  // namespace

void WindowTest::boxTitleIsProgramName() {
  // This program's file is window_tests, the window's is quartic: the
  // boxes say "Quartic" whatever it is.
  QCOMPARE(ApplicationTitleText(), QString("Quartic"));
  BoxCloser closer;
  QTest::mouseClick(form_->Button3, Qt::LeftButton);
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  QCOMPARE(closer.Seen().size(), 1);
  QCOMPARE(closer.Seen()[0].title, QString("Quartic"));
}

void WindowTest::enterClicksFocusedButton_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  // What the window shows after the press: A, B, the first root, whether
  // the report is open, and where the focus is.
  QTest::addColumn<QStringList>("shown");
  QTest::addColumn<bool>("report");
  QTest::addColumn<QString>("focus");
  const struct {
    int button;
    QStringList shown;
    bool report;
    const char* focus;
  } rows[] = {
      {1, {"1", "-11", "5"}, false, "Button1"}, {2, {"1", "-11", "mark"}, true, "Button2"},
      {3, {"", "", ""}, false, "Edit1"},        {4, {"0", "", ""}, false, "Edit2"},
      {5, {"0", "0", ""}, false, "Edit3"},
  };
  for (const auto& row : rows) {
    QTest::addRow("Button%d, Return", row.button) << row.button << int(Qt::Key_Return)
        << int(Qt::NoModifier) << row.shown << row.report << QString(row.focus);
    QTest::addRow("Button%d, keypad Enter", row.button) << row.button << int(Qt::Key_Enter)
        << int(Qt::KeypadModifier) << row.shown << row.report << QString(row.focus);
  }
}

void WindowTest::enterClicksFocusedButton() {
  QFETCH(int, button);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QStringList, shown);
  QFETCH(bool, report);
  QFETCH(QString, focus);
  TForm1& form = *form_;
  TypeEquation(form, {"1", "-11", "41", "-61", "30"});
  // A root box text that only a new computation replaces.
  form.Edit6->setText("mark");
  // Tab from the last root box to the button, as the user gets there.
  form.Edit13->setFocus(Qt::TabFocusReason);
  for (int n = 1; n <= button; ++n) Press(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), form.Button(button));

  BoxCloser closer;
  Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(closer.Seen().size(), 0);
  QCOMPARE(QStringList({form.Edit1->text(), form.Edit2->text(), form.Edit6->text()}), shown);
  QCOMPARE(form.Label17->isVisible(), report);
  QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void WindowTest::pasteKeepsFirstLine_data() {
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<QString>("via");
  QTest::addColumn<QString>("result");
  // B holds "12", all of it selected, when the paste comes.
  QTest::newRow("a terminal line") << "-3\n" << "Shift+Insert" << "-3";
  QTest::newRow("a Windows line") << "5\r\n" << "Shift+Insert" << "5";
  QTest::newRow("an old Mac line") << "5\r" << "Shift+Insert" << "5";
  QTest::newRow("a spreadsheet cell") << "5\t" << "Shift+Insert" << "5";
  QTest::newRow("a spreadsheet row") << "1,5\t-2\t7\n" << "Shift+Insert" << "1,5";
  QTest::newRow("two lines") << "4\n5\n" << "Shift+Insert" << "4";
  QTest::newRow("a Unicode line separator") << QString("6\u20287") << "Shift+Insert" << "6";
  QTest::newRow("blanks stay") << " 1 000 \n" << "Shift+Insert" << " 1 000 ";
  QTest::newRow("letters stay") << "abc\n" << "Shift+Insert" << "abc";
  QTest::newRow("one line as it is") << "-0.25" << "Shift+Insert" << "-0.25";
  QTest::newRow("an empty first line changes nothing") << "\n5" << "Shift+Insert" << "12";
  QTest::newRow("from the menu") << "-3\r\n" << "menu" << "-3";
  QTest::newRow("dropped") << "8\t9" << "drop" << "8";
}

void WindowTest::pasteKeepsFirstLine() {
  QFETCH(QString, pasted);
  QFETCH(QString, via);
  QFETCH(QString, result);
  TForm1& form = *form_;
  form.Edit2->setText("12");
  form.Edit2->setFocus();
  form.Edit2->selectAll();
  QApplication::clipboard()->setText(pasted);
  if (via == "Shift+Insert") {
    PasteKey();
  } else if (via == "menu") {
    QMenu* menu = RightClick(form.Edit2, form.Edit2->rect().center());
    QVERIFY(menu != nullptr);
    QAction* paste = MenuEntry(*menu, QLineEdit::tr("&Paste"));
    QVERIFY(paste != nullptr);
    Choose(menu, paste);
  } else {
    form.Edit2->setText("");
    QMimeData data;
    data.setText(pasted);
    const QPoint at = form.Edit2->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.Edit2, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.Edit2, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.Edit2, &drop);
  }
  QCOMPARE(form.Edit2->text(), result);
  // The clipboard keeps all it had.
  QCOMPARE(QApplication::clipboard()->text(), pasted);
}

void WindowTest::pastedTerminalLineComputes() {
  TForm1& form = *form_;
  TypeEquation(form, {"1", "0", "0", "0", "0"});
  // x^2 - 3x + 2 with B pasted from a terminal, line break and all.
  QTest::mouseClick(form.Button5, Qt::LeftButton);
  Type("1");
  Press(Qt::Key_Return);
  QApplication::clipboard()->setText("-3\n");
  PasteKey();
  Press(Qt::Key_Return);
  Type("2");
  BoxCloser closer;
  Press(Qt::Key_Return);
  QCOMPARE(closer.Seen().size(), 0);
  QCOMPARE(form.Edit6->text(), QString("2"));
  QCOMPARE(form.Edit7->text(), QString("1"));
}

void WindowTest::reportSelectedWithMouse() {
  TForm1& form = *form_;
  TypeEquation(form, {"1", "-11", "41", "-61", "30"});
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  CaptionLabel& report = *form.Label17;
  const QRect place = report.geometry();
  const QStringList lines = ReportLines(form);

  // Press at the start of the second line, drag to the end of the third.
  QTest::mousePress(&report, Qt::LeftButton, Qt::NoModifier, StartOfLine(report, 1));
  QTest::mouseMove(&report, EndOfLine(report, 2));
  QTest::mouseRelease(&report, Qt::LeftButton, Qt::NoModifier, EndOfLine(report, 2));
  QCOMPARE(report.SelectedText(), lines[1] + "\n" + lines[2]);
  QCOMPARE(QApplication::focusWidget(), &report);
  // Selecting moves and resizes nothing, and keeps the caption as it was.
  QCOMPARE(report.geometry(), place);
  QCOMPARE(report.Caption(), lines.join('\r'));

  // Shift+click moves the selection's end: from the start of the second
  // line back to the start of the first.
  QTest::mouseClick(&report, Qt::LeftButton, Qt::ShiftModifier, StartOfLine(report, 0));
  QCOMPARE(report.SelectedText(), lines[0] + "\n");

  // A double click selects one line.
  QTest::mouseDClick(&report, Qt::LeftButton, Qt::NoModifier, StartOfLine(report, 5));
  QCOMPARE(report.SelectedText(), lines[5]);
}

void WindowTest::reportSelectedWithKeys() {
  TForm1& form = *form_;
  TypeEquation(form, {"1", "-11", "41", "-61", "30"});
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  CaptionLabel& report = *form.Label17;
  const QStringList lines = ReportLines(form);
  QApplication::clipboard()->setText("");

  // The report comes after the buttons.
  form.Button5->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), &report);
  Press(Qt::Key_Down, Qt::ShiftModifier);
  Press(Qt::Key_Down, Qt::ShiftModifier);
  QCOMPARE(report.SelectedText(), lines[0] + "\n" + lines[1] + "\n");
  Press(Qt::Key_Left, Qt::ShiftModifier);
  QCOMPARE(report.SelectedText(), lines[0] + "\n" + lines[1]);
  Press(Qt::Key_Insert, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), lines[0] + "\n" + lines[1]);

  Press(Qt::Key_Down);
  Press(Qt::Key_Home);
  Press(Qt::Key_End, Qt::ShiftModifier);
  QCOMPARE(report.SelectedText(), lines[2]);
  Press(Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), lines[2]);

  Press(Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(report.SelectedText(), lines.join('\n'));
  // Tab goes on round to A.
  Press(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), form.Edit1);
}

void WindowTest::reportMenuCopiesAndSelectsAll() {
  TForm1& form = *form_;
  TypeEquation(form, {"1", "-11", "41", "-61", "30"});
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  CaptionLabel& report = *form.Label17;
  const QStringList lines = ReportLines(form);
  QApplication::clipboard()->setText("");

  QMenu* menu = RightClick(&report, StartOfLine(report, 3));
  QVERIFY(menu != nullptr);
  QStringList entries;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) entries << action->text();
  }
  QCOMPARE(entries, QStringList({"Копировать", "Выделить всё", "Копировать весь результат",
                                 "Показать точные корни…"}));
  QAction* copy = MenuEntry(*menu, "Копировать");
  QVERIFY(!copy->isEnabled());  // nothing selected yet
  Choose(menu, MenuEntry(*menu, "Выделить всё"));
  QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
  QCOMPARE(report.SelectedText(), lines.join('\n'));

  menu = RightClick(&report, StartOfLine(report, 3));
  QVERIFY(menu != nullptr);
  copy = MenuEntry(*menu, "Копировать");
  QVERIFY(copy->isEnabled());
  Choose(menu, copy);
  QCOMPARE(QApplication::clipboard()->text(), lines.join('\n'));
  // The report still shows the same lines at the same place.
  QCOMPARE(report.Caption(), lines.join('\r'));
}

void WindowTest::reportDrawnAsBefore() {
  TForm1& form = *form_;
  TypeEquation(form, {"1", "-11", "41", "-61", "30"});
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  CaptionLabel& report = *form.Label17;
  // One line under the other, a line spacing apart, from the left edge, in
  // the window text colour on the window's background: a selectable report
  // draws exactly that while nothing is selected.
  const QImage shown = report.grab().toImage().convertToFormat(QImage::Format_RGB32);
  QImage expected(shown.size(), QImage::Format_RGB32);
  expected.setDevicePixelRatio(shown.devicePixelRatio());
  expected.fill(shown.pixel(shown.width() - 1, shown.height() - 1));
  {
    QPainter painter(&expected);
    painter.setFont(report.font());
    painter.setPen(report.palette().color(report.foregroundRole()));
    const QFontMetrics metrics(report.font());
    int baseline = metrics.ascent();
    for (const QString& line : ReportLines(form)) {
      painter.drawText(0, baseline, line);
      baseline += metrics.lineSpacing();
    }
  }
  QCOMPARE(shown, expected);
}

void WindowTest::coefficientMenuInRussian_data() {
  QTest::addColumn<QString>("entry");       // Qt's own English text
  QTest::addColumn<QString>("russian");     // what the menu says
  QTest::addColumn<QString>("shortcut");    // what it shows beside it
  QTest::addColumn<QString>("after");       // B's text after that shortcut
  QTest::addColumn<QString>("clipboard");   // and the clipboard's
  // B holds "12", all selected; the clipboard "7\n"; the key filter refuses
  // Ctrl with a letter, so the menu offers the keys that work.
  QTest::newRow("undo") << "&Undo" << "&Отменить действие" << "Alt+Backspace" << "" << "7\n";
  QTest::newRow("redo") << "&Redo" << "&Повторить действие" << "Alt+Shift+Backspace" << "12" << "7\n";
  QTest::newRow("cut") << "Cu&t" << "&Вырезать" << "Shift+Del" << "" << "12";
  QTest::newRow("copy") << "&Copy" << "&Копировать" << "Ctrl+Ins" << "12" << "12";
  QTest::newRow("paste") << "&Paste" << "В&ставить" << "Shift+Ins" << "7" << "7\n";
  QTest::newRow("select all") << "Select All" << "Выделить всё" << "" << "12" << "7\n";
}

void WindowTest::coefficientMenuInRussian() {
  QFETCH(QString, entry);
  QFETCH(QString, russian);
  QFETCH(QString, shortcut);
  QFETCH(QString, after);
  QFETCH(QString, clipboard);
  TForm1& form = *form_;
  form.Edit2->setFocus();
  form.Edit2->selectAll();
  Type("12");  // typed, so that there is something to undo
  form.Edit2->selectAll();
  QApplication::clipboard()->setText("7\n");

  QMenu* menu = RightClick(form.Edit2, form.Edit2->rect().center());
  QVERIFY(menu != nullptr);
  QCOMPARE(QLineEdit::tr(entry.toLatin1().constData()), russian);
  QAction* action = MenuEntry(*menu, russian);
  QVERIFY(action != nullptr);
  QCOMPARE(action->text(), shortcut.isEmpty() ? russian : russian + "\t" + shortcut);
  menu->close();
  QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
  QTRY_COMPARE(QApplication::focusWidget(), form.Edit2);

  if (entry == "&Redo") Press(Qt::Key_Backspace, Qt::AltModifier);  // undo first
  form.Edit2->selectAll();
  if (!shortcut.isEmpty()) {
    const QKeyCombination keys = QKeySequence(shortcut)[0];
    Press(keys.key(), keys.keyboardModifiers());
  }
  QCOMPARE(form.Edit2->text(), after);
  QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

void WindowTest::focusBackAfterMessageBox_data() {
  QTest::addColumn<QStringList>("coefficients");
  QTest::addColumn<int>("focus");
  QTest::addColumn<QString>("text");
  // Enter in E computes; the command moves the focus to a missing
  // coefficient and leaves it where it was after an error.
  QTest::newRow("missing coefficient") << QStringList{"1", "2", "", "4", "5"} << 3
                                       << Utf8(kMissing[2]);
  QTest::newRow("error box") << QStringList{"1", "2", "3", "4", "x"} << 5
                             << "'x' is not a valid floating point value.";
}

void WindowTest::focusBackAfterMessageBox() {
  QFETCH(QStringList, coefficients);
  QFETCH(int, focus);
  QFETCH(QString, text);
  TForm1& form = *form_;
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  for (int n = 1; n <= 5; ++n) form.Edit(n)->setText(coefficients[n - 1]);
  form.Edit5->setFocus();
  BoxCloser closer;
  Press(Qt::Key_Return);
  QCOMPARE(closer.Seen().size(), 1);
  QCOMPARE(closer.Seen()[0].text, text);
  // Offscreen, as without a window manager, nobody else gives the window
  // the activation back.
  QTRY_COMPARE(QApplication::activeWindow(), &form);
  QCOMPARE(QApplication::focusWidget(), form.Edit(focus));
  // Typing goes into that box.
  Press(Qt::Key_End);
  Type("9");
  QCOMPARE(form.Edit(focus)->text(), coefficients[focus - 1] + "9");
}

void WindowTest::rootBoxNamesFollowHeadings_data() {
  QTest::addColumn<QStringList>("coefficients");
  QTest::addColumn<int>("box");
  QTest::addColumn<QString>("name");
  const QStringList quartic{"1", "-11", "41", "-61", "30"};
  QTest::newRow("quartic, factoring") << quartic << 7 << QString(Utf8(kFactoringHeading) + ", x2");
  QTest::newRow("quartic, Descartes-Euler") << quartic << 12 << QString(Utf8(kDescartesEulerHeading) + ", x3");
  QTest::newRow("cubic") << QStringList{"0", "1", "-6", "11", "-6"} << 6
                         << "Решение кубического уравнения B*x^3+C*x^2+D*x+E=0, x1";
  QTest::newRow("quadratic") << QStringList{"0", "0", "1", "-3", "2"} << 7
                             << "Решение квадратного уравнения С*x^2+D*x+E=0, x2";
  QTest::newRow("linear") << QStringList{"0", "0", "0", "2", "-3"} << 6 << "Решение линейного уравнения, x";
}

void WindowTest::rootBoxNamesFollowHeadings() {
  QFETCH(QStringList, coefficients);
  QFETCH(int, box);
  QFETCH(QString, name);
  TForm1& form = *form_;
  TypeEquation(form, coefficients);
  QCOMPARE(Accessible(form.Edit(box))->text(QAccessible::Name), name);
}

void WindowTest::reportReadAsLinesAndReachedByTab() {
  TForm1& form = *form_;
  TypeEquation(form, {"1", "-11", "41", "-61", "30"});
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  const QString read = Accessible(form.Label17)->text(QAccessible::Name);
  QVERIFY(!read.contains('\r'));
  QCOMPARE(read, ReportLines(form).join('\n'));
  form.Button5->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), form.Label17);
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), form.Button5);
}

void WindowTest::emptyLabelHasEmptyName() {
  TForm1& form = *form_;
  // The linear case empties the labels of x2 to x4.
  TypeEquation(form, {"0", "0", "0", "2", "-3"});
  QCOMPARE(form.Label9->Caption(), QString());
  QCOMPARE(Accessible(form.Label9)->text(QAccessible::Name), QString());
  QCOMPARE(Accessible(form.Label8)->text(QAccessible::Name), QString(" x = "));
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  QTest::mouseClick(form.Button2, Qt::LeftButton);  // shows the empty report
  QCOMPARE(Accessible(form.Label17)->text(QAccessible::Name), QString());
}

void WindowTest::labelsAreBuddiesOfTheirBoxes() {
  TForm1& form = *form_;
  const int pairs[][2] = {{2, 1},  {3, 2},  {4, 3},  {5, 4},  {6, 5},  {8, 6},  {9, 7},
                          {10, 8}, {11, 9}, {13, 10}, {14, 11}, {15, 12}, {16, 13}};
  for (const auto& pair : pairs) {
    CaptionLabel* label = form.Label(pair[0]);
    QLineEdit* box = form.Edit(pair[1]);
    QCOMPARE(label->buddy(), box);
    bool labelled = false;
    for (const auto& relation : Accessible(box)->relations(QAccessible::Label)) {
      labelled = labelled || relation.first->object() == label;
    }
    QVERIFY2(labelled, qPrintable(label->objectName()));
  }
}

void WindowTest::smallestSizeShowsEveryControl() {
  TForm1& form = *form_;
  // The screen holds the window: 800 x 544, and no smaller than
  // what shows every control.
  QCOMPARE(form.size(), QSize(800, 544));
  form.resize(100, 100);
  QCoreApplication::processEvents();
  QCOMPARE(form.size(), form.minimumSize());
  for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    QVERIFY2(form.rect().contains(child->geometry()), qPrintable(child->objectName()));
  }
  QVERIFY(form.minimumWidth() > 700 && form.minimumHeight() > 500);
}

// CTest runs this once more on a screen of 1280 x 800 at a scale of 1.5
// (853 x 533 in the window's pixels), which cannot hold it.
void WindowTest::openedWithinTheScreen() {
  TForm1 form;
  QVERIFY(OpenForm(form));
  const QRect area = form.screen()->availableGeometry();
  if (area.width() >= 800 && area.height() >= 600) {
    QCOMPARE(form.pos(), QPoint(-4, -4));
    QCOMPARE(form.size(), QSize(800, 544));
  } else {
    QCOMPARE(form.frameGeometry().topLeft(), area.topLeft());
    QVERIFY(area.contains(form.frameGeometry()));
    // The controls keep their places all the same.
    QCOMPARE(form.Edit13->geometry(), QRect(56, 504, 417, 27));
  }
  if (qEnvironmentVariableIsSet("QUARTIC_TEST_SMALL_SCREEN")) QVERIFY(area.height() < 544);
}

// CTest runs this under Xvfb with a window manager, at scale factors 1 and
// 1.5; without one the window has no frame and keeps its designed place.
void WindowTest::titleBarOnScreen() {
  TForm1 form;
  QVERIFY(OpenForm(form));
  QTest::qWait(100);
  const QRect area = form.screen()->availableGeometry();
  const QRect frame = form.frameGeometry();
  const QRect client = form.geometry();
  const int border = client.left() - frame.left();
  if (client.top() - frame.top() <= border) {
    QVERIFY(!qEnvironmentVariableIsSet("QUARTIC_TEST_WINDOW_MANAGER"));
    QCOMPARE(form.pos(), QPoint(-4, -4));
    return;
  }
  // Under the title bar's top edge there is at most the border.
  QVERIFY2(frame.top() + border >= area.top(),
           qPrintable(QString("frame top %1, border %2").arg(frame.top()).arg(border)));
  // The title bar is as near the top as it can be: no more room lost than
  // the designed place loses.
  QVERIFY(frame.top() <= area.top());
  // Left as designed, give or take the rounding of a scaled border.
  QVERIFY(frame.left() >= -4 && frame.left() <= 0);
  QCOMPARE(form.Edit13->geometry(), QRect(56, 504, 417, 27));
}

void WindowTest::megabytePasteKeptWhole() {
  TForm1& form = *form_;
  TypeEquation(form, {"1", "2", "3", "4", "5"});
  const QString digits(1 << 20, QChar('7'));
  QApplication::clipboard()->setText(digits);
  form.Edit2->setFocus();
  form.Edit2->selectAll();
  PasteKey();
  QCOMPARE(form.Edit2->text(), digits);
  BoxCloser closer;
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  QCOMPARE(closer.Seen().size(), 1);
  VerifyErrorBox(closer.Seen()[0], "'" + digits + "' is not a valid floating point value.");
}

// The box that lacks its coefficient gets the focus with its text selected,
// so that what the user types next replaces the lone minus.
void WindowTest::typingReplacesMissingCoefficient_data() {
  QTest::addColumn<QStringList>("coefficients");
  QTest::addColumn<int>("missing");
  QTest::newRow("B a lone minus") << QStringList{"1", "-", "3", "4", "5"} << 2;
  QTest::newRow("E a lone minus") << QStringList{"1", "2", "3", "4", "-"} << 5;
}

void WindowTest::typingReplacesMissingCoefficient() {
  QFETCH(QStringList, coefficients);
  QFETCH(int, missing);
  TForm1& form = *form_;
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  for (int n = 1; n <= 5; ++n) {
    Type(coefficients[n - 1]);
    if (n < 5) Press(Qt::Key_Return);
  }
  {
    BoxCloser closer;
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(closer.Seen().size(), 1);
    QCOMPARE(closer.Seen()[0].text, Utf8(kMissing[missing - 1]));
  }
  QVERIFY(ReactivateForm(form));
  QCOMPARE(QApplication::focusWidget(), form.Edit(missing));
  Type("5");
  QCOMPARE(form.Edit(missing)->text(), QString("5"));
}

namespace {

// Pastes each coefficient into its box with Shift+Insert (the key filter
// would refuse the "e" of an exponent) and clicks Вычислить.
void PasteAndSolve(TForm1& form, const QStringList& coefficients) {
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  for (int n = 1; n <= 5; ++n) {
    QApplication::clipboard()->setText(coefficients[n - 1]);
    QTest::mouseClick(form.Edit(n), Qt::LeftButton);
    PasteKey();
  }
  QTest::mouseClick(form.Button1, Qt::LeftButton);
}

void PressCopyWholeResult() { Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); }

const char* const kCopyExactRoot = "Копировать точный корень";
const char* const kCopyManyDigits = "Копировать точный корень (1000 цифр)";
const char* const kCopyChosenDigits = "Копировать точный корень с N цифрами…";
const char* const kCopyWholeResult = "Копировать весь результат";
const char* const kShowExactRoots = "Показать точные корни…";

}  // namespace

void WindowTest::rootBoxTooltips_data() {
  QTest::addColumn<QString>("separator");
  QTest::addColumn<QStringList>("coefficients");
  // The tooltips of Edit6 to Edit13; "" where the box must have none.
  QTest::addColumn<QStringList>("tooltips");
  const QString none;
  QTest::newRow("four-fold root")
      << "." << QStringList{"1", "-4", "6", "-4", "1"}
      << QStringList(4, "Точный корень: 1\nКратность: 4\nОтносительная погрешность: 0") +
             QStringList(4, none);
  // Typed as decimals, the equation is (x - 2)^3 (x - 2,006); the doubles
  // of its coefficients are another one, whose roots the boxes show.
  // Every box of it is marked, its tooltip opens with why.
  const QString triple =
      "Значение неверно: оно отличается от ближайшего точного корня 2 на 4,2E-5 "
      "(относительная погрешность).\n"
      "Точный корень 2 кратный (кратность 3), а способ дал вместо него разные простые корни.\n"
      "Точный корень: 2\nКратность: 3\nОтносительная погрешность: 4,2E-5";
  const QString single =
      "Значение неверно: оно отличается от ближайшего точного корня 2,006 на 8,2E-9 "
      "(относительная погрешность).\n"
      "Точный корень: 2,006\nОтносительная погрешность: 8,2E-9";
  QTest::newRow("decimal cluster, comma")
      << "," << QStringList{"1", "-8,006", "24,036", "-32,072", "16,048"}
      << QStringList{single, triple, triple, triple, single, triple, triple, triple};
  QTest::newRow("complex pair")
      << "." << QStringList{"0", "0", "1", "2", "5"}
      << QStringList{"Точный корень: -1 +i*  2\nОтносительная погрешность: 0",
                     "Точный корень: -1 +i*  -2\nОтносительная погрешность: 0"} +
             QStringList(6, none);
  QTest::newRow("zero root: the absolute error")
      << "." << QStringList{"0", "0", "3", "-1", "0"}
      << QStringList{"Точный корень: 1/3 ≈ 0.333333333333333\nОтносительная погрешность: 5.6E-17",
                     "Точный корень: 0\nАбсолютная погрешность: 0"} +
             QStringList(6, none);
  QTest::newRow("constant: the sentence has none")
      << "." << QStringList{"0", "0", "0", "0", "0"} << QStringList(8, none);
}

void WindowTest::rootBoxTooltips() {
  QFETCH(QString, separator);
  QFETCH(QStringList, coefficients);
  QFETCH(QStringList, tooltips);
  SetDecimalSeparator(separator.toStdString());
  TForm1& form = *form_;
  BoxCloser closer;
  TypeEquation(form, coefficients);
  QCOMPARE(closer.Seen().size(), 0);
  for (int n = 6; n <= 13; ++n) {
    QCOMPARE(form.Edit(n)->toolTip(), tooltips[n - 6]);
  }
  // What the user sees: the tooltip shown where the pointer rests.
  QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), form.Edit6->mapToGlobal(QPoint(5, 5)));
  QCoreApplication::sendEvent(form.Edit6, &help);
  if (tooltips[0].isEmpty()) {
    QVERIFY(!QToolTip::isVisible());
  } else {
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tooltips[0]);
  }
  QToolTip::hideText();
}

// The longer copy: 1000 certified digits of the exact root the box is
// nearest to, in the window's number format.
void WindowTest::rootMenuCopiesManyDigits() {
  TForm1& form = *form_;
  TypeEquation(form, {"0", "0", "1", "0", "-3"});
  QApplication::clipboard()->setText("");
  QMenu* menu = RightClick(form.Edit7, form.Edit7->rect().center());
  QVERIFY(menu != nullptr);
  QAction* many = MenuEntry(*menu, Utf8(kCopyManyDigits));
  QVERIFY(many != nullptr && many->isEnabled());
  Choose(menu, many);
  const QString copied = QApplication::clipboard()->text();
  // -√3: the sign, "1.", 999 more digits (its 1000th digit is not a 0).
  QVERIFY2(copied.startsWith("-1.73205080756887729352744634150587236694280525381038"),
           qPrintable(copied.left(60)));
  QCOMPARE(copied.size(), 1002);
  QVERIFY(copied.mid(3).toStdString().find_first_not_of("0123456789") == std::string::npos);
  // A box without a root has none to copy.
  menu = RightClick(form.Edit13, QPoint(5, 5));
  QVERIFY(menu != nullptr);
  QVERIFY(!MenuEntry(*menu, Utf8(kCopyManyDigits))->isEnabled());
  menu->close();
}

// Any count from 1 to 10 000, chosen in a small dialog that opens with the
// count last accepted; Esc copies nothing.
void WindowTest::rootMenuCopiesChosenDigits() {
  TForm1& form = *form_;
  TypeEquation(form, {"0", "0", "1", "0", "-3"});
  QApplication::clipboard()->setText("");
  const auto copy = [&form](const QString& keys, Qt::Key finish, int& opened_with) {
    DigitsAnswer answer(keys, finish);
    QMenu* menu = RightClick(form.Edit7, form.Edit7->rect().center());
    QVERIFY(menu != nullptr);
    QAction* chosen = MenuEntry(*menu, Utf8(kCopyChosenDigits));
    QVERIFY(chosen != nullptr && chosen->isEnabled());
    Choose(menu, chosen);
    QTRY_VERIFY(answer.Seen());
    QCOMPARE(answer.Minimum(), 1);
    QCOMPARE(answer.Maximum(), 10000);
    opened_with = answer.OpenedWith();
  };
  int opened_with = 0;
  // -√3 = -1.73205080756887729352744634150…: 25 digits round down.
  copy("25", Qt::Key_Return, opened_with);
  QCOMPARE(QApplication::clipboard()->text(), QString("-1.732050807568877293527446"));
  // Remembered; a cancelled dialog leaves the clipboard alone.
  copy("7", Qt::Key_Escape, opened_with);
  QCOMPARE(opened_with, 25);
  QCOMPARE(QApplication::clipboard()->text(), QString("-1.732050807568877293527446"));
  // One digit (-2, rounded up) and the most (its 10 000th digit is a 2).
  copy("1", Qt::Key_Return, opened_with);
  QCOMPARE(QApplication::clipboard()->text(), QString("-2"));
  copy("10000", Qt::Key_Return, opened_with);
  QCOMPARE(QApplication::clipboard()->text().size(), 1 + 1 + 10000);
  QCOMPARE(SessionDigits(), 10000);
}

void WindowTest::rootMenuCopiesExactRoot_data() {
  QTest::addColumn<QStringList>("coefficients");
  QTest::addColumn<int>("box");
  QTest::addColumn<QString>("copied");
  // The box has 15 digits, the copy 17.
  QTest::newRow("root of 3") << QStringList{"0", "0", "1", "0", "-3"} << 6 << "1.7320508075688773";
  QTest::newRow("its negative") << QStringList{"0", "0", "1", "0", "-3"} << 7 << "-1.7320508075688773";
  QTest::newRow("the nearest of the cluster")
      << QStringList{"1", "-8.006", "24.036", "-32.072", "16.048"} << 11 << "2";
  QTest::newRow("a complex root")
      << QStringList{"0", "0", "3", "0", "1"} << 7 << "0 +i*  -0.57735026918962576";
}

void WindowTest::rootMenuCopiesExactRoot() {
  QFETCH(QStringList, coefficients);
  QFETCH(int, box);
  QFETCH(QString, copied);
  TForm1& form = *form_;
  TypeEquation(form, coefficients);
  QLineEdit* edit = form.Edit(box);
  const QString shown = edit->text();
  QApplication::clipboard()->setText("");

  QMenu* menu = RightClick(edit, edit->rect().center());
  QVERIFY(menu != nullptr);
  QStringList entries;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) entries << action->text().section('\t', 0, 0);
  }
  // The box's own entries stay first.
  QCOMPARE(entries, QStringList({QLineEdit::tr("&Copy"), QLineEdit::tr("Select All"),
                                 Utf8(kCopyExactRoot), Utf8(kCopyManyDigits),
                                 Utf8(kCopyChosenDigits), Utf8(kCopyWholeResult),
                                 Utf8(kShowExactRoots)}));
  QAction* exact = MenuEntry(*menu, Utf8(kCopyExactRoot));
  QVERIFY(exact->isEnabled());
  QVERIFY(MenuEntry(*menu, Utf8(kCopyWholeResult))->isEnabled());
  Choose(menu, exact);
  QCOMPARE(QApplication::clipboard()->text(), copied);
  QCOMPARE(edit->text(), shown);

  // The box's own Copy copies what it shows, the whole box when nothing is
  // selected, and the selection otherwise.
  QApplication::clipboard()->setText("");
  edit->deselect();
  menu = RightClick(edit, edit->rect().center());
  QVERIFY(menu != nullptr);
  QAction* own_copy = MenuEntry(*menu, QLineEdit::tr("&Copy"));
  QVERIFY(own_copy->isEnabled());
  Choose(menu, own_copy);
  QCOMPARE(QApplication::clipboard()->text(), shown);
  edit->setSelection(0, 2);
  menu = RightClick(edit, edit->rect().center());
  QVERIFY(menu != nullptr);
  Choose(menu, MenuEntry(*menu, QLineEdit::tr("&Copy")));
  QCOMPARE(QApplication::clipboard()->text(), shown.left(2));

  // A box without a root has nothing exact to copy, but the result is there.
  if (!form.Edit13->text().isEmpty()) return;
  menu = RightClick(form.Edit13, QPoint(5, 5));
  QVERIFY(menu != nullptr);
  QVERIFY(!MenuEntry(*menu, Utf8(kCopyExactRoot))->isEnabled());
  QVERIFY(MenuEntry(*menu, Utf8(kCopyWholeResult))->isEnabled());
  menu->close();
}

void WindowTest::wholeResultCopied_data() {
  QTest::addColumn<QString>("via");
  QTest::newRow("shortcut in a coefficient box") << "keys in Edit2";
  QTest::newRow("shortcut in a root box") << "keys in Edit7";
  QTest::newRow("shortcut on a button") << "keys on Button1";
  QTest::newRow("shortcut in the report") << "keys in Label17";
  QTest::newRow("root box menu") << "menu of Edit6";
  QTest::newRow("report menu") << "menu of Label17";
}

void WindowTest::wholeResultCopied() {
  QFETCH(QString, via);
  TForm1& form = *form_;
  TypeEquation(form, {"0", "0", "1", "-3", "2"});
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  const QString typed = form.Edit2->text();
  QApplication::clipboard()->setText("");
  QWidget* target = form.findChild<QWidget*>(via.section(' ', -1));
  QVERIFY(target != nullptr);
  if (via.startsWith("keys")) {
    target->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), target);
    PressCopyWholeResult();
  } else {
    QMenu* menu = RightClick(target, QPoint(5, 5));
    QVERIFY(menu != nullptr);
    QAction* entry = MenuEntry(*menu, Utf8(kCopyWholeResult));
    QVERIFY(entry != nullptr);
    QCOMPARE(entry->shortcut(), QKeySequence("Ctrl+Shift+C"));
    Choose(menu, entry);
  }
  QCOMPARE(QApplication::clipboard()->text(),
           Utf8("Решение уравнения A*x^4+B*x^3+C*x^2+D*x+E = 0\n"
                "A = 0\nB = 0\nC = 1\nD = -3\nE = 2\n"
                "\n"
                "Решение квадратного уравнения С*x^2+D*x+E=0\n"
                "x1 = 2\nx2 = 1\n"
                "\n"
                "Погрешность решения квадратного уравнения\n"
                "0 +i* 0\n0 +i* 0\n"
                "\n"
                "Точные корни\nx1 = 1\nx2 = 2\n"));
  // Nothing typed went into a box on the way.
  QCOMPARE(form.Edit2->text(), typed);
}

void WindowTest::exactRootsAfterErrorBox_data() {
  QTest::addColumn<QStringList>("coefficients");
  QTest::addColumn<QString>("error");
  // The exact roots section of the copied result; "" where nothing may
  // be copied.
  QTest::addColumn<QString>("exact");
  // The factoring overflows: the method's fault, after the five stores.
  QTest::newRow("a method overflows")
      << QStringList{"1", "-1.1e27", "4.1e53", "-6.1e79", "3e105"} << "Floating point overflow."
      << "Точные корни\nx1 = 1E26\nx2 = 2E26\nx3 = 3E26\nx4 = 5E26\n";
  // The root -1e600 overflows when it is stored.
  QTest::newRow("the linear root overflows")
      << QStringList{"0", "0", "0", "1e-300", "1e300"} << "Floating point overflow."
      << "Точные корни\nx1 = -1E600\n";
  // Refused before solving: a coefficient beyond the double range.
  QTest::newRow("a coefficient overflows")
      << QStringList{"1", "2", "3", "4", "1e400"} << "Floating point overflow." << "";
  QTest::newRow("not a number")
      << QStringList{"1", "2", "3", "4", "1 000"} << "'1 000' is not a valid floating point value."
      << "";
}

void WindowTest::exactRootsAfterErrorBox() {
  QFETCH(QStringList, coefficients);
  QFETCH(QString, error);
  QFETCH(QString, exact);
  TForm1& form = *form_;
  {
    BoxCloser closer;
    PasteAndSolve(form, coefficients);
    QCOMPARE(closer.Seen().size(), 1);
    VerifyErrorBox(closer.Seen()[0], error);
    if (QTest::currentTestFailed()) return;
  }
  QVERIFY(ReactivateForm(form));
  QApplication::clipboard()->setText("before");
  PressCopyWholeResult();
  const QString copied = QApplication::clipboard()->text();
  if (exact.isEmpty()) {
    QCOMPARE(copied, QString("before"));
    QVERIFY(!form.CopyResultAction()->isEnabled());
  } else {
    QVERIFY2(copied.endsWith("\n\n" + exact), qPrintable(copied));
    QVERIFY(copied.startsWith(Utf8(kTitle) + "\nA = " + coefficients[0] + "\nB = " + coefficients[1]));
  }
  // The root boxes' menu offers the same.
  QMenu* menu = RightClick(form.Edit6, QPoint(5, 5));
  QVERIFY(menu != nullptr);
  QCOMPARE(MenuEntry(*menu, Utf8(kCopyWholeResult))->isEnabled(), !exact.isEmpty());
  QVERIFY(!MenuEntry(*menu, Utf8(kCopyExactRoot))->isEnabled());
  menu->close();
}

void WindowTest::coefficientChangeForgetsExactRoots() {
  TForm1& form = *form_;
  TypeEquation(form, {"0", "0", "1", "0", "-3"});
  QVERIFY(!form.Edit6->toolTip().isEmpty());
  QVERIFY(form.ExactResult() != nullptr);
  // One more digit in E: a new equation, nothing of the old one is left.
  QTest::mouseClick(form.Edit5, Qt::LeftButton);
  Press(Qt::Key_End);
  Type("1");
  QCOMPARE(form.Edit5->text(), QString("-31"));
  QVERIFY(form.ExactResult() == nullptr);
  for (int n = 6; n <= 13; ++n) QCOMPARE(form.Edit(n)->toolTip(), QString());
  // The copy is what the window now shows: the coefficients, no old roots.
  QApplication::clipboard()->setText("before");
  PressCopyWholeResult();
  QCOMPARE(QApplication::clipboard()->text(),
           Utf8("Решение уравнения A*x^4+B*x^3+C*x^2+D*x+E = 0\n"
                "A = 0\nB = 0\nC = 1\nD = 0\nE = -31\n"));
  QCOMPARE(form.Edit5->text(), QString("-31"));
  QMenu* menu = RightClick(form.Edit6, QPoint(5, 5));
  QVERIFY(menu != nullptr);
  QVERIFY(!MenuEntry(*menu, Utf8(kCopyExactRoot))->isEnabled());
  QVERIFY(MenuEntry(*menu, Utf8(kCopyWholeResult))->isEnabled());
  menu->close();

  // Solved again, the new equation's roots are there.
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  QVERIFY2(form.Edit6->toolTip().startsWith(Utf8("Точный корень: √31 ≈ 5.56776436283002\n")),
           qPrintable(form.Edit6->toolTip()));
}

int main(int argc, char** argv) {
  Application application(argc, argv);
  WindowTest test;
  return QTest::qExec(&test, argc, argv);
}

// A cubic, then a quartic whose first method overflows: the window still
// shows the cubic's heading over empty boxes, but the copy carries only
// what this solve wrote (the coefficients and the exact roots).
void WindowTest::copyAfterErrorHasNoStaleHeading() {
  TForm1& form = *form_;
  const QString cubic = Utf8("Решение кубического уравнения B*x^3+C*x^2+D*x+E=0");
  TypeEquation(form, {"0", "1", "-6", "11", "-6"});
  QCOMPARE(form.Label7->Caption(), cubic);
  {
    BoxCloser closer;
    PasteAndSolve(form, {"1", "-1e90", "0", "0", "0"});
    QCOMPARE(closer.Seen().size(), 1);
    VerifyErrorBox(closer.Seen()[0], "Floating point overflow.");
    if (QTest::currentTestFailed()) return;
  }
  QVERIFY(ReactivateForm(form));
  QCOMPARE(form.Label7->Caption(), cubic);
  QVERIFY(form.LastSolution() != nullptr);
  QApplication::clipboard()->setText("before");
  PressCopyWholeResult();
  const QString copied = QApplication::clipboard()->text();
  QVERIFY2(copied.startsWith(Utf8("Решение уравнения A*x^4+B*x^3+C*x^2+D*x+E = 0\n"
                                  "A = 1\nB = -1e90\nC = 0\nD = 0\nE = 0\n"
                                  "\nТочные корни\n")),
           qPrintable(copied));
  QVERIFY2(!copied.contains(cubic), qPrintable(copied));
}

// With nothing selected, Ctrl+C in a root box copies the whole box, as the
// box's menu entry "Копировать" (Ctrl+C) does; with a selection, the
// selection.
void WindowTest::rootBoxCtrlCCopiesAsTheMenuDoes() {
  TForm1& form = *form_;
  TypeEquation(form, {"0", "0", "3", "-7", "1"});
  const QString root = form.Edit7->text();
  QVERIFY(root.size() > 2);
  QTest::mouseClick(form.Edit7, Qt::LeftButton);
  QVERIFY(!form.Edit7->hasSelectedText());
  QApplication::clipboard()->setText("before");
  Press(Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), root);

  QApplication::clipboard()->setText("before");
  QMenu* menu = RightClick(form.Edit7, QPoint(5, 5));
  QVERIFY(menu != nullptr);
  QAction* copy = MenuEntry(*menu, QLineEdit::tr("&Copy"));
  QVERIFY(copy != nullptr);
  Choose(menu, copy);
  QCOMPARE(QApplication::clipboard()->text(), root);

  form.Edit7->setSelection(0, 2);
  Press(Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), root.left(2));
}

#include "window_test.moc"
