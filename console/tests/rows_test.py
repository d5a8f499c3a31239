#!/usr/bin/env python3
"""The rows of --format tsv and csv: python3 rows_test.py PATH_TO_QUARTIC_CLI."""

import csv
import io
import json
import os
import subprocess
import sys
import unittest

CLI = None

EXACT_COLUMNS = ["line", "case", "status", "exact", "count"] + [
    "%s%d" % (name, i) for i in range(1, 5) for name in ("re", "im", "mult")] + ["message"]
METHOD_COLUMNS = ["line", "case", "status"] + [
    c for b in range(2) for c in ["method%d" % (b + 1)] + [
        "%s%d" % (name, 4 * b + i) for i in range(1, 5) for name in ("re", "im")]] + ["message"]


def run(args, stdin=b""):
    done = subprocess.run([CLI] + args, input=stdin, capture_output=True,
                          env=dict(os.environ, LC_ALL="C"))
    return done.returncode, done.stdout, done.stderr


def tsv_rows(out):
    return [line.split("\t") for line in out.decode("utf-8").split("\n")[:-1]]


def unescape_tsv(cell):
    codes = {"t": "\t", "n": "\n", "r": "\r", "\\": "\\", "0": "\0"}
    out, i = [], 0
    while i < len(cell):
        if cell[i] == "\\":
            out.append(codes[cell[i + 1]])
            i += 2
        else:
            out.append(cell[i])
            i += 1
    return "".join(out)


def roots(*pairs):
    """Cells of up to four (re, im, multiplicity) roots, the rest empty."""
    cells = [str(x) for pair in pairs for x in pair]
    return cells + [""] * (12 - len(cells))


def block(method, *pairs):
    cells = [method] + [x for pair in pairs for x in pair]
    return cells + [""] * (9 - len(cells))


class Cells(unittest.TestCase):
    # One line each: its exact row's cells after the line number, and the
    # methods' row's.
    CASES = [
        ("general quartic", "1\t-11\t41\t-61\t30",
         ["quartic", "ok", "certified", "4"] + roots((1, 0, 1), (2, 0, 1), (3, 0, 1), (5, 0, 1)),
         ["quartic", "ok"] + block("factoring", ("5", "0"), ("3", "0"), ("2", "0"), ("1", "0")) +
         block("descartes-euler", ("5", "0"), ("3", "0"), ("1", "0"), ("2", "0"))),
        ("fourfold root, each method root listed", "1\t-4\t6\t-4\t1",
         ["biquadratic", "ok", "certified", "1"] + roots((1, 0, 4)),
         ["biquadratic", "ok"] + block("biquadratic", *[("1", "0")] * 4) + block("")),
        ("complex pair", "0\t0\t1\t2\t5",
         ["quadratic", "ok", "certified", "2"] + roots((-1, 2, 1), (-1, -2, 1)),
         ["quadratic", "ok"] + block("quadratic", ("-1", "2"), ("-1", "-2")) + block("")),
        ("linear, -0 kept", "0\t0\t0\t2\t0",
         ["linear", "ok", "certified", "1"] + roots((0, 0, 1)),
         ["linear", "ok"] + block("linear", ("-0", "0")) + block("")),
        ("all zero", "0\t0\t0\t0\t0",
         ["constant", "all", "all", "0"] + roots(), ["constant", "all"] + block("") * 2),
        ("no solution", "0\t0\t0\t0\t5",
         ["constant", "none", "none", "0"] + roots(), ["constant", "none"] + block("") * 2),
        # 1e-400 is 0 to the command, not to the exact roots.
        ("stored zero", "0\t0\t0\t0\t1e-400",
         ["constant", "all", "none", "0"] + roots(), ["constant", "all"] + block("") * 2),
        ("exact root beyond the doubles, method overflows", "0\t0\t0\t1e-310\t1e308",
         ["linear", "error", "certified", "1"] + roots(("-1e+618", 0, 1)) +
         ["Floating point overflow."],
         ["linear", "error"] + block("") * 2 + ["Floating point overflow."]),
        ("too large for the exact roots", "1e-4001\t0\t0\t1\t-2",
         ["linear", "ok", "uncertified", "0"] + roots(),
         ["linear", "ok"] + block("linear", ("2", "0")) + block("")),
        ("missing", "1\t\t0\t0\t1",
         ["", "missing", "", ""] + roots() + ["Введите коэффициент B"],
         ["", "missing"] + block("") * 2 + ["Введите коэффициент B"]),
        ("conversion error", "1\tx\t0\t0\t1",
         ["", "error", "", ""] + roots() + ["'x' is not a valid floating point value."],
         ["", "error"] + block("") * 2 + ["'x' is not a valid floating point value."]),
        ("bad line", "1\t2",
         ["", "bad-line", "", ""] + roots() + ["Expected 5 tab-separated coefficients, found 2."],
         ["", "bad-line"] + block("") * 2 + ["Expected 5 tab-separated coefficients, found 2."]),
        ("empty line", "  ", ["", "empty", "", ""] + roots(), ["", "empty"] + block("") * 2),
        ("comment line", "# a b", ["", "comment", "", ""] + roots(),
         ["", "comment"] + block("") * 2),
    ]

    def test_table(self):
        stdin = "".join(line + "\n" for _, line, _, _ in self.CASES).encode()
        for mode, columns, column in ((["--roots", "exact"], EXACT_COLUMNS, 2),
                                      (["--roots", "methods"], METHOD_COLUMNS, 3),
                                      (["--no-exact"], METHOD_COLUMNS, 3)):
            code, out, err = run(["--batch", "--format", "tsv", "--header"] + mode, stdin)
            self.assertEqual(code, 1)  # missing, error and bad lines fail the batch
            rows = tsv_rows(out)
            self.assertEqual(rows[0], columns)
            self.assertEqual(len(rows), len(self.CASES) + 1)
            for number, (row, case) in enumerate(zip(rows[1:], self.CASES), 1):
                name, _, want = case[0], case[1], case[column]
                with self.subTest(mode=mode, case=name):
                    want = want + [""] * (len(columns) - 1 - len(want))
                    self.assertEqual(row, [str(number)] + want)

    def test_csv_is_the_same_cells(self):
        stdin = "".join(line + "\n" for _, line, _, _ in self.CASES).encode()
        for mode in (["--roots", "exact"], ["--roots", "methods"]):
            _, tsv, _ = run(["--batch", "--format", "tsv", "--header"] + mode, stdin)
            _, out, _ = run(["--batch", "--format", "csv", "--header"] + mode, stdin)
            with self.subTest(mode=mode):
                rows = list(csv.reader(io.StringIO(out.decode("utf-8"), newline="")))
                self.assertEqual(rows, tsv_rows(tsv))

    def test_one_equation_is_the_row_of_line_one(self):
        for args in (["1", "-11", "41", "-61", "30"], ["1", "", "0", "0", "1"]):
            for mode in ([], ["--no-exact"]):
                with self.subTest(args=args, mode=mode):
                    one = run(["--format", "csv", "--header"] + mode + args)
                    batch = run(["--batch", "--format", "csv", "--header"] + mode,
                                ("\t".join(args) + "\n").encode())
                    self.assertEqual(one, batch)


