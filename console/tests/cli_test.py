#!/usr/bin/env python3
"""End-to-end tests of quartic-cli: python3 cli_test.py PATH_TO_QUARTIC_CLI."""

import json
import os
import signal
import subprocess
import sys
import tempfile
import unittest

CLI = None

QUADRATIC = "Решение квадратного уравнения \u0421*x^2+D*x+E=0"  # Cyrillic Es
CUBIC = "Решение кубического уравнения B*x^3+C*x^2+D*x+E=0"
BIQUADRATIC = "Решение биквадратного уравнения"
FACTORING = "C\u043fособом разложения на 2 квадратных уравнения"  # Latin C
DESCARTES = "Решение способом Декарта-Эйлера"
ZERO_RESIDUAL = "0 +i* 0"


def run(args, stdin=b"", **env_vars):
    env = dict(os.environ, LC_ALL="C")
    env.update(env_vars)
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

                code, out, err = run(["--no-exact"] + args)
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
             "Погрешность решения биквадратного уравнения"] + [ZERO_RESIDUAL] * 4 +
            ["", "Точные корни", "x1 = -2", "x2 = -1", "x3 = 1", "x4 = 2"]) + "\n")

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
        code, out, _ = run(["--no-exact", "--sep", ",", "0", "0", "0", "0,5", "-0,75"])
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

    def test_a_nul_byte_is_kept_in_the_error_text(self):
        # The whole text is quoted, the NUL escaped and what follows it kept,
        # also in the shortened quote of a long text.
        long_text = b"7" * 300 + b"\x00" + b"8"
        code, out, _ = run(["--batch", "--sep", "."],
                           b"1\t2\x005\t3\t4\t5\n1\t" + long_text + b"\t3\t4\t5\n")
        self.assertEqual(code, 1)
        self.assertIn('"error":"\'2\\u00005\' is not a valid floating point value."', out)
        objs = [json.loads(line) for line in out.split("\n")[:-1]]
        self.assertEqual(objs[0]["error"], "'2\x005' is not a valid floating point value.")
        self.assertEqual(objs[1]["error"], "'" + "7" * 100 +
                         "\u2026' (302 bytes) is not a valid floating point value.")


class Usage(unittest.TestCase):
    def test_exit_codes(self):
        for args, want in [
            (["--help"], 0),
            (["1", "2", "3", "4"], 2),
            (["1", "2", "3", "4", "5", "6"], 2),
            (["--frobnicate", "1", "2", "3", "4", "5"], 2),
            (["1", "2", "3", "4", "--sep"], 2),
            (["--batch=yes"], 2),
        ]:
            with self.subTest(args=args):
                code, out, err = run(args)
                self.assertEqual(code, want)
                self.assertIn("usage:", out if want == 0 else err)

    def test_dashes_are_data(self):
        code, out, _ = run(["--no-exact", "0", "0", "0", "-5", "10"])
        self.assertEqual((code, out), (0, "Решение линейного уравнения:\n x = 2\n"))
        code, obj, _ = run_json(["--", "--x", "0", "0", "0", "0"])
        self.assertEqual(obj["error"], "'--x' is not a valid floating point value.")


