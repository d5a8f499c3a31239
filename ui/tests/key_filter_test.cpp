// The coefficient boxes' key filter, fed real key events: what a box holds
// after a few keys, with "," and with "." as the decimal separator.

#include <memory>

#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include "application.h"
#include "decimal_separator.h"
#include "number_text.h"
#include "window_test_support.h"

namespace {

// One key as the keyboard sends it.
struct Stroke {
  // Plain int, because Ctrl and Letter work the code out by arithmetic or from a character; Send
  // casts it back to Qt::Key.
  int key;
  Qt::KeyboardModifiers modifiers;
  // What the event carries as typed text, set apart from the key code. It is empty for keys that
  // give none, and one event may carry several characters.
  QString text;
};
using Strokes = QList<Stroke>;

// Printable ASCII keys, as QTest types them.
Strokes Keys(const char* keys) {
  Strokes strokes;
  for (const char* c = keys; *c != '\0'; ++c) {
    // No Shift is sent even for capitals or signs such as "*"; the text alone tells "E" from "e".
    strokes << Stroke{QTest::asciiToKey(*c), Qt::NoModifier, QString(QLatin1Char(*c))};
  }
  return strokes;
}
// A key with no ASCII character of its own (keyToAscii gives its text, if any).
Strokes Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const char ascii = QTest::keyToAscii(key);
  const QString text = ascii != 0 ? QString(QLatin1Char(ascii)) : QString();
  return {Stroke{key, modifiers, text}};
}
// Ctrl with a letter, with the text X11 gives it (Ctrl+C is "\x03").
Strokes Ctrl(char letter) {
  // Takes a capital A to Z only, since both the text and the key are offsets from 'A': 'C' gives 3
  // and Qt::Key_C.
  const QChar code(char16_t(letter - 'A' + 1));
  return {Stroke{Qt::Key_A + (letter - 'A'), Qt::ControlModifier, QString(code)}};
}
// A letter of another script.
Strokes Letter(char16_t letter) {
  // The key code is the capital's code point while the text keeps the letter as given: U+0431 is
  // sent with key U+0411.
  return {Stroke{QChar(letter).toUpper().unicode(), Qt::NoModifier, QString(QChar(letter))}};
}

void Send(QWidget* widget, const Strokes& strokes) {
  for (const Stroke& s : strokes) {
    // The text is passed explicitly, so the same key can be sent with different texts, as the two
    // Ctrl+V rows need.
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(s.key), s.text, s.modifiers);
  }
}

}  // namespace

// Lets Strokes travel through QVariant, which addColumn and QFETCH need. The macro has to stand at
// global scope, so it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Strokes)

class KeyFilterTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void typing_data();
  void typing();
  void everyCoefficientBox_data();
  void everyCoefficientBox();
  void clipboardShortcutsDoNothing_data();
  void clipboardShortcutsDoNothing();
  void rootBoxesCopyButRefuseTyping();
  void dropIsNotFiltered();
  void startUpSeparatorFromLocale();
  void separatorReadAgainOnLocaleChange();

 private:
  std::unique_ptr<TForm1> form_;
};

// Runs before every data row, so each row gets a new window and no text, caret or undo history
// carries over. If the window does not open, the row's test body is skipped.
void KeyFilterTest::init() {
  form_ = std::make_unique<TForm1>();
  QVERIFY(OpenForm(*form_));
}

void KeyFilterTest::cleanup() {
  form_.reset();
  // The separator lives outside the form and would outlast it, so it is put back by hand. In a
  // full run startUpSeparatorFromLocale comes after many of these resets, so under a "," locale it
  // can pass only if creating or opening the form sets the separator again.
  command::SetDecimalSeparator(".");
}

