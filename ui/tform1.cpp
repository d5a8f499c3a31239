#include "tform1.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMessageBox>

#include "captions.h"
#include "decimal_separator.h"
#include "error_handler.h"
#include "key_filter.h"
#include "solve_equation.h"

namespace {

// Fonts are given by character height at 96 dpi; a pixel size keeps the
// layout the same on any screen. Without Times New Roman, fontconfig picks
// a metric-compatible serif (Liberation Serif).
QFont TimesNewRoman(int pixels) {
  QFont font(QStringLiteral("Times New Roman"));
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(pixels);
  return font;
}

constexpr int kDefaultFont = 16;
constexpr int kLargeFont = 24;

struct LabelPlace {
  int left, top, font;
};
// Label1 to Label17. Their size follows their caption.
constexpr LabelPlace kLabels[17] = {
    {64, 0, kLargeFont},    {8, 32, kLargeFont},   {8, 64, kLargeFont},
    {8, 96, kLargeFont},    {8, 128, kLargeFont},  {8, 160, kLargeFont},
    {56, 232, kDefaultFont}, {8, 256, kLargeFont},  {8, 288, kLargeFont},
    {8, 320, kLargeFont},   {8, 352, kLargeFont},  {56, 384, kDefaultFont},
    {8, 408, kLargeFont},   {8, 440, kLargeFont},  {8, 472, kLargeFont},
    {8, 504, kLargeFont},   {352, 32, kDefaultFont},
};

struct Place {
  int left, top, width, height;
};
// Edit1 to Edit13: the five coefficients, then the two blocks of roots.
constexpr Place kEdits[13] = {
    {56, 32, 273, 27},  {56, 64, 273, 27},  {56, 96, 273, 27},  {56, 128, 273, 27},
    {56, 160, 273, 27}, {56, 256, 417, 27}, {56, 288, 417, 27}, {56, 320, 417, 27},
    {56, 352, 417, 27}, {56, 408, 417, 27}, {56, 440, 417, 27}, {56, 472, 417, 27},
    {56, 504, 417, 27},
};
// Button1 to Button5.
constexpr Place kButtons[5] = {
    {496, 256, 145, 49}, {680, 264, 113, 41}, {496, 328, 289, 57},
    {496, 408, 289, 49}, {496, 480, 289, 49},
};
const char* const kButtonCaptions[5] = {
    "Вычислить",
    "Проверка ",
    "Уравнение четвёртой степени",
    "Кубическое уравнение",
    "Квадратное уравнение",
};
// What a screen reader says for each box.
const char* const kEditNames[13] = {
    "A", "B", "C", "D", "E",
    "первый блок, x1", "первый блок, x2", "первый блок, x3", "первый блок, x4",
    "второй блок, x1", "второй блок, x2", "второй блок, x3", "второй блок, x4",
};

constexpr int kCoefficients = 5;
constexpr int kFirstRoot = 6;
constexpr int kLastRoot = 13;

using PlainHandler = void (TForm1::*)();
using KeyHandler = void (TForm1::*)(QString&);
constexpr PlainHandler kPlainHandlers[kCoefficients] = {
    &TForm1::Edit1Change, &TForm1::Edit2Change, &TForm1::Edit3Change,
    &TForm1::Edit4Change, &TForm1::Edit5Change,
};
constexpr KeyHandler kKeyHandlers[kCoefficients] = {
    &TForm1::Edit1KeyPress, &TForm1::Edit2KeyPress, &TForm1::Edit3KeyPress,
    &TForm1::Edit4KeyPress, &TForm1::Edit5KeyPress,
};
constexpr PlainHandler kClickHandlers[5] = {
    &TForm1::Button1Click, &TForm1::Button2Click, &TForm1::Button3Click,
    &TForm1::Button4Click, &TForm1::Button5Click,
};

constexpr char16_t kEnter = 13;

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  ReadDecimalSeparator();
  setFont(TimesNewRoman(kDefaultFont));
  setWindowTitle(QString::fromUtf8(kWindowCaption));
  CreateControls();
  ConnectHandlers();
  // The client area of the designed 808 x 578 frame.
  resize(800, 544);
  move(-4, -4);
}

