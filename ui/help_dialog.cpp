/*
 * Builds a tabbed window from two HTML texts produced by free functions. The constructor calls
 * HelpHtml() and AboutHtml() once each and hands the results to two text browsers, so a page keeps
 * the text it had when the dialog was created. The help text is fixed; the other is a template
 * filled at run time with the program's version and the strings from InstalledLibraryVersions().
 */
#include "help_dialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "help_versions.h"
#include "version.h"

// Every widget made here has a parent, so Qt deletes them along with the dialog and the destructor
// needs no code for them.
HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("HelpDialog"));
  setWindowTitle(QString::fromUtf8("Справка"));
  // This holds when the dialog is opened with show(); exec() would block the other windows all the
  // same.
  setModal(false);
  // Makes one read-only page. The object name goes through fromLatin1, so it has to stay plain
  // Latin text, unlike the Cyrillic titles, which need fromUtf8.
  auto browser = [this](const char* name, const QString& html) {
    auto* text = new QTextBrowser(this);
    text->setObjectName(QString::fromLatin1(name));
    // A web link clicked in the text goes to the desktop's browser; without this the widget would
    // try to load it in place of the page.
    text->setOpenExternalLinks(true);
    text->setHtml(html);
    return text;
  };
  help_ = browser("helpText", HelpHtml());
  about_ = browser("aboutText", AboutHtml());
  tabs_ = new QTabWidget(this);
  // The first tab added becomes the current one, so this order decides which page is seen on
  // opening. addTab also makes the tab widget the parent of the page.
  tabs_->addTab(help_, QString::fromUtf8("Справка"));
  tabs_->addTab(about_, QString::fromUtf8("О программе"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Close has the reject role, so the box emits rejected() and not accepted(). Connecting it to
  // reject() makes the button end the dialog the same way as Esc does.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons);
  resize(640, 560);
}

// The compiler joins the adjacent literals with nothing between them, so a sentence that runs on
// to the next piece needs its own blank at the end, as after "на два ". The figures and keys are
// plain text, tied to nothing in the code: when the 15 digits, the 1E-9 limit, a shortcut or a
// mark's shape changes elsewhere, this text has to be changed by hand.
QString HelpHtml() {
  return QString::fromUtf8(
      "<h2>Решение уравнения A*x^4+B*x^3+C*x^2+D*x+E = 0</h2>"
      "<p>Введите пять коэффициентов и нажмите «Вычислить» (или Enter в поле E). "
      "Программа находит степень уравнения по старшим нулевым коэффициентам и решает его "
      "как уравнение четвёртой, третьей, второй или первой степени.</p>"
      "<h3>Два способа</h3>"
      "<p>Уравнение четвёртой степени решается в радикалах дважды: <b>разложением на два "
      "квадратных уравнения</b> и <b>способом Декарта–Эйлера</b>; корни каждого способа "
      "показаны в своём блоке. Вычисления идут в расширенной точности, результат — с 15 "
      "значащими цифрами. Кнопка «Проверка» показывает погрешности: значение многочлена в "
      "каждом найденном корне.</p>"
      "<h3>Точные корни</h3>"
      "<p>Кроме того, уравнение решается точно — так, как оно набрано: «0,1» — это ровно "
      "1/10. Корни находятся в доказанных интервалах (библиотека Arb), кратность корня "
      "определяется точно, а цифры корня показываются только тогда, когда доказано, что "
      "они верны. Корень, который не удалось доказать за отведённый объём работы, "
      "помечен «не доказано». Точные корни видны во всплывающей подсказке поля корня и в "
      "окне «Точные корни» (F2): таблица корней, сравнение корней каждого способа с "
      "ближайшим точным корнем и рисунок комплексной плоскости с линейной шкалой или "
      "логарифмической шкалой модуля.</p>"
      "<h3>Метки</h3>"
      "<p>Красный треугольник с «!» в поле корня означает, что значение неверно: оно "
      "отличается от ближайшего точного корня больше, чем объясняют 15 показанных цифр "
      "(относительная погрешность больше 1E-9), или способ показал простыми корнями "
      "кратный корень, или дал корень, которого у уравнения нет. Подсказка поля начинается "
      "с объяснения.</p>"
      "<p>На рисунке: кружок — точный корень (рядом в скобках его кратность), крестик — "
      "корень первого блока, квадратик — корень второго блока. Наведите указатель на "
      "метку, чтобы увидеть её значение.</p>"
      "<h3>Клавиши</h3>"
      "<table cellpadding='3'>"
      "<tr><td><b>Enter</b></td><td>в полях A–D: к следующему полю; в поле E: вычислить; "
      "на кнопке: нажать её</td></tr>"
      "<tr><td><b>Tab, Shift+Tab</b></td><td>к следующему, предыдущему элементу</td></tr>"
      "<tr><td><b>Shift+Insert</b></td><td>вставить в поле коэффициента (первую строку)</td></tr>"
      "<tr><td><b>Ctrl+C, Ctrl+Insert</b></td><td>копировать выделенное</td></tr>"
      "<tr><td><b>Ctrl+A</b></td><td>выделить всё в отчёте о погрешностях</td></tr>"
      "<tr><td><b>Ctrl+Shift+C</b></td><td>копировать весь результат</td></tr>"
      "<tr><td><b>F2</b></td><td>окно «Точные корни»</td></tr>"
      "<tr><td><b>F1</b></td><td>эта справка</td></tr>"
      "<tr><td><b>Esc</b></td><td>закрыть окно «Точные корни» или справку</td></tr>"
      "</table>"
      "<p>В контекстном меню полей корней и отчёта: «Копировать точный корень», "
      "«Копировать весь результат», «Показать точные корни…».</p>");
}

// The text is a template: %1 is the program's version, %2 to %6 are the libraries in the order of
// the table rows. A new row needs the next number here and an argument in the same place below.
QString AboutHtml() {
  const LibraryVersions versions = InstalledLibraryVersions();
  return QString::fromUtf8(
             "<h2>Quartic %1</h2>"
             "<p>Решение уравнений четвёртой степени с действительными коэффициентами в "
             "радикалах и точно.</p>"
             "<p>Лицензия: MIT (Expat). Программа поставляется «как есть», без каких-либо "
             "гарантий.</p>"
             "<h3>Библиотеки</h3>"
             "<table cellpadding='3'>"
             "<tr><td><b>Qt</b> %2</td><td>GNU LGPL версии 3</td></tr>"
             "<tr><td><b>FLINT</b> %3</td><td>GNU LGPL версии 2.1 или более поздней</td></tr>"
             "<tr><td><b>Arb</b> %4</td><td>GNU LGPL версии 2.1 или более поздней</td></tr>"
             "<tr><td><b>GMP</b> %5</td><td>GNU LGPL версии 3 или GNU GPL версии 2</td></tr>"
             "<tr><td><b>MPFR</b> %6</td><td>GNU LGPL версии 3 или более поздней</td></tr>"
             "</table>")
      .arg(QString::fromLatin1(kVersion), QString::fromLatin1(versions.qt),
           QString::fromLatin1(versions.flint), QString::fromLatin1(versions.arb),
           QString::fromLatin1(versions.gmp), QString::fromLatin1(versions.mpfr));
}