class Batch(unittest.TestCase):
    def test_mixed_lines(self):
        lines = [
            b"0\t0\t1\t-3\t2\n",            # quadratic
            b"1\t2\t3\n",                   # 3 fields
            b"\n",                          # no equation
            b"1\tx\t0\t0\t0\n",             # conversion error
            b"1\t0\t\t0\t0\n",              # missing C
            b"1\t0\t-5\t0\t4\r\n",          # CRLF
            b"0\t0\t0\t1e-300\t1e300\n",    # overflow
            b"0\t0\t0\t2\t-3",              # last line, no newline
        ]
        code, out, err = run(["--batch"], b"".join(lines))
        # Some lines gave no result: the run goes to the end and says so.
        self.assertEqual((code, err), (1, ""))
        objs = [json.loads(line) for line in out.split("\n")[:-1]]
        self.assertEqual(len(objs), len(lines))
        self.assertEqual((objs[0]["Edit6"], objs[0]["Edit7"]), ("2", "1"))
        self.assertEqual(objs[1]["error"], "Expected 5 tab-separated coefficients, found 3.")
        self.assertEqual(objs[2], {"no_equation": "empty line"})
        self.assertEqual(objs[3]["error"], "'x' is not a valid floating point value.")
        self.assertEqual((objs[4]["focus"], objs[4]["error"]), ("Edit3", None))
        self.assertEqual(objs[5]["Edit9"], "-1")
        self.assertEqual(objs[6]["error"], "Floating point overflow.")
        self.assertEqual(objs[7]["Edit6"], "1.5")
        # Each line starts from a fresh window: nothing of line 6 is left.
        self.assertEqual((objs[7]["Label17"], objs[7]["Edit9"]), ("", ""))

    def test_no_line_sees_the_line_before(self):
        # Each line after a general quartic (both blocks, roots, residuals,
        # report): its object in the batch must be the object it has alone.
        quartic = b"1\t-11\t41\t-61\t30"
        followers = [
            b"1\t2\t\t4\t5",                # missing C
            b"1\tx\t0\t0\t0",               # conversion error
            b"1\t2\t3",                       # 3 fields
            b"0\t0\t0\t0\t0",               # constant
            b"0\t0\t0\t2\t-3",              # linear
            b"0\t0\t3\t-1e200\t0",          # quadratic, residuals overflow
            b"1\t-1e90\t0\t0\t0",           # quartic, first method overflows
            b"1e293\t0\t-1,6e308\t6,4e300\t-6,4e292".replace(b",", b"."),
        ]
        for exact in ([], ["--no-exact"]):
            batch = b"".join(quartic + b"\n" + line + b"\n" for line in followers)
            _, out, _ = run(["--batch", "--sep", "."] + exact, batch)
            objs = out.split("\n")[:-1]
            self.assertEqual(len(objs), 2 * len(followers))
            for i, line in enumerate(followers):
                _, alone, _ = run(["--batch", "--sep", "."] + exact, line + b"\n")
                self.assertEqual(objs[2 * i + 1], alone.rstrip("\n"), line)
                if i < 3:  # no case: nothing of the quartic before
                    obj = json.loads(objs[2 * i + 1])
                    self.assertEqual((obj["methods"], obj["roots"], obj["Label17"]),
                                     ([], [], ""), line)

    def test_thousands_of_lines(self):
        code, out, _ = run(["--batch"], b"1\t-11\t41\t-61\t30\n" * 3000)
        results = out.split("\n")[:-1]
        self.assertEqual((code, len(results), len(set(results))), (0, 3000, 1))


GOOD = b"1\t-11\t41\t-61\t30\n"
WRITE_FULL = "quartic-cli: write error: No space left on device\n"


def run_to(args, stdout, stdin=b""):
    """Runs with standard output on a given file object, or closed (None)."""
    env = dict(os.environ, LC_ALL="C")
    kwargs = {"stdout": stdout} if stdout is not None else {"pass_fds": ()}
    if stdout is None:
        # A closed descriptor 1: the child closes it before exec.
        kwargs = {"preexec_fn": lambda: os.close(1)}
    done = subprocess.run([CLI] + args, input=stdin, stderr=subprocess.PIPE, env=env, **kwargs)
    return done.returncode, done.stderr.decode("utf-8")