class Messages(unittest.TestCase):
    # Texts whose error quotes them whole, and what a reader of the cell
    # gets back: NUL visible in csv, bad UTF-8 replaced.
    TEXTS = [
        ("a,b", "a,b", "a,b"),
        ('say "x"', 'say "x"', 'say "x"'),
        ("back\\slash", "back\\slash", "back\\slash"),
        ("2\0", "2\0", "2\u2400"),
        ("cr\rinside", "cr\rinside", "cr\rinside"),
        ("bad\xff", "bad\ufffd", "bad\ufffd"),
        ("Ж,ж", "Ж,ж", "Ж,ж"),
    ]

    def test_message_cells_read_back(self):
        lines = b"".join(b"1\t" + text.encode("utf-8", "surrogateescape").replace(
            b"\xc3\xbf", b"\xff") + b"\t0\t0\t1\n" for text, _, _ in self.TEXTS)
        _, tsv, _ = run(["--batch", "--format", "tsv"], lines)
        _, out, _ = run(["--batch", "--format", "csv"], lines)
        csv_rows = list(csv.reader(io.StringIO(out.decode("utf-8"), newline="")))
        for (text, in_tsv, in_csv), tsv_row, csv_row in zip(self.TEXTS, tsv_rows(tsv), csv_rows):
            with self.subTest(text=text):
                # Every row keeps its columns whatever the message holds.
                self.assertEqual((len(tsv_row), len(csv_row)), (18, 18))
                quote = "'%s' is not a valid floating point value."
                self.assertEqual(unescape_tsv(tsv_row[-1]), quote % in_tsv)
                self.assertEqual(csv_row[-1], quote % in_csv)
        self.assertEqual(len(csv_rows), len(self.TEXTS))

    def test_tab_and_newline_in_an_argument(self):
        # Only an argument can hold them; the row stays one line of 18 cells.
        text = "a\tb\nc\\"
        quote = "'%s' is not a valid floating point value." % text
        code, out, _ = run(["--format", "tsv", "1", text, "0", "0", "1"])
        self.assertEqual(code, 1)
        self.assertEqual(out.count(b"\n"), 1)
        row = tsv_rows(out)[0]
        self.assertEqual((len(row), unescape_tsv(row[-1])), (18, quote))
        _, out, _ = run(["--format", "csv", "1", text, "0", "0", "1"])
        self.assertEqual(list(csv.reader(io.StringIO(out.decode(), newline="")))[0][-1], quote)