void TForm1::CreateControls() {
  auto label = [this](int number) {
    const LabelPlace& place = kLabels[number - 1];
    auto* control = new CaptionLabel(QString::fromStdString(InitialLabelCaption(number)), this);
    control->setObjectName(QStringLiteral("Label%1").arg(number));
    if (place.font != kDefaultFont) control->setFont(TimesNewRoman(place.font));
    control->move(place.left, place.top);
    labels_[number - 1] = control;
    return control;
  };
  auto edit = [this](int number) {
    const Place& place = kEdits[number - 1];
    auto* control = new QLineEdit(this);
    control->setObjectName(QStringLiteral("Edit%1").arg(number));
    control->setAccessibleName(QString::fromUtf8(kEditNames[number - 1]));
    control->setGeometry(place.left, place.top, place.width, place.height);
    if (number > kCoefficients) {
      // Still focusable, so that a root can be selected and copied.
      control->setReadOnly(true);
    } else {
      // Typed text must arrive as key events, where the key filter sees it.
      control->setAttribute(Qt::WA_InputMethodEnabled, false);
      control->installEventFilter(this);
    }
    edits_[number - 1] = control;
    return control;
  };
  auto button = [this](int number) {
    const Place& place = kButtons[number - 1];
    const QString caption = QString::fromUtf8(kButtonCaptions[number - 1]);
    auto* control = new QPushButton(caption, this);
    control->setObjectName(QStringLiteral("Button%1").arg(number));
    control->setAccessibleName(caption);
    control->setAutoDefault(false);
    control->setGeometry(place.left, place.top, place.width, place.height);
    buttons_[number - 1] = control;
    return control;
  };

  // Created in the order of declaration, which is also the stacking order.
  Label1 = label(1);
  Edit1 = edit(1);
  Edit2 = edit(2);
  Edit3 = edit(3);
  Edit4 = edit(4);
  Edit5 = edit(5);
  Edit6 = edit(6);
  Edit7 = edit(7);
  Edit8 = edit(8);
  Edit9 = edit(9);
  Edit10 = edit(10);
  Edit11 = edit(11);
  Edit12 = edit(12);
  Edit13 = edit(13);
  Label2 = label(2);
  Label3 = label(3);
  Label4 = label(4);
  Label5 = label(5);
  Label6 = label(6);
  Label7 = label(7);
  Label8 = label(8);
  Label9 = label(9);
  Label10 = label(10);
  Label11 = label(11);
  Label12 = label(12);
  Label13 = label(13);
  Label14 = label(14);
  Label15 = label(15);
  Label16 = label(16);
  Button1 = button(1);
  Label17 = label(17);
  Button2 = button(2);
  Button3 = button(3);
  Button4 = button(4);
  Button5 = button(5);
  Button1->setFont(TimesNewRoman(kLargeFont));

  // Tab order: Edit1 to Edit13, then Button1 to Button5.
  QWidget* previous = Edit1;
  for (int n = 2; n <= kLastRoot; ++n) {
    setTabOrder(previous, Edit(n));
    previous = Edit(n);
  }
  for (int n = 1; n <= 5; ++n) {
    setTabOrder(previous, Button(n));
    previous = Button(n);
  }
}

template <typename Handler>
void TForm1::Run(Handler handler) {
  RunHandler(this, handler);
}

void TForm1::ConnectHandlers() {
  for (int n = 1; n <= kCoefficients; ++n) {
    const PlainHandler handler = kPlainHandlers[n - 1];
    connect(Edit(n), &QLineEdit::textChanged, this, [this, handler] {
      Run([this, handler] { (this->*handler)(); });
    });
  }
  for (int n = 1; n <= 5; ++n) {
    const PlainHandler handler = kClickHandlers[n - 1];
    connect(Button(n), &QPushButton::clicked, this, [this, handler] {
      Run([this, handler] { (this->*handler)(); });
    });
  }
}

