#include "tform1.h"

#include <exception>
#include <limits>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>

#include "box_mark.h"
#include "box_warning.h"
#include "captions.h"
#include "decimal_separator.h"
#include "digits_dialog.h"
#include "error_handler.h"
#include "exact_view.h"
#include "exact_text.h"
#include "format_root.h"
#include "forms/forms.h"
#include "fp.h"
#include "help_dialog.h"
#include "key_filter.h"
#include "message_box.h"
#include "number_text.h"
#include "exact_start.h"
#include "result_layout.h"
#include "show.h"
#include "solve_texts.h"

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
// What a screen reader says for each coefficient box; a root box is named
// by its block's heading and its own label (RenameRootBoxes).
const char* const kEditNames[5] = {"A", "B", "C", "D", "E"};

constexpr int kCoefficients = 5;
constexpr int kFirstRoot = 6;
constexpr int kLastRoot = 13;
constexpr int kButtonCount = 5;

// The window is drawn for a frame of 808 x 578 pixels: borders of 4 pixels
// left, right and bottom and 30 at the top with the title bar, around an
// 800 x 544 client area that holds the controls. Qt places a window by its
// frame, and the frame goes to (-4, -4): its left border just off the
// screen, so that the client area starts at the screen's left edge, the
// title bar still in view; the client area then ends 544 + 30 - 4 pixels
// down the screen.
constexpr int kDesignedWidth = 800;
constexpr int kDesignedHeight = 544;
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 34;
constexpr int kFrameTop = 30;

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

const char kCopyExactRoot[] = "Копировать точный корень";
const char kCopyManyDigits[] = "Копировать точный корень (1000 цифр)";
const char kCopyChosenDigits[] = "Копировать точный корень с N цифрами…";
const char kCopyWholeResult[] = "Копировать весь результат";
const char kShowExactRoots[] = "Показать точные корни…";
const char kShowHelp[] = "Справка";
// As the boxes' tooltips give 15 digits, a copied exact root has the 17 that
// tell every double apart.
constexpr int kCopiedDigits = 17;
// The longer copy: digits on demand, each certified.
constexpr int kManyDigits = 1000;

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  ReadDecimalSeparator();
  setFont(TimesNewRoman(kDefaultFont));
  setWindowTitle(QString::fromUtf8(command::kWindowCaption));
  CreateControls();
  ConnectHandlers();
  FitToScreen();
}