class AgreesWithJson(unittest.TestCase):
    def test_mixed_lines(self):
        # The generator of the comparison script: every kind of line.
        script = os.path.join(os.path.dirname(__file__), "..", "..", "scripts",
                              "console-mixed-lines.py")
        stdin = subprocess.run([sys.executable, script, "3000", "7"], capture_output=True,
                               check=True).stdout
        code, out, _ = run(["--batch"], stdin)
        objects = [json.loads(line) for line in out.decode("utf-8").split("\n")[:-1]]
        code_exact, exact, _ = run(["--batch", "--format", "tsv"], stdin)
        code_methods, methods, _ = run(["--batch", "--format", "tsv", "--roots", "methods"],
                                       stdin)
        self.assertEqual((code_exact, code_methods), (code, code))
        # On several threads: the same rows, one header.
        for mode in (["--roots", "exact"], ["--roots", "methods"]):
            args = ["--batch", "--format", "csv", "--header"] + mode
            self.assertEqual(run(args + ["--jobs", "3"], stdin), run(args, stdin))
        exact, methods = tsv_rows(exact), tsv_rows(methods)
        self.assertEqual((len(exact), len(methods)), (len(objects), len(objects)))
        for number, (obj, e, m) in enumerate(zip(objects, exact, methods), 1):
            with self.subTest(line=number):
                self.assertEqual((e[0], m[0]), (str(number), str(number)))
                if "no_equation" in obj:
                    self.assertIn(e[2], ("empty", "comment"))
                    continue
                self.assertEqual(e[1], obj["case"] or "")
                self.assertEqual(e[2] in ("missing", "error", "bad-line", "too-long"),
                                 obj["error"] is not None or obj["focus"] is not None)
                if obj["error"] is not None:
                    self.assertEqual(unescape_tsv(e[-1]), obj["error"])
                want = []
                for method, pairs in zip(obj["methods"], obj["roots"]):
                    want += [method] + [x for pair in pairs for x in pair]
                    want += [""] * (2 * (4 - len(pairs)))
                want += [""] * (18 - len(want))
                self.assertEqual(m[3:21], want)
                ex = obj["exact"]
                if ex is None:
                    self.assertEqual(e[3:5], ["", ""])
                else:
                    self.assertEqual(e[3:5], [ex["status"], str(len(ex["roots"]))])
                    cells = [str(x) for r in ex["roots"]
                             for x in (r["re"], r["im"], r["multiplicity"])]
                    self.assertEqual(e[5:5 + len(cells)], cells)


class Usage(unittest.TestCase):
    def test_format_options(self):
        rows = [
            (["--format", "xml"], "--format takes json, tsv or csv, not 'xml'"),
            (["--format", "tsv", "--roots", "all"], "--roots takes exact or methods, not 'all'"),
            (["--roots", "methods"], "--roots needs --format tsv or csv"),
            (["--format", "json", "--header"], "--header needs --format tsv or csv"),
            (["--json", "--format", "csv"], "--json and --format csv ask for two formats"),
            (["--format", "tsv", "--no-exact", "--roots", "exact"],
             "--roots exact needs the exact roots, which --no-exact leaves out"),
        ]
        for args, problem in rows:
            for where in (["--batch"], ["1", "2", "3", "4", "5"]):
                with self.subTest(args=args, where=where):
                    code, out, err = run(args + where)
                    self.assertEqual(code, 2)
                    self.assertTrue(err.decode().startswith("quartic-cli: " + problem + "\n"))
                    # Rows asked for: nothing on stdout; JSON: the usage object.
                    rows_wanted = "tsv" in args or "csv" in args
                    json_wanted = where == ["--batch"] or "--json" in args or "json" in args
                    if rows_wanted or not json_wanted:
                        self.assertEqual(out, b"")
                    else:
                        self.assertEqual(json.loads(out), {"usage_error": problem})

    def test_json_format_is_todays_output(self):
        stdin = b"1\t-11\t41\t-61\t30\n\n0\t0\t1\t2\t5\n"
        self.assertEqual(run(["--batch", "--format", "json"], stdin), run(["--batch"], stdin))
        self.assertEqual(run(["--format", "json", "0", "0", "1", "2", "5"]),
                         run(["--json", "0", "0", "1", "2", "5"]))


if __name__ == "__main__":
    CLI = os.path.abspath(sys.argv.pop(1))
    unittest.main()