void KeyFilterTest::typing_data() {
  QTest::addColumn<QString>("separator");
  QTest::addColumn<QString>("start");
  QTest::addColumn<Strokes>("keys");
  QTest::addColumn<QString>("result");

  const Strokes none;
  // Each row of this loop runs once per separator, with the expected text built from it. With ",",
  // the second-separator row starts at "1", sends ",", "." and "," and must end as "1,".
  for (const QString& separator : {QString(","), QString(".")}) {
    const QString other = separator == "," ? "." : ",";
    const char* s = separator == "," ? "," : ".";
    const char* o = separator == "," ? "." : ",";
    auto row = [&](const char* name) {
      // Returns a pointer because a lambda with a deduced return type would return the row by
      // value. The separator in the name tells the two runs apart, as in "digits pass [,]".
      return &QTest::newRow(qPrintable(QString("%1 [%2]").arg(name, separator)));
    };
    auto typed = [&](const QString& text) {
      Strokes strokes;
      for (const QChar c : text) strokes << Keys(QString(c).toLatin1().constData());
      return strokes;
    };

    *row("digits pass") << separator << "" << Keys("0123456789") << "0123456789";
    *row("the separator passes") << separator << "1" << typed(s) << "1" + separator;
    *row("the other mark becomes the separator") << separator << "1" << typed(o) << "1" + separator;
    *row("a lone separator") << separator << "" << typed(o) << separator;
    *row("a second separator is refused") << separator << "1" << typed(s) + typed(o) + typed(s) << "1" + separator;
    *row("refused before the first one too") << separator << "1" + separator + "5"
                                             << Key(Qt::Key_Home) + typed(o) << "1" + separator + "5";
    *row("refused over a selection that holds it") << separator << "1" + separator + "5"
        << Key(Qt::Key_Home) + Key(Qt::Key_End, Qt::ShiftModifier) + typed(s) << "1" + separator + "5";
    *row("the replacement goes over the selection") << separator << "123"
        << Key(Qt::Key_Left, Qt::ShiftModifier) + typed(o) << "12" + separator;
    *row("a pasted other mark does not count") << separator << "1" + other
                                               << typed(s) << "1" + other + separator;
    *row("keypad separator") << separator << "7"
        << Strokes{Stroke{Qt::Key_Period, Qt::KeypadModifier, "."}} << "7" + separator;
  }

  const QString dot = ".";
  QTest::newRow("minus into an empty box") << dot << "" << Keys("-5") << "-5";
  QTest::newRow("minus refused after a digit") << dot << "0" << Keys("-") << "0";
  // The caret stands where a minus would be valid, yet it is refused: what counts is that the box
  // holds text. The next two rows show that selecting that text is not enough, while deleting it
  // is.
  QTest::newRow("minus refused before the digit") << dot << "5" << Key(Qt::Key_Home) + Keys("-") << "5";
  QTest::newRow("minus refused over the whole text") << dot << "5"
      << Key(Qt::Key_Home) + Key(Qt::Key_End, Qt::ShiftModifier) + Keys("-") << "5";
  QTest::newRow("minus after backspace empties") << dot << "0" << Key(Qt::Key_Backspace) + Keys("-") << "-";
  QTest::newRow("second minus refused") << dot << "" << Keys("--") << "-";
  // An unfinished number must be allowed, or "-.5" could not be typed from left to right.
  QTest::newRow("minus then separator") << dot << "" << Keys("-.") << "-.";
  QTest::newRow("letters, blank, e, plus refused") << dot << "1" << Keys("aE e+x Z") << "1";
  QTest::newRow("other punctuation refused") << dot << "1" << Keys("*/;'()[]=_") << "1";
  // The low byte of U+0431 is 0x31, the code of "1", so a filter that cut characters to one byte
  // would let it in and give "11".
  QTest::newRow("Cyrillic refused") << dot << "1" << Letter(u'\u0431') + Letter(u'\u044e') << "1";
  QTest::newRow("Escape refused") << dot << "1" << Key(Qt::Key_Escape) << "1";
  QTest::newRow("backspace deletes") << dot << "123" << Key(Qt::Key_Backspace) << "12";
  QTest::newRow("backspace at the start") << dot << "12" << Key(Qt::Key_Home) + Key(Qt::Key_Backspace) << "12";
  QTest::newRow("Delete deletes") << dot << "123" << Key(Qt::Key_Home) + Key(Qt::Key_Delete) << "23";
  QTest::newRow("arrows move the caret") << dot << "13" << Key(Qt::Key_Left) + Keys("2") << "123";
  QTest::newRow("Home and End") << dot << "2" << Key(Qt::Key_Home) + Keys("1") + Key(Qt::Key_End) + Keys("3") << "123";
  // Ctrl with an arrow must still work although Ctrl with a letter does nothing. "12" is one word,
  // so the caret lands before it and "0" gives "012".
  QTest::newRow("Ctrl+Left moves by word") << dot << "12" << Key(Qt::Key_Left, Qt::ControlModifier) + Keys("0") << "012";
  QTest::newRow("Shift+Home selects") << dot << "99" << Key(Qt::Key_Home, Qt::ShiftModifier) + Keys("4") << "4";
  QTest::newRow("keypad digits") << dot << ""
      << Strokes{Stroke{Qt::Key_4, Qt::KeypadModifier, "4"}, Stroke{Qt::Key_2, Qt::KeypadModifier, "2"}} << "42";
  // One event with six characters, each judged against what the box holds by then: "-" and "1" go
  // in, "a" is dropped, "," becomes ".", "5" goes in and the last "-" is refused.
  QTest::newRow("composed text, one character at a time") << dot << ""
      << Strokes{Stroke{Qt::Key_unknown, Qt::NoModifier, "-1a,5-"}} << "-1.5";
  // Windows reports AltGr as Ctrl+Alt, so Ctrl being down is not by itself a reason to refuse a
  // character.
  QTest::newRow("AltGr text passes the filter") << dot << ""
      << Strokes{Stroke{Qt::Key_5, Qt::ControlModifier | Qt::AltModifier, "5"}} << "5";
}

