/*
 * Turns one solve's exact roots, and the methods' roots set against them, into string tables, then
 * writes these tables as tabbed text, CSV or LaTeX. NothingToShow is the gate: each table builder
 * and each writer calls it first, and the result is dereferenced only when it returns an empty
 * string. The writers share one list of titled tables, so they agree on which tables appear and in
 * what order. They differ only in separators, quoting and escaping.
 */
#include "exact_table.h"

#include <cctype>

#include "box_warning.h"
#include "exact_text.h"
#include "format_root.h"
#include "forms/forms.h"
#include "fp.h"
#include "number_text.h"

namespace {

constexpr int kTableDigits = 17;  // what tells every double apart

const char kExactTitle[] = "Точные корни";
const char kComparisonTitle[] = "Корни способов и ближайшие точные корни";

// A root with no nearest exact root gets a dash, as there is nothing to judge it by. Otherwise the
// faults found are joined by "; ", so off and surplus together give "неверно; лишний корень", and
// no fault gives "верно".
std::string Verdict(const BoxCheck& check) {
  if (check.nearest < 0) return "—";
  std::string text;
  auto add = [&text](const char* word) { text += (text.empty() ? "" : "; ") + std::string(word); };
  if (check.off) add("неверно");
  if (check.split_multiple) add("кратный корень показан простыми");
  if (check.surplus) add("лишний корень");
  return text.empty() ? "верно" : text;
}

// A field without a special character is returned as it is. Otherwise it is put in quotes and each
// quote inside is doubled: a"b becomes "a""b". This matters for numbers too, since a decimal comma
// would split the field in two.
std::string CsvField(const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// The first pass decides whether the whole cell is a number, the second escapes it accordingly. So
// 3,5 becomes $3{,}5$, while a comma in a sentence stays plain. One character outside the list
// makes the cell text, and an empty cell counts as text, which avoids an empty pair of dollar
// signs. Bytes of Cyrillic letters pass through unchanged.
std::string LatexCell(const std::string& cell) {
  std::string out;
  bool number = !cell.empty();
  for (char c : cell) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == ',' || c == '.' || c == '-' ||
          c == '+' || c == 'E' || c == ' ' || c == 'i' || c == '*')) {
      number = false;
    }
  }
  for (char c : cell) {
    switch (c) {
      case '&': case '%': case '$': case '#': case '_': case '{': case '}':
        out += '\\';
        out += c;
        break;
      case '\\': out += "\\textbackslash{}"; break;
      case '^': out += "\\^{}"; break;
      case '~': out += "\\~{}"; break;
      case ',': out += number ? "{,}" : ","; break;
      case '*': out += number ? "\\cdot " : "*"; break;
      default: out += c;
    }
  }
  return number ? "$" + out + "$" : out;
}

struct Titled {
  const char* title;
  TableData table;
};

// The comparison is left out when no block has a root, so that no copy ends in a title with an
// empty table under it.
std::vector<Titled> Tables(const ExactViewInput& input) {
  std::vector<Titled> tables;
  tables.push_back({kExactTitle, ExactRootsTable(input)});
  TableData comparison = ComparisonTable(input);
  if (!comparison.rows.empty()) tables.push_back({kComparisonTitle, comparison});
  return tables;
}

}  // namespace

// An empty return guarantees that input.exact is set and holds at least one root; callers rely on
// this before they dereference it. Uncertified results pass as well, because their roots can still
// be shown, marked as not proved.
std::string NothingToShow(const ExactViewInput& input) {
  if (!input.exact) {
    return "Нет результата: введите коэффициенты и нажмите «Вычислить».";
  }
  const exact::Result& result = *input.exact;
  switch (result.status) {
    case exact::Status::kAll: return "Любое число является решением уравнения.";
    case exact::Status::kNone: return "Данное уравнение не имеет решений.";
    case exact::Status::kCertified:
    case exact::Status::kUncertified: break;
  }
  // Tested before the empty root list, so that coefficients which are too long get their own
  // message and not the general one about the work budget.
  if (result.too_large) {
    return "Точное решение невозможно: коэффициенты слишком длинные (больше 4000 цифр "
           "после приведения к целым).";
  }
  if (result.roots.empty()) {
    return "Точное решение не получилось: корни не найдены за отведённый объём работы.";
  }
  return std::string();
}

TableData ExactRootsTable(const ExactViewInput& input) {
  TableData table;
  table.header = {"Корень", "Значение", "Кратность", "Доказан", "Точная форма"};
  if (!NothingToShow(input).empty()) return table;
  const solvers::FloatHold hold;
  const exact::Result& result = *input.exact;
  const std::vector<exact::Form> forms = exact::Forms(result, input.separator);
  // The column index of the exact form in the rows below. It must follow if columns are added or
  // moved, or the LaTeX copy puts the form in the wrong cell.
  table.latex_column = 4;
  for (std::size_t i = 0; i < result.roots.size(); ++i) {
    bool certified = false;
    const std::string value = command::FormatExactRoot(result, i, kTableDigits, certified);
    // A form is shown only for a certified root. The size test also covers a list of forms shorter
    // than the list of roots.
    const bool formed = certified && i < forms.size();
    table.rows.push_back({"x" + std::to_string(i + 1), value,
                          std::to_string(result.roots[i].multiplicity), certified ? "да" : "нет",
                          formed ? exact::FormText(forms[i], exact::forms::Style::kText) : ""});
    // Pushed for each root, even when empty, so that latex[i] stays the entry for rows[i].
    table.latex.push_back(formed ? exact::FormText(forms[i], exact::forms::Style::kLatex) : "");
  }
  return table;
}

