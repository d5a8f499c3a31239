#!/usr/bin/env python3
"""End-to-end tests of quartic-cli: python3 cli_test.py PATH_TO_QUARTIC_CLI."""

import json
import os
import subprocess
import sys
import unittest

CLI = None

QUADRATIC = "Решение квадратного уравнения \u0421*x^2+D*x+E=0"  # Cyrillic Es
CUBIC = "Решение кубического уравнения B*x^3+C*x^2+D*x+E=0"
BIQUADRATIC = "Решение биквадратного уравнения"
FACTORING = "C\u043fособом разложения на 2 квадратных уравнения"  # Latin C
DESCARTES = "Решение способом Декарта-Эйлера"
ZERO_RESIDUAL = "0 +i* 0"


def run(args, stdin=b""):
    env = dict(os.environ, LC_ALL="C")
    done = subprocess.run([CLI] + args, input=stdin, capture_output=True, env=env)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def run_json(args):
    code, out, err = run(["--json"] + args)
    return code, json.loads(out), err


def layout_from_json(obj):
    """The text layout, rebuilt from the JSON texts of the same run."""
    lines = []
    for heading, first_edit in ((7, 6), (12, 10)):
        if obj["Label%d" % heading]:
            lines.append(obj["Label%d" % heading])
        for row in range(4):
            text = obj["Edit%d" % (first_edit + row)]
            if text:
                lines.append(obj["Label%d" % (heading + 1 + row)] + text)
    if obj["Label17"]:
        lines += [""] + obj["Label17"].split("\r")
    return "".join(line + "\n" for line in lines)


def values(block):
    return [complex(float(re), float(im)) for re, im in block]


class Cases(unittest.TestCase):
    # args, Label7, Label12, exact Edit6.., report line count, roots (approx)
    CASES = [
        ("constant", ["0", "0", "0", "0", "0"], "", "",
         ["Любое число является решением уравнения"], 0, []),
        ("linear", ["0", "0", "0", "2", "-3"], "Решение линейного уравнения:", "",
         ["1.5"], 0, [[1.5]]),
        ("quadratic", ["0", "0", "1", "2", "5"], QUADRATIC, "",
         ["-1 +i*  2", "-1 +i*  -2"], 3, [[-1 + 2j, -1 - 2j]]),
        ("cubic", ["0", "1", "0", "0", "-1"], CUBIC, "",
         [], 4, [[1, -0.5 + 0.75 ** 0.5 * 1j, -0.5 - 0.75 ** 0.5 * 1j]]),
        ("biquadratic", ["1", "0", "-5", "0", "4"], BIQUADRATIC, "",
         ["2", "-2", "1", "-1"], 5, [[2, -2, 1, -1]]),
        ("general", ["1", "-11", "41", "-61", "30"], FACTORING, DESCARTES,
         [], 10, [[5, 3, 2, 1], [5, 3, 1, 2]]),
    ]

    def test_cases(self):
        for name, args, label7, label12, edits, report_lines, roots in self.CASES:
            with self.subTest(name):
                code, obj, err = run_json(args)
                self.assertEqual((code, err), (0, ""))
                self.assertEqual((obj["Label7"], obj["Label12"]), (label7, label12))
                for i, text in enumerate(edits):
                    self.assertEqual(obj["Edit%d" % (6 + i)], text)
                report = obj["Label17"].split("\r") if obj["Label17"] else []
                self.assertEqual(len(report), report_lines)
                self.assertEqual([len(b) for b in obj["roots"]], [len(b) for b in roots])
                for got, want in zip(obj["roots"], roots):
                    for g, w in zip(values(got), want):
                        self.assertAlmostEqual(abs(g - w), 0, places=9)
                self.assertIsNone(obj["message"])
                self.assertIsNone(obj["focus"])
                self.assertIsNone(obj["error"])

                code, out, err = run(args)
                self.assertEqual((code, err), (0, ""))
                self.assertEqual(out, layout_from_json(obj))

    def test_general_quartic_report_has_two_sections(self):
        _, obj, _ = run_json(["1", "-11", "41", "-61", "30"])
        report = obj["Label17"].split("\r")
        self.assertEqual(report[0], "Погрешность способа разложения")
        self.assertEqual(report[5], "Погрешность способа Декарта-Эйлера")
        self.assertEqual(obj["Label13"], "x1 = ")

    def test_biquadratic_text_layout(self):
        code, out, _ = run(["1", "0", "-5", "0", "4"])
        self.assertEqual(code, 0)
        self.assertEqual(out, "\n".join(
            [BIQUADRATIC, "x1 = 2", "x2 = -2", "x3 = 1", "x4 = -1", "",
             "Погрешность решения биквадратного уравнения"] + [ZERO_RESIDUAL] * 4) + "\n")

    def test_exact_roots_keep_negative_zero(self):
        # -E/D with E = 0 is -0: the box shows "0", the root is "-0".
        code, obj, _ = run_json(["0", "0", "0", "2", "0"])
        self.assertEqual(code, 0)
        self.assertEqual(obj["Edit6"], "0")
        self.assertEqual(obj["roots"], [[["-0", "0"]]])
        # The 17 digits give the double back, the box's 15 need not.
        _, obj, _ = run_json(["0", "0", "3", "0", "-1"])  # x = ±1/sqrt(3)
        re = obj["roots"][0][0][0]
        self.assertEqual("%.17g" % float(re), re)
        self.assertAlmostEqual(abs(float(re)), 3 ** -0.5, places=15)