void KeyFilterTest::typing() {
  QFETCH(QString, separator);
  QFETCH(QString, start);
  QFETCH(Strokes, keys);
  QFETCH(QString, result);
  TForm1& form = *form_;
  // Has to follow init, since opening a window may set the separator itself.
  command::SetDecimalSeparator(separator.toStdString());
  // setText sends no key events, so a start text may hold what typing could not produce. It leaves
  // the caret at the end, where most rows begin.
  form.Edit3->setText(start);
  form.Edit3->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), form.Edit3);
  Send(form.Edit3, keys);
  QCOMPARE(form.Edit3->text(), result);
}

void KeyFilterTest::everyCoefficientBox_data() {
  QTest::addColumn<int>("box");
  for (int n = 1; n <= 5; ++n) QTest::newRow(qPrintable(QString("Edit%1").arg(n))) << n;
}

void KeyFilterTest::everyCoefficientBox() {
  QFETCH(int, box);
  TForm1& form = *form_;
  command::SetDecimalSeparator(",");
  form.Edit(box)->setText("");
  form.Edit(box)->setFocus();
  // "-1" goes in, "a" is refused, "." turns into ",", "2" goes in, the next two marks are refused
  // as second separators, "b" and the blank are refused, and "3" ends it: "-1,23".
  Send(form.Edit(box), Keys("-1a.2.,b 3"));
  QCOMPARE(form.Edit(box)->text(), QString("-1,23"));
}

void KeyFilterTest::clipboardShortcutsDoNothing_data() {
  QTest::addColumn<Strokes>("keys");
  QTest::addColumn<QString>("result");
  // The box holds "12" with the caret at the end; the clipboard "777".
  QTest::newRow("Ctrl+V") << Ctrl('V') << "12";
  // Had Ctrl+A selected the text, "3" would have replaced it and left "3" instead of "123".
  QTest::newRow("Ctrl+A, then a digit") << Ctrl('A') + Keys("3") << "123";
  QTest::newRow("Ctrl+C") << Key(Qt::Key_Home, Qt::ShiftModifier) + Ctrl('C') << "12";
  QTest::newRow("Ctrl+X") << Key(Qt::Key_Home, Qt::ShiftModifier) + Ctrl('X') << "12";
  QTest::newRow("Ctrl+Z") << Keys("3") + Ctrl('Z') << "123";
  QTest::newRow("Ctrl+V as QTest sends it")
      << Strokes{Stroke{Qt::Key_V, Qt::ControlModifier, "v"}} << "12";
}