void TForm1::CreateControls() {
  auto label = [this](int number) {
    const LabelPlace& place = kLabels[number - 1];
    auto* control =
        new CaptionLabel(QString::fromStdString(command::InitialLabelCaption(number)), this);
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
    if (number <= kCoefficients) control->setAccessibleName(QString::fromUtf8(kEditNames[number - 1]));
    control->setGeometry(place.left, place.top, place.width, place.height);
    if (number > kCoefficients) {
      // Still focusable, so that a root can be selected and copied.
      control->setReadOnly(true);
    } else {
      // Typed text must arrive as key events, where the key filter sees it.
      control->setAttribute(Qt::WA_InputMethodEnabled, false);
      // As long as the console front end takes: a pasted number is never
      // cut short without a word, the conversion sees all of it.
      control->setMaxLength(std::numeric_limits<int>::max());
    }
    // Key filter, paste, drop and context menu.
    control->installEventFilter(this);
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
    // Enter clicks the focused button (TForm1::eventFilter).
    control->installEventFilter(this);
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

  // Each "A = " to "x4 = " label labels the box beside it.
  for (int n = 1; n <= kCoefficients; ++n) Label(n + 1)->setBuddy(Edit(n));
  for (const command::ResultBlock& block : command::kBlocks) {
    for (int i = 0; i < command::kRootsPerBlock; ++i) {
      Label(block.first_label + i)->setBuddy(Edit(block.first_edit + i));
    }
  }
  // The residual report can be selected and copied; it takes the focus
  // after the buttons, while it is shown.
  Label17->SetSelectable(true);
  // Its context menu (TForm1::eventFilter).
  Label17->installEventFilter(this);

  // Ctrl+Shift+C: neither the key filter (which discards Ctrl with a letter
  // in the coefficient boxes) nor a line edit takes it, so it reaches the
  // window wherever the focus is.
  copy_result_ = new QAction(QString::fromUtf8(kCopyWholeResult), this);
  copy_result_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  copy_result_->setShortcutContext(Qt::WindowShortcut);
  copy_result_->setEnabled(false);
  connect(copy_result_, &QAction::triggered, this, [this] { Run([this] { CopyWholeResult(); }); });
  addAction(copy_result_);

  // F2 and F1 carry no text, so the key filter lets them through to the
  // window from every control, as it does Ctrl+Shift+C.
  show_exact_ = new QAction(QString::fromUtf8(kShowExactRoots), this);
  show_exact_->setShortcut(QKeySequence(Qt::Key_F2));
  show_exact_->setShortcutContext(Qt::WindowShortcut);
  connect(show_exact_, &QAction::triggered, this, [this] { Run([this] { ShowExactView(); }); });
  addAction(show_exact_);
  show_help_ = new QAction(QString::fromUtf8(kShowHelp), this);
  show_help_->setShortcut(QKeySequence(Qt::Key_F1));
  show_help_->setShortcutContext(Qt::WindowShortcut);
  connect(show_help_, &QAction::triggered, this, [this] { Run([this] { ShowHelp(); }); });
  addAction(show_help_);

  // Tab order: Edit1 to Edit13, then Button1 to Button5, then the report.
  QWidget* previous = Edit1;
  for (int n = 2; n <= kLastRoot; ++n) {
    setTabOrder(previous, Edit(n));
    previous = Edit(n);
  }
  for (int n = 1; n <= kButtonCount; ++n) {
    setTabOrder(previous, Button(n));
    previous = Button(n);
  }
  setTabOrder(previous, Label17);

  for (const command::ResultBlock& block : command::kBlocks) {
    for (int label = block.heading; label < block.first_label + command::kRootsPerBlock; ++label) {
      connect(Label(label), &CaptionLabel::CaptionChanged, this, &TForm1::RenameRootBoxes);
    }
  }
  RenameRootBoxes();
}

void TForm1::RenameRootBoxes() {
  // "Способом Декарта-Эйлера, x3": the heading without a closing colon,
  // the root's label without its " = ". A box whose label is empty is
  // still named after its place, x1 to x4.
  auto trimmed = [](QString text, QChar mark) {
    text = text.trimmed();
    if (text.endsWith(mark)) text.chop(1);
    return text.trimmed();
  };
  for (const command::ResultBlock& block : command::kBlocks) {
    const QString heading = trimmed(Label(block.heading)->Caption(), QLatin1Char(':'));
    for (int i = 0; i < command::kRootsPerBlock; ++i) {
      QString root = trimmed(Label(block.first_label + i)->Caption(), QLatin1Char('='));
      if (root.isEmpty()) root = QStringLiteral("x%1").arg(i + 1);
      const QString name = heading.isEmpty() ? root : heading + QStringLiteral(", ") + root;
      QLineEdit* box = Edit(block.first_edit + i);
      if (box->accessibleName() != name) box->setAccessibleName(name);
    }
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
  for (int n = 1; n <= kButtonCount; ++n) {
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
    PlaceOnScreen();
    Run([this] { FormActivate(); });
  }
  return result;
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadDecimalSeparator();
  QWidget::changeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  int edit = 0;
  for (int n = 1; n <= kLastRoot; ++n) {
    if (watched == Edit(n)) edit = n;
  }
  int button = 0;
  for (int n = 1; n <= kButtonCount; ++n) {
    if (watched == Button(n)) button = n;
  }
  const bool coefficient = edit >= 1 && edit <= kCoefficients;

  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto& key = *static_cast<QKeyEvent*>(event);
      // Ctrl+C in a root box with nothing selected copies the whole box,
      // as the box's menu entry does.
      if (edit > kCoefficients && key.matches(QKeySequence::Copy) &&
          !Edit(edit)->hasSelectedText() && !Edit(edit)->text().isEmpty()) {
        QApplication::clipboard()->setText(Edit(edit)->text());
        return true;
      }
      if (coefficient) {
        if (FilterKeyPress(edit, key)) return true;
        // Shift+Insert and the like: the paste keys the filter lets through.
        if (key.matches(QKeySequence::Paste)) {
          Paste(edit, QClipboard::Clipboard);
          return true;
        }
      }
      // Qt's push buttons take Enter only as a dialog's default button;
      // here Enter presses the focused button, as Space does.
      if (button != 0 && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
          (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        Button(button)->click();
        return true;
      }
      break;
    }
    case QEvent::ContextMenu:
      if (watched == Label17 && Label17->Selectable()) {
        QMenu* menu = CreateReportMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      }
      if (edit != 0) {
        QMenu* menu = coefficient ? CreateCoefficientMenu(edit) : CreateRootMenu(edit);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      }
      break;
    case QEvent::MouseButtonRelease:
      // The middle button pastes the selection where the system has one.
      if (coefficient && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
          QApplication::clipboard()->supportsSelection()) {
        Edit(edit)->deselect();
        Paste(edit, QClipboard::Selection);
        return true;
      }
      break;
    case QEvent::Drop:
      if (coefficient && !dropping_) return DropFirstLine(edit, *static_cast<QDropEvent*>(event));
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::Paste(int edit, QClipboard::Mode mode) {
  const QString line = PastedText(QApplication::clipboard()->text(mode));
  // A paste that keeps nothing leaves the box alone rather than deleting
  // its selection.
  if (!line.isEmpty()) Edit(edit)->insert(line);
}

// Dropped text is pasted text: the box gets its first line, through its own
// drop handling (the caret where the text was let go, a move within the box).
bool TForm1::DropFirstLine(int edit, QDropEvent& event) {
  const QMimeData* data = event.mimeData();
  if (data == nullptr || !data->hasText()) return false;
  const QString line = PastedText(data->text());
  if (line == data->text()) return false;
  if (line.isEmpty()) {
    event.ignore();
    return true;
  }
  QMimeData first;
  first.setText(line);
  QDropEvent copy(event.position(), event.possibleActions(), &first, event.buttons(),
                  event.modifiers(), event.type());
  copy.setDropAction(event.dropAction());
  dropping_ = true;
  QCoreApplication::sendEvent(Edit(edit), &copy);
  dropping_ = false;
  event.setDropAction(copy.dropAction());
  event.setAccepted(copy.isAccepted());
  return true;
}

namespace {

// The coefficient box menu's entries that have a keyboard shortcut, by
// their text in QLineEdit's menu.
struct MenuShortcut {
  const char* text;
  QKeySequence::StandardKey key;
};
constexpr MenuShortcut kMenuShortcuts[] = {
    {"&Undo", QKeySequence::Undo},   {"&Redo", QKeySequence::Redo},
    {"Cu&t", QKeySequence::Cut},     {"&Copy", QKeySequence::Copy},
    {"&Paste", QKeySequence::Paste}, {"Select All", QKeySequence::SelectAll},
};

}  // namespace

// Whether a key combination reaches the box's own editing: the key filter
// discards Ctrl with a letter (Ctrl+V, Ctrl+Z), so a menu that offered it
// would promise what the box then refuses.
bool TForm1::ReachesEditing(int edit, const QKeyCombination& combination) const {
  const QKeyEvent key(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
  const QString typed = TypedText(key);
  if (typed.isEmpty()) return true;
  return !FilterKey(typed.at(0), Edit(edit)->text(), DecimalSeparatorText()).isEmpty();
}

QMenu* TForm1::CreateCoefficientMenu(int edit) {
  QLineEdit* box = Edit(edit);
  QMenu* menu = box->createStandardContextMenu();
  for (QAction* action : menu->actions()) {
    const QString text = action->text().section(QLatin1Char('\t'), 0, 0);
    for (const MenuShortcut& entry : kMenuShortcuts) {
      if (text != QLineEdit::tr(entry.text)) continue;
      // Show the shortcut of the entry that works in the box, or none: of
      // several, the one with the fewest modifiers, and no F13 and above,
      // which few keyboards have.
      QString shown;
      int fewest = std::numeric_limits<int>::max();
      for (const QKeySequence& sequence : QKeySequence::keyBindings(entry.key)) {
        if (sequence.count() != 1 || !ReachesEditing(edit, sequence[0])) continue;
        const QKeyCombination keys = sequence[0];
        if (keys.key() >= Qt::Key_F13 && keys.key() <= Qt::Key_F35) continue;
        const int modifiers = qPopulationCount(uint(keys.keyboardModifiers()));
        if (modifiers < fewest) {
          fewest = modifiers;
          shown = QLatin1Char('\t') + sequence.toString(QKeySequence::NativeText);
        }
      }
      action->setText(text + shown);
      if (entry.key == QKeySequence::Paste) {
        // A paste from the menu keeps the first line, as every paste does.
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this,
                [this, edit] { Run([this, edit] { Paste(edit, QClipboard::Clipboard); }); });
      }
    }
  }
  return menu;
}

QMenu* TForm1::CreateRootMenu(int edit) {
  // The box's own menu (Copy and Select All: a read-only box offers no
  // more), then the root's exact value and the whole result.
  QLineEdit* box = Edit(edit);
  QMenu* menu = box->createStandardContextMenu();
  // With nothing selected, Copy takes the whole box: a root is copied as
  // one piece without selecting it first.
  if (!box->hasSelectedText() && !box->text().isEmpty()) {
    for (QAction* action : menu->actions()) {
      if (action->text().section(QLatin1Char('\t'), 0, 0) != QLineEdit::tr("&Copy")) continue;
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
      action->setEnabled(true);
      connect(action, &QAction::triggered, this,
              [box] { QApplication::clipboard()->setText(box->text()); });
    }
  }
  menu->addSeparator();
  QAction* exact = menu->addAction(QString::fromUtf8(kCopyExactRoot), this,
                                   [this, edit] { Run([this, edit] { CopyExactRoot(edit); }); });
  exact->setEnabled(!ExactRootText(edit).empty());
  QAction* many = menu->addAction(QString::fromUtf8(kCopyManyDigits), this, [this, edit] {
    Run([this, edit] {
      const std::string text = ExactRootText(edit, kManyDigits);
      if (!text.empty()) QApplication::clipboard()->setText(QString::fromStdString(text));
    });
  });
  many->setEnabled(exact->isEnabled());
  QAction* chosen = menu->addAction(QString::fromUtf8(kCopyChosenDigits), this, [this, edit] {
    Run([this, edit] {
      const int digits = AskDigits(this);
      if (digits <= 0) return;
      const std::string text = ExactRootText(edit, digits);
      if (!text.empty()) QApplication::clipboard()->setText(QString::fromStdString(text));
    });
  });
  chosen->setEnabled(exact->isEnabled());
  menu->addAction(copy_result_);
  menu->addAction(show_exact_);
  return menu;
}

QMenu* TForm1::CreateReportMenu() {
  QMenu* menu = Label17->CreateContextMenu();
  menu->addSeparator();
  menu->addAction(copy_result_);
  menu->addAction(show_exact_);
  return menu;
}

// The exact root nearest to what root box `edit` shows, with 17 digits;
// empty when the box shows no root or there are no exact roots.
std::string TForm1::ExactRootText(int edit, int digits) const {
  const solvers::Root* root = ShownRoot(edit);
  if (!exact_ || root == nullptr) return std::string();
  const solvers::FloatHold hold;
  const exact::Nearest nearest = exact::NearestRoot(*exact_, root->Re, root->Im);
  if (nearest.index < 0) return std::string();
  const std::size_t i = static_cast<std::size_t>(nearest.index);
  if (digits > 0) {
    const std::vector<exact::RoundedRoot> rounded = exact::RoundRoots(*exact_, digits);
    if (i >= rounded.size()) return std::string();
    return RoundedRootText(rounded[i]);
  }
  bool certified = false;
  return command::FormatExactRoot(*exact_, i, kCopiedDigits, certified);
}

void TForm1::CopyExactRoot(int edit) {
  const std::string text = ExactRootText(edit);
  if (!text.empty()) QApplication::clipboard()->setText(QString::fromStdString(text));
}

void TForm1::CopyWholeResult() {
  if (!copy_result_->isEnabled()) return;
  std::array<std::string, kCoefficients> texts;
  for (int n = 1; n <= kCoefficients; ++n) texts[n - 1] = EditText(n);
  QApplication::clipboard()->setText(
      QString::fromStdString(command::CopiedResultText(texts, LastSolution(), ExactResult())));
}

void TForm1::FitToScreen() {
  // The 800 x 544 client area with its frame at (-4, -4), unless the
  // screen's free area cannot show the client area with the title bar above
  // it: then the window opens at that area's top left, no larger than the
  // area, and may be made no smaller than what is left of it.
  const QSize controls(childrenRect().right() + 1, childrenRect().bottom() + 1);
  setMinimumSize(controls);
  resize(kDesignedWidth, kDesignedHeight);
  move(-4, -4);
  const QScreen* shown_on = screen();
  if (shown_on == nullptr) return;
  const QRect area = shown_on->availableGeometry();
  if (area.width() >= kDesignedWidth && area.height() >= kDesignedHeight + kFrameTop - 4) return;
  const QSize room(qMax(1, area.width() - kFrameWidth), qMax(1, area.height() - kFrameHeight));
  setMinimumSize(controls.boundedTo(room));
  resize(QSize(kDesignedWidth, kDesignedHeight).boundedTo(room));
  move(area.topLeft());
}

// The designed place puts the frame 4 pixels above the screen's top: the
// thickness of the border the design had in mind, the title bar below it in
// view. A window manager's real border may be thinner, or the scale larger
// (at 1.5 the 4 pixels are 6 on the screen), and then the title bar itself
// would start above the screen, out of reach of the mouse. Once the window
// manager has framed the window, no more than its border may lie above the
// screen. Without a frame (no window manager) the designed place stays.
void TForm1::PlaceOnScreen() {
  const QScreen* shown_on = screen();
  if (shown_on == nullptr) return;
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  const int border = qMax(0, client.left() - frame.left());
  // No title bar above the client area: nothing to bring into view.
  if (client.top() - frame.top() <= border) return;
  const int highest = shown_on->availableGeometry().top() - qMin(border, 4);
  if (frame.top() < highest) move(frame.left(), highest);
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
  ExecMessageBox(box);
}

void TForm1::FocusEdit(int edit) {
  // Like a box entered with Tab, the box given the focus has its text
  // selected, so that typing replaces it.
  Edit(edit)->setFocus(Qt::OtherFocusReason);
  Edit(edit)->selectAll();
}

void TForm1::SetLabelVisible(int label, bool visible) { Label(label)->setVisible(visible); }

// The root that root box `edit` shows, as the method gave it; null for a
// box the last solve left empty.
const solvers::Root* TForm1::ShownRoot(int edit) const {
  if (!solution_) return nullptr;
  for (int b = 0; b < solution_->block_count; ++b) {
    const int row = edit - command::kBlocks[b].first_edit;
    if (row >= 0 && row < solution_->blocks[b].count) return &solution_->blocks[b].roots[row];
  }
  return nullptr;
}

// The solve command, and then the exact-roots view refreshed with what it
// left, also when a method ended in the error box (the guard runs as the
// error leaves, before the box opens).
void TForm1::Solve() {
  struct Refresh {
    TForm1* form;
    ~Refresh() {
      // Run while an error may be leaving: nothing may escape from here.
      try {
        form->RefreshExactView();
      } catch (...) {
      }
    }
  } refresh{this};
  ForgetResult();
  command::Texts texts;
  for (int n = 1; n <= kCoefficients; ++n) texts[n - 1] = EditText(n);
  solution_ = command::Solve(texts);
  if (solution_->kind) {
    // Its budget keeps the window from freezing.
    try {
      exact_ = command::ExactRoots(*solution_);
    } catch (const std::exception&) {
      // Out of memory: the solve shows what it always showed.
      exact_.reset();
    }
    // From here on there is a result to copy, even if a method failed.
    copy_result_->setEnabled(true);
  }
  ShowExactTooltips();
  // Last, as it raises the error that ended the solve.
  command::Show(*solution_, *this);
}

void TForm1::ShowExactTooltips() {
  if (!solution_ || !exact_) return;
  const solvers::FloatHold hold;
  for (int b = 0; b < solution_->block_count; ++b) {
    const command::Block& block = solution_->blocks[b];
    const int first = command::kBlocks[b].first_edit;
    // A box is judged among the block's others: a multiple root shown as
    // several simple ones, or more roots near one exact root than it has.
    const std::vector<BoxCheck> checks = CheckBlock(*exact_, block.roots.data(), block.count);
    for (int i = 0; i < block.count; ++i) {
      std::string warning = WarningText(*exact_, checks[static_cast<std::size_t>(i)]);
      std::string tip =
          warning + command::ExactTooltip(*exact_, block.roots[i].Re, block.roots[i].Im);
      // Without roots to compare with, the box says why.
      if (exact_->too_large) tip = "Точное решение невозможно: коэффициенты слишком длинные.";
      if (exact_->status == exact::Status::kUncertified && exact_->roots.empty() &&
          !exact_->too_large) {
        tip = "Точные корни не найдены за отведённый объём работы.";
      }
      QLineEdit* box = Edit(first + i);
      box->setToolTip(QString::fromStdString(tip));
      BoxMark::Set(box, !warning.empty());
      // A screen reader says it too, after the box's name.
      if (!warning.empty()) warning.pop_back();
      box->setAccessibleDescription(QString::fromStdString(warning));
    }
  }
}

void TForm1::ForgetResult() {
  solution_.reset();
  exact_.reset();
  for (int n = kFirstRoot; n <= kLastRoot; ++n) {
    Edit(n)->setToolTip(QString());
    Edit(n)->setAccessibleDescription(QString());
    BoxMark::Set(Edit(n), false);
  }
  copy_result_->setEnabled(false);
}

ExactViewInput TForm1::ExactViewData() const {
  ExactViewInput input;
  input.exact = exact_;
  input.separator = solution_ ? solution_->separator : command::DecimalSeparator();
  if (!solution_) return input;
  for (int b = 0; b < solution_->block_count; ++b) {
    const command::Block& block = solution_->blocks[b];
    ExactViewBlock shown;
    shown.heading = block.heading;
    shown.roots.assign(block.roots.begin(), block.roots.begin() + block.count);
    input.blocks.push_back(std::move(shown));
  }
  return input;
}

void TForm1::RefreshExactView() {
  if (exact_view_ != nullptr) exact_view_->SetInput(ExactViewData());
}

void TForm1::ShowExactView() {
  if (exact_view_ == nullptr) {
    exact_view_ = new ExactView(this);
    // A window of its own that stays with the main window.
    exact_view_->setWindowFlag(Qt::Window);
  }
  RefreshExactView();
  exact_view_->show();
  exact_view_->raise();
  exact_view_->activateWindow();
}

void TForm1::ShowHelp() {
  if (help_ == nullptr) help_ = new HelpDialog(this);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void TForm1::Button1Click() { Solve(); }

void TForm1::Button2Click() { SetLabelVisible(command::control::kReport, true); }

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
  ForgetResult();
  // The coefficients are there to copy, without a result.
  copy_result_->setEnabled(true);
  for (int n = kFirstRoot; n <= kLastRoot; ++n) SetEditText(n, "");
  SetLabelCaption(command::control::kReport, "");
  SetLabelVisible(command::control::kReport, false);
  RefreshExactView();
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
      Solve();
    }
  }
  key = FilterKey(key.at(0), Edit(edit)->text(), DecimalSeparatorText());
}
