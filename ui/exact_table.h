#pragma once

// The tables of the exact-roots view as plain strings, and their copies as
// text, CSV and LaTeX. No Qt.

#include <string>
#include <vector>

#include "exact_view_input.h"

struct TableData {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  // Cells given in math mode in the LaTeX copy in place of their text
  // (the exact forms' own LaTeX), by row; an empty entry keeps the text.
  std::size_t latex_column = 0;
  std::vector<std::string> latex;
};

// Why there is nothing to show: no result, every number a root, no root,
// coefficients too long, the budget spent before a root was isolated.
// Empty when there are exact roots to show.
std::string NothingToShow(const ExactViewInput& input);

// The distinct exact roots: number, value (17 digits), multiplicity, proved
// or not, and the exact form (Unicode, the user's separator; a factor's
// description where no short form is proved; empty for roots not
// certified).
TableData ExactRootsTable(const ExactViewInput& input);

// Each shown root of each block beside its nearest exact root (17 digits),
// its relative error and a word on whether to trust it.
TableData ComparisonTable(const ExactViewInput& input);

// Columns separated by tabs, one row a line, each table under its title,
// a blank line between them: pasted into a spreadsheet it fills cells.
std::string TablesText(const ExactViewInput& input);
// RFC 4180: fields separated by commas, quoted when they hold a comma, a
// quote or a line break; lines end in CRLF. One table after the other,
// each under a one-field title row, a blank line between them.
std::string TablesCsv(const ExactViewInput& input);
// A tabular for each table, numbers in math mode with the separator in
// braces (3{,}5) so that a comma is not taken for punctuation.
std::string TablesLatex(const ExactViewInput& input);