void KeyFilterTest::clipboardShortcutsDoNothing() {
  QFETCH(Strokes, keys);
  QFETCH(QString, result);
  TForm1& form = *form_;
  // Differs from the box's text, so a paste shows in the box and a copy or cut shows in the
  // clipboard check at the end.
  QApplication::clipboard()->setText("777");
  form.Edit2->setText("12");
  form.Edit2->setFocus();
  Send(form.Edit2, keys);
  QCOMPARE(form.Edit2->text(), result);
  QCOMPARE(QApplication::clipboard()->text(), QString("777"));
}

void KeyFilterTest::rootBoxesCopyButRefuseTyping() {
  TForm1& form = *form_;
  form.Edit6->setText("1.5 +i*  -2");
  form.Edit6->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), form.Edit6);
  // The clipboard outlives the form, so it is emptied first; the text found at the end can then
  // only come from this copy.
  QApplication::clipboard()->setText("");
  Send(form.Edit6, Keys("9-") + Key(Qt::Key_Backspace));
  QCOMPARE(form.Edit6->text(), QString("1.5 +i*  -2"));
  Send(form.Edit6, Key(Qt::Key_Home) + Key(Qt::Key_End, Qt::ShiftModifier) +
                       Strokes{Stroke{Qt::Key_C, Qt::ControlModifier, "c"}});
  QCOMPARE(QApplication::clipboard()->text(), QString("1.5 +i*  -2"));
}

// Text dropped on a box is not typed: it goes in as it is and is left to
// the conversion.
void KeyFilterTest::dropIsNotFiltered() {
  QLineEdit& box = *form_->Edit4;
  box.setText("");
  QMimeData data;
  // Both the blank and the "x" are refused when typed, so finding them in the box proves the drop
  // went round the key filter.
  data.setText("2 x");
  const QPoint at = box.rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&box, &enter);
  // A drop target has to accept the enter event first, so the sequence is enter, move, drop, as in
  // a real drag.
  QVERIFY(enter.isAccepted());
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&box, &move);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&box, &drop);
  QCOMPARE(box.text(), QString("2 x"));
}

// At start-up the separator comes from the user's locale: CTest runs these
// once under a "." locale and once under a "," one and says which.
void KeyFilterTest::startUpSeparatorFromLocale() {
  const QString expected = qEnvironmentVariable("QUARTIC_TEST_SEPARATOR", ".");
  // Checks that the run really has the locale it was told about, so a wrong setup fails here and
  // not in the checks on the window.
  QCOMPARE(QLocale::system().decimalPoint(), expected);
  QCOMPARE(DecimalSeparatorText(), expected);
  TForm1& form = *form_;
  form.Edit2->setFocus();
  // Under "." the box gets "1.5" and the final "," is refused; under "," the "." is turned into
  // "," and the result is "1,5".
  Send(form.Edit2, Keys("1.5,"));
  QCOMPARE(form.Edit2->text(), "1" + expected + "5");
}

// A change of the regional settings makes the window read it again.
void KeyFilterTest::separatorReadAgainOnLocaleChange() {
  // A mark that differs from the usual "." and ",", so a separator that was not read again is
  // noticed under either locale.
  command::SetDecimalSeparator(";");
  QEvent change(QEvent::LocaleChange);
  // sendEvent delivers at once, so the result can be compared without running the event loop.
  QCoreApplication::sendEvent(qApp, &change);
  QCOMPARE(DecimalSeparatorText(), QLocale::system().decimalPoint());
}

int main(int argc, char** argv) {
  // Built before the test object and destroyed after it, because widgets may exist only while the
  // application object does.
  Application application(argc, argv);
  KeyFilterTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "key_filter_test.moc"