class Separator(unittest.TestCase):
    def test_comma(self):
        code, out, _ = run(["--sep", ",", "0", "0", "0", "0,5", "-0,75"])
        self.assertEqual((code, out), (0, "Решение линейного уравнения:\n x = 1,5\n"))

    def test_c_locale_gives_point(self):
        code, _, err = run(["0", "0", "0", "0,5", "1"])
        self.assertEqual((code, err), (1, "'0,5' is not a valid floating point value.\n"))

    def test_bad_separator_is_usage_error(self):
        self.assertEqual(run(["--sep", ",,", "0", "0", "0", "1", "1"])[0], 2)


class Failures(unittest.TestCase):
    def test_missing_coefficient(self):
        # Edit2 holds a lone "-", Edit3 is empty: only B is reported.
        args = ["1", "-", "", "0", "0"]
        code, out, err = run(args)
        self.assertEqual((code, out, err), (1, "", "Введите коэффициент B\n"))
        code, obj, _ = run_json(args)
        self.assertEqual((code, obj["message"], obj["focus"], obj["error"]),
                         (1, "Введите коэффициент B", "Edit2", None))
        self.assertEqual(obj["Label7"], "Способом разложения на два квадратных уравнения")
        self.assertEqual(run(["1", "0", "", "0", "0"])[2], "Введите коэффициент \u0421\n")

    def test_conversion_error(self):
        code, out, err = run(["1", "2", "3 4", "0", "0"])
        self.assertEqual((code, out, err), (1, "", "'3 4' is not a valid floating point value.\n"))

    def test_float_error_keeps_no_roots(self):
        code, obj, _ = run_json(["0", "0", "0", "1e-300", "1e300"])
        self.assertEqual((code, obj["error"], obj["Edit6"], obj["roots"]),
                         (1, "Floating point overflow.", "", []))

    def test_json_escapes_quotes_controls_and_bad_utf8(self):
        done = subprocess.run([CLI, "--json", b'\xff"\\\x01\xc3', "0", "0", "0", "0"],
                              capture_output=True, env=dict(os.environ, LC_ALL="C"))
        self.assertEqual(done.returncode, 1)
        obj = json.loads(done.stdout.decode("utf-8", errors="strict"))
        self.assertEqual(obj["error"],
                         "'\ufffd\"\\\x01\ufffd' is not a valid floating point value.")


class Usage(unittest.TestCase):
    def test_exit_codes(self):
        for args, want in [
            (["--help"], 0),
            (["1", "2", "3", "4"], 2),
            (["1", "2", "3", "4", "5", "6"], 2),
            (["--frobnicate", "1", "2", "3", "4", "5"], 2),
            (["1", "2", "3", "4", "--sep"], 2),
            (["--batch", "1"], 2),
        ]:
            with self.subTest(args=args):
                code, out, err = run(args)
                self.assertEqual(code, want)
                self.assertIn("usage:", out if want == 0 else err)

    def test_dashes_are_data(self):
        code, out, _ = run(["0", "0", "0", "-5", "10"])
        self.assertEqual((code, out), (0, "Решение линейного уравнения:\n x = 2\n"))
        code, obj, _ = run_json(["--", "--x", "0", "0", "0", "0"])
        self.assertEqual(obj["error"], "'--x' is not a valid floating point value.")


class Batch(unittest.TestCase):
    def test_mixed_lines(self):
        lines = [
            b"0\t0\t1\t-3\t2\n",            # quadratic
            b"1\t2\t3\n",                   # 3 fields
            b"\n",                          # 1 field
            b"1\tx\t0\t0\t0\n",             # conversion error
            b"1\t0\t\t0\t0\n",              # missing C
            b"1\t0\t-5\t0\t4\r\n",          # CRLF
            b"0\t0\t0\t1e-300\t1e300\n",    # overflow
            b"0\t0\t0\t2\t-3",              # last line, no newline
        ]
        code, out, err = run(["--batch"], b"".join(lines))
        self.assertEqual((code, err), (0, ""))
        objs = [json.loads(line) for line in out.split("\n")[:-1]]
        self.assertEqual(len(objs), len(lines))
        self.assertEqual((objs[0]["Edit6"], objs[0]["Edit7"]), ("2", "1"))
        self.assertEqual(objs[1]["error"], "Expected 5 tab-separated coefficients, found 3.")
        self.assertEqual(objs[2]["error"], "Expected 5 tab-separated coefficients, found 1.")
        self.assertEqual(objs[3]["error"], "'x' is not a valid floating point value.")
        self.assertEqual((objs[4]["focus"], objs[4]["error"]), ("Edit3", None))
        self.assertEqual(objs[5]["Edit9"], "-1")
        self.assertEqual(objs[6]["error"], "Floating point overflow.")
        self.assertEqual(objs[7]["Edit6"], "1.5")
        # Each line starts from a fresh window: nothing of line 6 is left.
        self.assertEqual((objs[7]["Label17"], objs[7]["Edit9"]), ("", ""))

    def test_thousands_of_lines(self):
        code, out, _ = run(["--batch"], b"1\t-11\t41\t-61\t30\n" * 3000)
        results = out.split("\n")[:-1]
        self.assertEqual((code, len(results), len(set(results))), (0, 3000, 1))


if __name__ == "__main__":
    CLI = os.path.abspath(sys.argv.pop(1))
    unittest.main()