class Streams(unittest.TestCase):
    def test_write_errors(self):
        # args, stdin, stdout ("full": /dev/full, None: closed), stderr
        rows = [
            (["0", "0", "0", "2", "-3"], b"", "full", WRITE_FULL),
            (["--json", "0", "0", "0", "2", "-3"], b"", "full", WRITE_FULL),
            (["--batch"], GOOD * 10, "full", WRITE_FULL),
            (["--batch"], GOOD * 100000, "full", WRITE_FULL),
            (["--help"], b"", "full", WRITE_FULL),
            (["-h"], b"", "full", WRITE_FULL),
            (["--version"], b"", "full", WRITE_FULL),
            (["0", "0", "0", "2", "-3"], b"", None,
             "quartic-cli: write error: Bad file descriptor\n"),
            (["--batch"], GOOD, None, "quartic-cli: write error: Bad file descriptor\n"),
        ]
        for args, stdin, stdout, err in rows:
            with self.subTest(args=args, stdout=stdout, lines=stdin.count(b"\n")):
                if stdout == "full":
                    with open("/dev/full", "wb") as full:
                        got = run_to(args, full, stdin)
                else:
                    got = run_to(args, None, stdin)
                self.assertEqual(got, (1, err))

    def test_broken_pipe_stops_an_endless_batch(self):
        # SIGPIPE ignored, as some parents leave it: the first failed write
        # ends the run instead of solving the endless input.
        feeder = subprocess.Popen(["yes", "1\t-11\t41\t-61\t30"], stdout=subprocess.PIPE)
        cli = subprocess.Popen(
            [CLI, "--batch"], stdin=feeder.stdout, stdout=subprocess.PIPE,
            stderr=subprocess.PIPE, env=dict(os.environ, LC_ALL="C"),
            preexec_fn=lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN))
        feeder.stdout.close()
        self.assertTrue(cli.stdout.readline().startswith(b'{"Edit6":"5"'))
        cli.stdout.close()
        try:
            code = cli.wait(timeout=20)
        finally:
            cli.kill()
            feeder.kill()
            feeder.wait()
        self.assertEqual((code, cli.stderr.read()),
                         (1, b"quartic-cli: write error: Broken pipe\n"))

    def test_read_errors(self):
        missing = "/nonexistent/equations.tsv"
        rows = [
            # args, stdin (a path opened as standard input, or bytes), stderr
            (["--batch"], "/", "quartic-cli: read error: Is a directory\n"),
            (["--batch", "-"], "/", "quartic-cli: read error: Is a directory\n"),
            (["--batch", "/"], b"", "quartic-cli: read error: /: Is a directory\n"),
            (["--batch", missing], b"",
             "quartic-cli: read error: %s: No such file or directory\n" % missing),
        ]
        for args, stdin, err in rows:
            with self.subTest(args=args, stdin=stdin):
                env = dict(os.environ, LC_ALL="C")
                if isinstance(stdin, str):
                    fd = os.open(stdin, os.O_RDONLY)
                    try:
                        done = subprocess.run([CLI] + args, stdin=fd, capture_output=True,
                                              env=env)
                    finally:
                        os.close(fd)
                else:
                    done = subprocess.run([CLI] + args, input=stdin, capture_output=True,
                                          env=env)
                self.assertEqual((done.returncode, done.stdout, done.stderr.decode()),
                                 (1, b"", err))

    def test_files_in_order(self):
        with tempfile.TemporaryDirectory() as folder:
            first, second = os.path.join(folder, "a.tsv"), os.path.join(folder, "b.tsv")
            with open(first, "wb") as f:
                f.write(b"0\t0\t0\t1\t-1\n0\t0\t0\t1\t-2")  # no final newline
            with open(second, "wb") as f:
                f.write(b"\xef\xbb\xbf0\t0\t0\t1\t-4\n")     # its own mark
            code, out, err = run(["--batch", first, "-", second], b"0\t0\t0\t1\t-3\n")
            self.assertEqual((code, err), (0, ""))
            self.assertEqual([json.loads(x)["Edit6"] for x in out.splitlines()],
                             ["1", "2", "3", "4"])
            # A file after a missing one is not read.
            code, out, _ = run(["--batch", first, os.path.join(folder, "none"), second])
            self.assertEqual((code, len(out.splitlines())), (1, 2))

    def test_jobs_keep_the_output(self):
        # Enough lines for many chunks in flight, each line telling its place;
        # bad and overlong lines among them; files, one of them missing.
        many = b"".join(b"0\t0\t0\t1\t%d\n" % -i if i % 7 else b"1\t%d\n" % i
                        for i in range(5000))
        long_line = b"x" * (LIMIT + 5) + b"\n"
        with tempfile.TemporaryDirectory() as folder:
            first = os.path.join(folder, "a.tsv")
            with open(first, "wb") as f:
                f.write(many[:20000] + long_line + b"1\t-10\t35\t-50\t24")
            rows = [
                ([], many),
                ([], long_line + many[:3000] + long_line),
                ([first, "-", first], many[:5000]),
                ([first, os.path.join(folder, "none"), first], b""),
                (["--no-exact", "--sep", ","], many),
            ]
            for args, stdin in rows:
                want = run(["--batch"] + args, stdin)
                for jobs in ["1", "3", "0"]:
                    with self.subTest(args=args, jobs=jobs):
                        self.assertEqual(run(["--batch", "--jobs", jobs] + args, stdin), want)
        for value in ["x", "-1", "", "2.5", "1025", "9999", "10000", "99999",
                      "99999999999999999999999"]:
            with self.subTest(value=value):
                code, out, err = run(["--batch", "--jobs=" + value])
                self.assertEqual((code, json.loads(out)), (2, {
                    "usage_error": "--jobs takes a whole number from 0 to 1024, not '%s'" % value}))
        self.assertEqual(run(["--batch", "--jobs", "1024"], GOOD)[0], 0)
        self.assertEqual(run(["--batch", "--jobs"])[0], 2)