bool TForm1::event(QEvent* event) {
  const bool result = QWidget::event(event);
  // Only the first activation: running it again on the return from a
  // message box would put "1" back into A over what the user typed.
  if (event->type() == QEvent::WindowActivate && !activated_) {
    activated_ = true;
    Run([this] { FormActivate(); });
  }
  return result;
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadDecimalSeparator();
  QWidget::changeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    for (int n = 1; n <= kCoefficients; ++n) {
      if (watched == Edit(n)) return FilterKeyPress(n, *static_cast<QKeyEvent*>(event));
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Gives each typed character to the box's key handler. Returns true when the
// box must not see the key event: the character was discarded or replaced
// (a replacement goes in as if typed, over the selection).
bool TForm1::FilterKeyPress(int edit, const QKeyEvent& event) {
  const QString typed = TypedText(event);
  if (typed.isEmpty()) return false;
  const KeyHandler handler = kKeyHandlers[edit - 1];
  QLineEdit* box = Edit(edit);
  if (typed.size() == 1) {
    QString key = typed;
    Run([&] { (this->*handler)(key); });
    // The box has no use for Enter; dropping it here spares its
    // returnPressed handling.
    if (key == QString(QChar(kEnter))) return true;
    if (key == typed) return false;
    if (!key.isEmpty()) box->insert(key);
    return true;
  }
  // Text of several characters (a composed sequence) goes in one at a time,
  // each judged against the text the ones before it left.
  for (const QChar ch : typed) {
    QString key(ch);
    Run([&] { (this->*handler)(key); });
    if (!key.isEmpty() && key.at(0).isPrint()) box->insert(key);
  }
  return true;
}

// Window.

std::string TForm1::EditText(int edit) const { return Edit(edit)->text().toStdString(); }

void TForm1::SetEditText(int edit, const std::string& text) {
  const QString value = QString::fromStdString(text);
  // An equal text changes nothing and fires no change handler.
  if (Edit(edit)->text() != value) Edit(edit)->setText(value);
}

std::string TForm1::LabelCaption(int label) const {
  return Label(label)->Caption().toStdString();
}

void TForm1::SetLabelCaption(int label, const std::string& caption) {
  Label(label)->SetCaption(QString::fromStdString(caption));
}

void TForm1::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, ApplicationTitleText(), QString::fromStdString(text),
                  QMessageBox::Ok, this);
  box.exec();
}

void TForm1::FocusEdit(int edit) {
  // Like a box entered with Tab, the box given the focus has its text
  // selected, so that typing replaces it.
  Edit(edit)->setFocus(Qt::OtherFocusReason);
  Edit(edit)->selectAll();
}

void TForm1::SetLabelVisible(int label, bool visible) { Label(label)->setVisible(visible); }

// Event handlers.

void TForm1::Button1Click() { SolveEquation(*this); }

void TForm1::Button2Click() { SetLabelVisible(control::kReport, true); }

void TForm1::Button3Click() {
  for (int n = 1; n <= kCoefficients; ++n) SetEditText(n, "");
  FocusEdit(1);
}

void TForm1::Button4Click() {
  SetEditText(1, "0");
  for (int n = 2; n <= kCoefficients; ++n) SetEditText(n, "");
  FocusEdit(2);
}

void TForm1::Button5Click() {
  SetEditText(1, "0");
  SetEditText(2, "0");
  for (int n = 3; n <= kCoefficients; ++n) SetEditText(n, "");
  FocusEdit(3);
}

void TForm1::FormActivate() {
  SetEditText(1, "1");
  FocusEdit(2);
}

void TForm1::Edit1Change() { ClearResults(); }
void TForm1::Edit2Change() { ClearResults(); }
void TForm1::Edit3Change() { ClearResults(); }
void TForm1::Edit4Change() { ClearResults(); }
void TForm1::Edit5Change() { ClearResults(); }

void TForm1::ClearResults() {
  for (int n = kFirstRoot; n <= kLastRoot; ++n) SetEditText(n, "");
  SetLabelCaption(control::kReport, "");
  SetLabelVisible(control::kReport, false);
}

void TForm1::Edit1KeyPress(QString& key) { CoefficientKeyPress(1, key); }
void TForm1::Edit2KeyPress(QString& key) { CoefficientKeyPress(2, key); }
void TForm1::Edit3KeyPress(QString& key) { CoefficientKeyPress(3, key); }
void TForm1::Edit4KeyPress(QString& key) { CoefficientKeyPress(4, key); }
void TForm1::Edit5KeyPress(QString& key) { CoefficientKeyPress(5, key); }

void TForm1::CoefficientKeyPress(int edit, QString& key) {
  if (key == QString(QChar(kEnter))) {
    if (edit < kCoefficients) {
      FocusEdit(edit + 1);
    } else {
      SolveEquation(*this);
    }
  }
  key = FilterKey(key.at(0), Edit(edit)->text(), DecimalSeparatorText());
}