TableData ComparisonTable(const ExactViewInput& input) {
  TableData table;
  table.header = {"Способ",   "Корень",      "Значение", "Ближайший точный корень",
                  "Погрешность", "Оценка"};
  if (!NothingToShow(input).empty()) return table;
  const solvers::FloatHold hold;
  const exact::Result& result = *input.exact;
  for (const ExactViewBlock& block : input.blocks) {
    // The checks are read by the same index as the block's roots.
    const std::vector<BoxCheck> checks =
        CheckBlock(result, block.roots.data(), static_cast<int>(block.roots.size()));
    for (std::size_t i = 0; i < block.roots.size(); ++i) {
      const BoxCheck& check = checks[i];
      std::string nearest = "—";
      if (check.nearest >= 0) {
        bool certified = false;
        nearest = command::FormatExactRoot(result, static_cast<std::size_t>(check.nearest),
                                           kTableDigits, certified);
      }
      table.rows.push_back({block.heading, "x" + std::to_string(i + 1),
                            command::FormatRoot(block.roots[i]), nearest,
                            check.nearest >= 0 ? command::ErrorText(check.error) : "—", Verdict(check)});
    }
  }
  return table;
}

std::string TablesText(const ExactViewInput& input) {
  const std::string reason = NothingToShow(input);
  if (!reason.empty()) return std::string(kExactTitle) + "\n" + reason + "\n";
  std::string text;
  for (const Titled& titled : Tables(input)) {
    // Text already written means that this is not the first table, so a blank line goes before its
    // title.
    if (!text.empty()) text += "\n";
    text += std::string(titled.title) + "\n";
    std::vector<std::vector<std::string>> lines{titled.table.header};
    lines.insert(lines.end(), titled.table.rows.begin(), titled.table.rows.end());
    for (const auto& row : lines) {
      for (std::size_t c = 0; c < row.size(); ++c) text += (c ? "\t" : "") + row[c];
      text += "\n";
    }
  }
  return text;
}

std::string TablesCsv(const ExactViewInput& input) {
  const std::string reason = NothingToShow(input);
  if (!reason.empty()) return CsvField(kExactTitle) + "\r\n" + CsvField(reason) + "\r\n";
  std::string csv;
  for (const Titled& titled : Tables(input)) {
    if (!csv.empty()) csv += "\r\n";
    csv += CsvField(titled.title) + "\r\n";
    std::vector<std::vector<std::string>> lines{titled.table.header};
    lines.insert(lines.end(), titled.table.rows.begin(), titled.table.rows.end());
    for (const auto& row : lines) {
      for (std::size_t c = 0; c < row.size(); ++c) csv += (c ? "," : "") + CsvField(row[c]);
      csv += "\r\n";
    }
  }
  return csv;
}

std::string TablesLatex(const ExactViewInput& input) {
  const std::string reason = NothingToShow(input);
  if (!reason.empty()) return LatexCell(reason) + "\n";
  std::string tex;
  for (const Titled& titled : Tables(input)) {
    if (!tex.empty()) tex += "\n";
    const std::size_t columns = titled.table.header.size();
    // The title is a LaTeX comment line, so it needs no escaping. The column specification is one
    // l per header cell, for example llllll for six columns.
    tex += "% " + std::string(titled.title) + "\n\\begin{tabular}{" + std::string(columns, 'l') +
           "}\n\\hline\n";
    const TableData& table = titled.table;
    // Writes one table row. The ready-made LaTeX in math replaces the cell only in latex_column
    // and only when it is not empty; it must not pass through LatexCell, which would escape its
    // backslashes.
    auto row = [&tex, &table](const std::vector<std::string>& cells, const std::string* math) {
      for (std::size_t c = 0; c < cells.size(); ++c) {
        tex += c ? " & " : "";
        tex += math != nullptr && c == table.latex_column && !math->empty()
                   ? "$" + *math + "$"
                   : LatexCell(cells[c]);
      }
      tex += " \\\\\n";
    };
    row(table.header, nullptr);
    tex += "\\hline\n";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      // The comparison table has no latex entries, so its rows get null here. Without that, its
      // default latex_column of 0 would point at the heading column.
      row(table.rows[r], r < table.latex.size() ? &table.latex[r] : nullptr);
    }
    tex += "\\hline\n\\end{tabular}\n";
  }
  return tex;
}