LIMIT = 1 << 20


class Lines(unittest.TestCase):
    def test_long_lines_and_marks(self):
        five = b"\t0\t0\t0\t0"
        # stdin, per line: expected error (None: solved), exit status
        rows = [
            (b" " * (LIMIT - 9) + b"1" + five + b"\n" + GOOD, [None, None], 0),
            (b" " * (LIMIT - 8) + b"1" + five + b"\n" + GOOD,
             ["Line 1 has %d bytes, more than the limit of %d." % (LIMIT + 1, LIMIT), None], 1),
            (GOOD + b"x" * (3 * LIMIT) + b"\r\n" + GOOD,
             [None, "Line 2 has %d bytes, more than the limit of %d." % (3 * LIMIT + 1, LIMIT),
              None], 1),
            (GOOD + b"x" * (2 * LIMIT),  # the last line, without a newline
             [None, "Line 2 has %d bytes, more than the limit of %d." % (2 * LIMIT, LIMIT)], 1),
            (b"\xef\xbb\xbf" + GOOD, [None], 0),
            (b"\xef\xbb\xbf", [], 0),
            (GOOD + b"\xef\xbb\xbf" + GOOD, [None, "'\ufeff1' is not a valid floating point value."], 1),
        ]
        for stdin, errors, status in rows:
            with self.subTest(size=len(stdin), start=stdin[:4], errors=errors):
                code, out, err = run(["--batch"], stdin)
                objs = [json.loads(line) for line in out.splitlines()]
                self.assertEqual((code, err, [o["error"] for o in objs]), (status, "", errors))
                for obj, error in zip(objs, errors):
                    if error is None:
                        self.assertIsNotNone(obj["case"])

    def test_memory_stays_flat_on_a_huge_line(self):
        huge = 256 * LIMIT
        cli = subprocess.Popen([CLI, "--batch"], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, env=dict(os.environ, LC_ALL="C"))
        chunk = b"1" * LIMIT
        for _ in range(huge // LIMIT):
            cli.stdin.write(chunk)
        cli.stdin.write(b"\n" + GOOD)
        cli.stdin.close()
        out = cli.stdout.read()
        _, status, usage = os.wait4(cli.pid, 0)
        cli.returncode = os.waitstatus_to_exitcode(status)
        self.assertEqual((cli.returncode, len(out.splitlines())), (1, 2))
        self.assertLess(usage.ru_maxrss, 64 * 1024)  # KiB: far below the line

    def test_long_texts_shortened_in_batch_only(self):
        tail = " is not a valid floating point value."
        long_text = "x" + "1" * 999
        cyrillic = "ж" * 300  # 600 bytes: cut before a whole letter
        rows = [
            ("1" * 255 + "x", "'" + "1" * 255 + "x'" + tail),
            (long_text, "'" + long_text[:100] + "\u2026' (1000 bytes)" + tail),
            (cyrillic, "'" + "ж" * 50 + "\u2026' (600 bytes)" + tail),
        ]
        for text, error in rows:
            with self.subTest(length=len(text)):
                line = (text + "\t1\t1\t1\t1\n").encode()
                code, out, _ = run(["--batch"], line)
                self.assertEqual((code, json.loads(out)["error"]), (1, error))
        # On the command line the whole text is kept, as the window shows it.
        self.assertEqual(run([long_text, "1", "1", "1", "1"])[2],
                         "'" + long_text + "'" + tail + "\n")


class Arguments(unittest.TestCase):
    def test_options(self):
        linear = "Решение линейного уравнения:\n x = %s\n"
        exact = linear + "\nТочные корни\nx1 = %s\n"
        rows = [
            # args, exit status, stdout (None: not checked), stderr start
            (["-h"], 0, None, ""),
            (["--sep=,", "0", "0", "0", "2", "-3"], 0, exact % ("1,5", "1,5"), ""),
            (["--sep=.", "0", "0", "0", "2", "-3"], 0, exact % ("1.5", "1.5"), ""),
            (["--sep", ".", "--no-exact", "0", "0", "0", "2", "-3"], 0, linear % "1.5", ""),
            (["--sep", "5", "0", "0", "0", "2", "-1"], 2, "",
             "quartic-cli: --sep takes ',' or '.', not '5'\nusage:"),
            (["--sep", "e", "0", "0", "0", "1e5", "-1"], 2, "", "quartic-cli: --sep takes"),
            (["--sep=", "0", "0", "0", "2", "-1"], 2, "", "quartic-cli: --sep takes"),
            (["--sep", ";", "0", "0", "0", "2", "-1"], 2, "", "quartic-cli: --sep takes"),
            (["--json=yes", "0", "0", "0", "2", "-1"], 2, None,
             "quartic-cli: option '--json' takes no value\n"),
            (["--no-exact", "0", "0", "0", "2", "-3"], 0, linear % "1.5", ""),
            (["--", "-h", "0", "0", "0", "0"], 1, "",
             "'-h' is not a valid floating point value.\n"),
            (["--version=2"], 2, "", "quartic-cli: option '--version' takes no value"),
        ]
        for args, status, out_want, err_start in rows:
            with self.subTest(args=args):
                code, out, err = run(args)
                self.assertEqual(code, status)
                if out_want is not None:
                    self.assertEqual(out, out_want)
                self.assertTrue(err.startswith(err_start), err)
        self.assertEqual(run(["-h"]), run(["--help"]))

    def test_version(self):
        code, out, err = run(["--version"])
        self.assertEqual((code, err), (0, ""))
        self.assertRegex(out, r"\Aquartic-cli \d+\.\d+\.\d+\n\Z")

    def test_usage_errors_in_json(self):
        rows = [
            (["--json", "1", "2"], "expected 5 coefficients, got 2"),
            (["1", "2", "3", "4", "5", "--frob", "--json"], "unknown option '--frob'"),
            (["--batch", "--sep", "x"], "--sep takes ',' or '.', not 'x'"),
        ]
        for args, problem in rows:
            with self.subTest(args=args):
                code, out, err = run(args)
                self.assertEqual((code, json.loads(out)), (2, {"usage_error": problem}))
                self.assertTrue(err.startswith("quartic-cli: %s\nusage:" % problem))
        self.assertEqual(run(["1", "2"])[1], "")  # text mode: nothing on stdout

    def test_batch_status(self):
        rows = [
            (GOOD * 3, 0),
            (b"", 0),
            (b"0\t0\t0\t0\t5\n", 0),              # no solution is a result
            (GOOD + b"1\t\t0\t0\t0\n", 1),        # missing coefficient
            (GOOD + b"1\t2\n" + GOOD, 1),          # field count
            (b"0\t0\t0\t1e-300\t1e300\n", 1),     # error in the command
        ]
        for stdin, status in rows:
            with self.subTest(stdin=stdin):
                code, out, _ = run(["--batch"], stdin)
                self.assertEqual((code, len(out.splitlines())), (status, stdin.count(b"\n")))


class LocaleSeparator(unittest.TestCase):
    def test_locale_rule(self):
        # Whether or not these locales are installed, the answer is the same.
        rows = [
            ({"LC_ALL": "de_DE.UTF-8"}, ","),
            ({"LC_ALL": "de_CH.UTF-8"}, "."),
            ({"LC_ALL": "fr_FR"}, ","),
            ({"LC_ALL": "ru_RU.UTF-8@latin"}, ","),
            ({"LC_ALL": "en_US.UTF-8"}, "."),
            ({"LC_ALL": "C.UTF-8", "LC_NUMERIC": "de_DE.UTF-8"}, "."),
            ({"LC_ALL": "", "LC_NUMERIC": "ru_RU.UTF-8", "LANG": "en_US.UTF-8"}, ","),
            ({"LC_ALL": "", "LC_NUMERIC": "", "LANG": "pt_BR.UTF-8"}, ","),
            ({"LC_ALL": "", "LC_NUMERIC": "", "LANG": ""}, "."),
            ({"LC_ALL": "POSIX"}, "."),
        ]
        for env, separator in rows:
            with self.subTest(env=env):
                code, out, _ = run(["--no-exact", "0", "0", "0", "2", "-3"], **env)
                self.assertEqual((code, out), (0, "Решение линейного уравнения:\n x = 1%s5\n"
                                               % separator))
                # --sep still wins.
                self.assertEqual(run(["--no-exact", "--sep", ".", "0", "0", "0", "2", "-3"],
                                     **env)[1],
                                 "Решение линейного уравнения:\n x = 1.5\n")


class ExactRoots(unittest.TestCase):
    def test_exact_keys(self):
        rows = [
            # args, status, exact roots (re, im, multiplicity), error box
            (["1", "-4", "6", "-4", "1"], "certified", [("1", "0", 4)], None),
            (["0", "0", "1", "2", "5"], "certified", [("-1", "2", 1), ("-1", "-2", 1)], None),
            (["0", "0", "0", "0", "0"], "all", [], None),
            (["0", "0", "0", "0", "3"], "none", [], None),
            # A fault inside the method: the typed equation still has roots.
            (["0", "0", "89.585", "1e308", "-679.755"], "certified",
             [("-1.1162583021711224e+306", "0", 1), ("6.79755e-306", "0", 1)],
             "Floating point overflow."),
            (["--sep", ",", "0", "0", "0", "0,5", "-0,75"], "certified", [("1.5", "0", 1)], None),
        ]
        for args, status, roots, error in rows:
            with self.subTest(args=args):
                _, obj, _ = run_json(args)
                self.assertEqual(list(obj)[-2:], ["exact", "errors"])
                self.assertEqual(obj["error"], error)
                self.assertEqual(obj["exact"]["status"], status)
                self.assertEqual([(r["re"], r["im"], r["multiplicity"])
                                  for r in obj["exact"]["roots"]], roots)
                self.assertEqual([len(b) for b in obj["errors"]],
                                 [len(b) for b in obj["roots"]])
                for block in obj["errors"]:
                    for value in block:
                        self.assertIsInstance(value, (int, float))
        # Where the command refused a text there are no exact roots.
        _, obj, _ = run_json(["1", "x", "0", "0", "0"])
        self.assertEqual((obj["exact"], obj["errors"]), (None, None))
        # --no-exact leaves both keys out, in --json and in --batch.
        _, obj, _ = run_json(["--no-exact", "1", "-4", "6", "-4", "1"])
        self.assertEqual(list(obj)[-1], "residuals")
        code, out, _ = run(["--batch", "--no-exact"], GOOD + b"1\t2\n")
        self.assertEqual([list(json.loads(x))[-1] for x in out.splitlines()],
                         ["residuals", "residuals"])
        code, out, _ = run(["--batch"], GOOD + b"1\t2\n")
        self.assertEqual([json.loads(x)["exact"] is None for x in out.splitlines()],
                         [False, True])

    def test_forms_in_json_and_text(self):
        _, obj, _ = run_json(["--sep", ",", "0", "0", "1", "-3", "1"])
        forms = [r["form"] for r in obj["exact"]["roots"]]
        self.assertEqual(forms[1], {"text": "(3 + √5)/2", "ascii": "(3 + sqrt(5))/2",
                                    "latex": "\\frac{3 + \\sqrt{5}}{2}"})
        # Every exact root has the member, a description where no form is
        # short: each root's own, in all three styles (the quartic read in
        # FLINT's integers, then in words past 32 bits).
        for args, poly, ascii, latex in [
                (["1", "-5", "-5", "-4", "3"], "x⁴ - 5x³ - 5x² - 4x + 3",
                 "x^4 - 5*x^3 - 5*x^2 - 4*x + 3", "x^{4} - 5x^{3} - 5x^{2} - 4x + 3"),
                (["1e25", "1", "0", "0", "1"], "10²⁵x⁴ + x³ + 1",
                 "1e25*x^4 + x^3 + 1", "10^{25}x^{4} + x^{3} + 1")]:
            _, obj, _ = run_json(args)
            forms = [r["form"] for r in obj["exact"]["roots"]]
            self.assertEqual(forms, [
                {"text": "корень %d многочлена %s" % (k, poly),
                 "ascii": "RootOf(%s, %d)" % (ascii, k),
                 "latex": "\\text{корень } %d \\text{ многочлена } %s" % (k, latex)}
                for k in range(1, 5)])
        # A description past 600 characters is cut in every style and says so.
        b = "3" * 700 + "7"
        _, obj, _ = run_json(["1", "0." + b, "3", "0", "7"])
        rest = "x^{3} + 3 \\cdot 10^{701}x^{2} + 7 \\cdot 10^{701}"
        self.assertEqual([r["form"] for r in obj["exact"]["roots"]], [
            {"text": ("корень %d многочлена 10⁷⁰¹x⁴ + %sx³ + 3·10⁷⁰¹x² + 7·10⁷⁰¹" % (k, b))[:600]
                     + "… (сокращено)",
             "ascii": ("RootOf(1e701*x^4 + %s*x^3 + 3e701*x^2 + 7e701, %d)" % (b, k))[:600] + "... (capped)",
             "latex": ("\\text{корень } %d \\text{ многочлена } 10^{701}x^{4} + %s%s" % (k, b, rest))[:600]
                      + "\\ldots\\ (\\text{сокращено})"}
            for k in range(1, 5)])
        code, out, _ = run(["--sep", ",", "0", "1", "0", "0", "-2"])
        self.assertEqual(out.split("Точные корни\n")[1].splitlines(), [
            "x1 = ∛2 ≈ 1,2599210498948732",
            "x2 = (-∛2 + i√3·∛2)/2 ≈ -0,62996052494743658 +i*  1,0911236359717214",
            "x3 = (-∛2 - i√3·∛2)/2 ≈ -0,62996052494743658 +i*  -1,0911236359717214"])

    def test_digits_option(self):
        _, obj, _ = run_json(["--digits", "40", "0", "0", "1", "0", "-2"])
        self.assertEqual(obj["exact"]["roots"][1]["re"], "1.41421356237309504880168872420969807857")  # trailing 0 dropped
        _, out, _ = run(["--digits=3", "0", "0", "0", "3", "-1"])
        self.assertTrue(out.endswith("x1 = 1/3 ≈ 0.333\n"), out)
        code, out, _ = run(["--digits", "10000", "0", "0", "1", "0", "-2"])
        line = out.splitlines()[-1]
        self.assertEqual((code, len(line.split("≈ ")[1])), (0, 10001))
        for bad in ["0", "10001", "x", "", "-5"]:
            with self.subTest(bad=bad):
                code, _, err = run(["--digits", bad, "1", "2", "3", "4", "5"])
                self.assertEqual(code, 2)
                self.assertIn("--digits takes a whole number from 1 to 10000", err)

    def test_text_section(self):
        code, out, err = run(["0", "0", "89.585", "1e308", "-679.755"])
        self.assertEqual((code, err), (1, "Floating point overflow.\n"))
        self.assertEqual(out, "Точные корни\nx1 = -1.1162583021711224E306\nx2 = 6.79755E-306\n")
        self.assertEqual(run(["1", "", "0", "0", "0"])[1], "")


class MachineKeys(unittest.TestCase):
    def test_case_methods_residuals(self):
        rows = [
            # args, case, methods, residual count per block
            (["0", "0", "0", "0", "0"], "constant", [], []),
            (["0", "0", "0", "0", "7"], "constant", [], []),
            (["0", "0", "0", "2", "-3"], "linear", ["linear"], [0]),
            (["0", "0", "1", "2", "5"], "quadratic", ["quadratic"], [2]),
            (["0", "1", "0", "0", "-1"], "cubic", ["cubic"], [3]),
            (["1", "0", "-5", "0", "4"], "biquadratic", ["biquadratic"], [4]),
            (["1", "-11", "41", "-61", "30"], "quartic", ["factoring", "descartes-euler"],
             [4, 4]),
            (["1", "-", "1", "1", "1"], None, [], []),
            (["1", "x", "1", "1", "1"], None, [], []),
        ]
        keys = None
        for args, kind, methods, counts in rows:
            with self.subTest(args=args):
                _, obj, _ = run_json(args)
                self.assertEqual((obj["case"], obj["methods"]), (kind, methods))
                self.assertEqual([len(b) for b in obj["residuals"]], counts)
                # The new keys come after every key of before, in order.
                if keys is None:
                    keys = list(obj)
                self.assertEqual(list(obj), keys)
                self.assertEqual(keys[-5:], ["case", "methods", "residuals", "exact", "errors"])
                self.assertEqual(keys[keys.index("roots") + 1], "case")

    def test_residuals_are_the_reports_numbers(self):
        for args in (["0", "0", "3", "-1", "7"], ["0", "2", "-3", "1", "-5"],
                     ["1", "0", "-3", "0", "0.5"], ["1", "-11", "41", "-61", "30"],
                     ["0.5", "-3.25", "7", "1e-3", "-2e5"]):
            with self.subTest(args=args):
                code, obj, _ = run_json(args)
                self.assertEqual(code, 0)
                report = [line for line in obj["Label17"].split("\r") if "+i*" in line]
                residuals = [pair for block in obj["residuals"] for pair in block]
                self.assertEqual(len(report), len(residuals))
                for line, (re, im) in zip(report, residuals):
                    shown = [float(part) for part in line.split(" +i* ")]
                    for text_value, number in zip(shown, (re, im)):
                        self.assertIsInstance(number, (int, float))
                        self.assertEqual(float("%.15g" % number), text_value)

    def test_failed_residuals_are_null(self):
        # The roots are shown, their residuals overflow: no report, and the
        # block's residuals are null beside the error.
        code, obj, _ = run_json(["0", "0", "89.585", "1e308", "-679.755"])
        self.assertEqual((code, obj["error"], obj["Label17"]), (1, "Floating point overflow.", ""))
        self.assertEqual((obj["case"], obj["methods"], obj["residuals"]),
                         ("quadratic", ["quadratic"], [None]))
        self.assertEqual(len(obj["roots"][0]), 2)


if __name__ == "__main__":
    CLI = os.path.abspath(sys.argv.pop(1))
    unittest.main()
